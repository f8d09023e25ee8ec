#pragma once
// A bare character on a floor, built in code: body, capsule, animator with a small controller,
// input manager, core, scripted test abilities and the animator manager, in that order.

#include "ScenarioHarness.h"
#include "character/AnimatorManager.h"
#include "character/ThirdPersonAbility.h"
#include "character/ThirdPersonSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputManager.h"

#include <memory>
#include <string>
#include <vector>

namespace ability_test {

namespace tps = Tolmar::ThirdPersonSystem;

// An ability whose wishes the test sets; it records every call it gets.
class ScriptedAbility : public tps::ThirdPersonAbility {
 public:
  std::string label;
  bool wantEnter = false;
  bool wantExit = false;
  int tryEnterCalls = 0, tryExitCalls = 0, enters = 0, exits = 0, fixedUpdates = 0;
  std::vector<std::string>* journal = nullptr;

  bool TryEnterAbility() override {
    ++tryEnterCalls;
    return wantEnter;
  }
  bool TryExitAbility() override {
    ++tryExitCalls;
    return wantExit;
  }
  void OnEnterAbility() override {
    ++enters;
    if (journal) journal->push_back(label + ".enter");
    ThirdPersonAbility::OnEnterAbility();
  }
  void OnExitAbility() override {
    ++exits;
    if (journal) journal->push_back(label + ".exit");
    ThirdPersonAbility::OnExitAbility();
  }
  void FixedUpdateAbility() override { ++fixedUpdates; }
};

// A component standing in for anything the template lists in m_BehavioursToDisable.
class Behaviour : public spire::Component {};

std::shared_ptr<spire::AnimatorController> SmallController();

struct AbilityRig {
  spire::testing::ScenarioHarness h;
  spire::GameObject* hero = nullptr;
  spire::Rigidbody* body = nullptr;
  spire::CapsuleCollider* capsule = nullptr;
  spire::Animator* animator = nullptr;
  tps::ThirdPersonSystem* core = nullptr;
  tps::AnimatorManager* animatorManager = nullptr;
  ScriptedAbility* a = nullptr;
  ScriptedAbility* b = nullptr;
  Behaviour* behaviour = nullptr;
  std::vector<std::string> journal;
  int entersRaised = 0, exitsRaised = 0;

  AbilityRig();
  spire::GameObject* Box(spire::Vector3 position, spire::Vector3 size, spire::Vector3 euler = {},
                         int layer = spire::Layer::kGround);
  // One physics step per frame.
  void Tick(int n = 1);
};

}  // namespace ability_test
