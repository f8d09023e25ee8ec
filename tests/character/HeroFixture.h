/*
 * Loads the test scene in a harness, runs one step and looks up the hero's components, so that
 * tests can work on plain pointers. A derived fixture that overrides SetUp has to call this one
 * before it uses the pointers or the helpers. The helpers act on the same world and hero: Box adds
 * geometry, Place moves the hero, and the two name functions turn the animator's and the core's
 * state into text for assertions. gtest builds a new fixture for each test, so no scene state
 * carries over through it.
 */
#pragma once
// The hero on the test scene (a floor, a wall 8 ahead, the hero at the origin facing +z), with
// handles on its parts and a few helpers that build extra geometry.

#include "ScenarioHarness.h"
#include "character/AnimatorManager.h"
#include "character/CrouchAbility.h"
#include "character/FallAbility.h"
#include "character/JumpAbility.h"
#include "character/Locomotion.h"
#include "character/RollAbility.h"
#include "character/ThirdPersonSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputManager.h"

#include <gtest/gtest.h>

#include <string>

namespace hero_test {

namespace tps = Tolmar::ThirdPersonSystem;

class HeroScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("HeroTest"));
    h.Step(1);
    hero = h.Find("Hero");
    ASSERT_NE(hero, nullptr);
    core = hero->GetComponent<tps::ThirdPersonSystem>();
    input = hero->GetComponent<tps::InputManager>();
    animatorManager = hero->GetComponent<tps::AnimatorManager>();
    animator = hero->GetComponent<spire::Animator>();
    body = hero->GetComponent<spire::Rigidbody>();
    capsule = hero->GetComponent<spire::CapsuleCollider>();
    locomotion = hero->GetComponent<tps::Locomotion>();
    jump = hero->GetComponent<tps::JumpAbility>();
    fall = hero->GetComponent<tps::FallAbility>();
    roll = hero->GetComponent<tps::RollAbility>();
    crouch = hero->GetComponent<tps::CrouchAbility>();
    // A fatal failure here makes gtest skip the test body, so tests can use these pointers without
    // checking them again.
    ASSERT_TRUE(core && input && animatorManager && animator && body && capsule && locomotion && jump &&
                fall && roll && crouch);
  }

  // A static box; `euler` in degrees.
  spire::GameObject* Box(const std::string& name, spire::Vector3 position, spire::Vector3 size,
                         spire::Vector3 euler = {}, int layer = spire::Layer::kGround) {
    // The default layer is in the core's ground mask, so a box counts as floor or wall for the
    // hero's casts unless the caller passes another layer, as the damage volume does with
    // kTrigger.
    spire::GameObject* o = h.world().CreateGameObject(name);
    o->SetLayer(layer);
    o->transform()->SetPosition(position);
    o->transform()->SetEulerAngles(euler);
    o->AddComponent<spire::BoxCollider>()->SetSize(size);
    return o;
  }

  // Puts the hero at `position` with a velocity, between frames.
  void Place(spire::Vector3 position, spire::Vector3 velocity = {}) {
    hero->transform()->SetPosition(position);
    // Leaving out the velocity stops the hero, since the default is zero and it is written every
    // time.
    body->SetVelocity(velocity);
  }

  std::string BaseState() const { return animator->GetCurrentStateInfo(0).Name(); }
  // Between abilities the core has none active, which reads as "none" instead of dereferencing
  // null.
  std::string ActiveName() const {
    auto* a = core->ActiveAbility();
    return a ? a->TypeName() : std::string("none");
  }

  spire::testing::ScenarioHarness h;
  // Borrowed from the harness's world. A pointer is valid only while the hero and that component
  // exist.
  spire::GameObject* hero = nullptr;
  tps::ThirdPersonSystem* core = nullptr;
  tps::InputManager* input = nullptr;
  tps::AnimatorManager* animatorManager = nullptr;
  spire::Animator* animator = nullptr;
  spire::Rigidbody* body = nullptr;
  spire::CapsuleCollider* capsule = nullptr;
  tps::Locomotion* locomotion = nullptr;
  tps::JumpAbility* jump = nullptr;
  tps::FallAbility* fall = nullptr;
  tps::RollAbility* roll = nullptr;
  tps::CrouchAbility* crouch = nullptr;
};

}  // namespace hero_test
