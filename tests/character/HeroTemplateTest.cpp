// The hero template as the run controller creates it: its parts, their order and settings,
// the skeleton, and the animator contract (every state the abilities name).

#include "GameTypes.h"
#include "character/AnimatorManager.h"
#include "character/CrouchAbility.h"
#include "character/FallAbility.h"
#include "character/JumpAbility.h"
#include "character/Locomotion.h"
#include "character/RollAbility.h"
#include "character/ThirdPersonSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "input/InputManager.h"
#include "run/Hero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace spire;
namespace tps = Tolmar::ThirdPersonSystem;

namespace {

// The types are registered first because the prefab's components are created from registered
// types. Each test calls this, so registration has to bear being repeated within one process.
GameObject* LoadHero() {
  RegisterGameTypes();
  return Resources::LoadPrefab("Prefabs/Heroes/Hero");
}

}  // namespace

// Checks the order of the components as well as their presence, since they tick in that order. The
// animator manager comes after the core and the abilities listed here.
TEST(HeroTemplate, CarriesTheBodyCoreAbilitiesAndBridgeInTickOrder) {
  GameObject* hero = LoadHero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->Tag(), "Player");
  EXPECT_EQ(hero->Layer(), Layer::kCharacter);
  std::vector<std::string> types;
  for (const auto& c : hero->Components())
    if (c->TypeName() != "Transform") types.push_back(c->TypeName());
  const std::vector<std::string> expected = {
      "CapsuleCollider", "Rigidbody",   "Animator",    "InputManager",  "ThirdPersonSystem", "Locomotion",
      "JumpAbility",     "FallAbility", "RollAbility", "CrouchAbility", "AnimatorManager",   "Hero"};
  // Other work may add abilities before the animator manager; these keep their order.
  std::vector<std::string> ours;
  // Keeps only the expected names, in the order the hero has them. An extra ability between
  // CrouchAbility and AnimatorManager passes, while a missing, swapped or doubled component makes
  // the lists differ.
  for (const auto& t : types)
    if (std::find(expected.begin(), expected.end(), t) != expected.end()) ours.push_back(t);
  EXPECT_EQ(ours, expected);
  // The filtered list would not show an unknown component placed after Hero, so the last place is
  // checked on the full list.
  EXPECT_EQ(types.back(), "Hero");

  auto* capsule = hero->GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->Radius(), 0.3f);
  EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);
  // With height 1.8 and centre 0.9 the capsule's lower end is at 0.9 - 1.8 / 2 = 0, which puts the
  // feet at the hero's origin. Changing one value without the other lifts the hero or sinks it
  // into the floor.
  EXPECT_EQ(capsule->Center(), (Vector3{0, 0.9f, 0}));
  // Death takes this material off the capsule, so the template has to start with one for that to
  // make a difference.
  ASSERT_NE(capsule->SharedMaterial(), nullptr);
  auto* body = hero->GetComponent<Rigidbody>();
  // Contacts must not tip the capsule over; the hero turns only through code.
  EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation);
  auto* animator = hero->GetComponent<Animator>();
  // The animator advances with the physics ticks, so the root motion the core reads belongs to the
  // same step in which it moves the body.
  EXPECT_EQ(animator->UpdateMode(), AnimatorUpdateMode::AnimatePhysics);
  EXPECT_FALSE(animator->ApplyRootMotion());  // the core moves the body from the root motion

  auto* core = hero->GetComponent<tps::ThirdPersonSystem>();
  EXPECT_TRUE(core->GroundMask().Contains(Layer::kGround));
  EXPECT_TRUE(core->GroundMask().Contains(Layer::kWall));  // tower walls stop the movement casts
  EXPECT_TRUE(core->GroundMask().Contains(Layer::kClimbable));
  // The hero is on this layer itself, so including it would let the ground ray and the movement
  // casts hit the hero's own capsule.
  EXPECT_FALSE(core->GroundMask().Contains(Layer::kCharacter));
  // Physics queries also see triggers, so with this layer in the mask a damage volume could pass
  // for ground or a wall.
  EXPECT_FALSE(core->GroundMask().Contains(Layer::kTrigger));
}

TEST(HeroTemplate, AbilitiesHaveTheirSetUpDefaultsAndInterruptTheRightOnes) {
  GameObject* hero = LoadHero();
  ASSERT_NE(hero, nullptr);
  auto* locomotion = hero->GetComponent<tps::Locomotion>();
  auto* jump = hero->GetComponent<tps::JumpAbility>();
  auto* fall = hero->GetComponent<tps::FallAbility>();
  auto* roll = hero->GetComponent<tps::RollAbility>();
  auto* crouch = hero->GetComponent<tps::CrouchAbility>();
  ASSERT_TRUE(locomotion && jump && fall && roll && crouch);

  struct Case {
    tps::ThirdPersonAbility* ability;
    const char* state;
    float transition;
    bool finishOnEnd, rootMotion;
  };
  // The root motion column holds the resting value. Jump switches it on for a jump in place and
  // fall for a hard landing, and both must return to false afterwards. Fall finishes on animation
  // end although "Air.Falling" loops, because the hard landing it may change to plays once.
  const Case cases[] = {{locomotion, "Grounded", 0.2f, false, true},
                        {jump, "Air.Jump", 0.1f, true, false},
                        {fall, "Air.Falling", 0.3f, true, false},
                        {roll, "Roll", 0.1f, true, false},
                        {crouch, "Crouch", 0.2f, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(c.ability->m_EnterState, c.state);
    EXPECT_FLOAT_EQ(c.ability->m_TransitionDuration, c.transition);
    EXPECT_EQ(c.ability->m_FinishOnAnimationEnd, c.finishOnEnd);
    EXPECT_EQ(c.ability->UseRootMotion(), c.rootMotion);
  }
  EXPECT_TRUE(locomotion->AllowCameraZoom());
  EXPECT_TRUE(locomotion->CustomCameraData());
  EXPECT_TRUE(crouch->CustomCameraData());
  EXPECT_FLOAT_EQ(jump->jumpPower, 6);
  EXPECT_FLOAT_EQ(jump->speedOnJump, 7);
  // The limit itself counts as hard: landing at -13 is hard and at -12.9 is not.
  EXPECT_FLOAT_EQ(fall->m_VerticalSpeedToHardLand, -13);
  EXPECT_EQ(crouch->m_ObstacleMask.value, 16385u);

  // Unwraps the references into plain pointers so that a whole list can be compared at once. The
  // order of the entries counts too.
  auto ignores = [](tps::ThirdPersonAbility* a) {
    std::vector<tps::ThirdPersonAbility*> out;
    for (const auto& r : a->IgnoreAbilities) out.push_back(r.Get());
    return out;
  };
  using List = std::vector<tps::ThirdPersonAbility*>;
  // Locomotion interrupts nothing, so it takes over only once the running ability has ended.
  EXPECT_TRUE(locomotion->IgnoreAbilities.empty());
  EXPECT_EQ(ignores(jump), (List{locomotion}));
  // Jump is listed here so that the fall can take over from a jump that is still active once the
  // hero is past the top.
  EXPECT_EQ(ignores(fall), (List{locomotion, jump}));
  EXPECT_EQ(ignores(roll), (List{locomotion}));
  EXPECT_EQ(ignores(crouch), (List{locomotion}));
}

TEST(HeroTemplate, HumanoidOfSimpleShapesOnTheSkeleton) {
  GameObject* hero = LoadHero();
  ASSERT_NE(hero, nullptr);
  // Bones are looked up by the name the skeleton code gives each index, so renaming a node in the
  // prefab breaks this even when the shape looks the same.
  for (int i = 0; i < kHumanBoneCount; ++i) {
    std::string name(HumanBoneName(static_cast<HumanBone>(i)));
    Transform* bone = nullptr;
    // Depth-first search over the whole hierarchy that stops at the first match. It shows that the
    // bone exists somewhere, not that its parent is right; the two full paths further down check
    // that for the head and the left foot.
    std::vector<Transform*> stack{hero->transform()};
    while (!stack.empty() && !bone) {
      Transform* t = stack.back();
      stack.pop_back();
      if (t->gameObject()->Name() == name) bone = t;
      for (Transform* c : t->Children()) stack.push_back(c);
    }
    // Does not end the test, so one run reports all the missing bones.
    EXPECT_NE(bone, nullptr) << name;
  }
  auto shapes = hero->GetComponentsInChildren<MeshRenderer>(true);
  EXPECT_GE(shapes.size(), 19u);
  // Head top near 1.8 and feet at the origin, in the rest pose.
  Transform* head = hero->transform()->Find("Hips/Spine/Chest/Neck/Head/HeadMesh");
  ASSERT_NE(head, nullptr);
  // The mesh's centre plus half its world height gives the top of the head, which may lie between
  // 1.74 and 1.86. The foot below uses centre minus half in the same way to find the sole.
  EXPECT_NEAR(head->Position().y + head->LossyScale().y * 0.5f, 1.8f, 0.06f);
  Transform* foot = hero->transform()->Find("Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot/FootMesh");
  ASSERT_NE(foot, nullptr);
  EXPECT_NEAR(foot->Position().y - foot->LossyScale().y * 0.5f, 0.0f, 0.01f);
}

// Abilities refer to animator states by plain strings, which the compiler cannot check. A state
// renamed or dropped in the controller is caught here, before an ability tries to play it.
TEST(HeroTemplate, ControllerHoldsEveryStateTheAbilitiesName) {
  GameObject* hero = LoadHero();
  ASSERT_NE(hero, nullptr);
  auto controller = hero->GetComponent<Animator>()->Controller();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->layers.size(), 4u);
  // The default state is an index into the layer's state list, so inserting or reordering states
  // can silently change where the hero starts.
  EXPECT_EQ(controller->layers[0].states[controller->layers[0].defaultState].name, "Grounded");
  const char* base[] = {
      // ground and air
      "Grounded", "Strafe", "Air.Jump", "Air.JumpInPlace", "Air.Falling", "Air.Hard Landing", "Roll",
      "Crouch",
      // ledges
      "Climb.Brace From Down", "Climb.Brace From Top", "Climb.Begin Hang", "Climb.Braced", "Climb.Hanging",
      "Climb.Drop from braced", "Climb.Drop from Hang", "Climb.Brace Climb Up", "Climb.Hang Climb Up",
      "Climb.Hop Up", "Climb.Brace Jump Back", "Climb.LookToJump", "Climb.Hang to Braced",
      "Climb.Braced to Hang", "Climb.Braced Turn Left", "Climb.Braced Turn Right", "Climb.Hang Turn Left",
      "Climb.Hang Turn Right", "Climb.Jump Right", "Climb.Jump Left",
      // ladders, drops and short climbs
      "Climb.Ladder", "Climb.Drop to Ledge Bellow", "Climb.Vault", "Climb.Step Up", "Climb.Lower Climb"};
  for (const char* state : base) {
    int index = controller->FindState(0, state);
    // Ends the test when a state is missing, because a negative index must not reach the lookup on
    // the next line.
    ASSERT_GE(index, 0) << state;
    // A state can exist by name and still have no motion; playing it would show no animation and
    // give no root motion.
    EXPECT_NE(controller->layers[0].states[index].motion.kind, Motion::Kind::None) << state;
  }
  // Layers 1 to 3 lie over the base layer. With weight 0 and an "Empty" state to rest in, they
  // leave the base pose alone until something raises their weight.
  for (int layer = 1; layer < 4; ++layer) {
    EXPECT_GE(controller->FindState(layer, "Empty"), 0);
    EXPECT_FLOAT_EQ(controller->layers[layer].defaultWeight, 0);
  }
  // The animator manager's constants are used directly as layer indices, so reordering the layers
  // would play an arm animation on the wrong one. Comparing names ties each constant to its layer.
  EXPECT_EQ(controller->layers[tps::AnimatorManager::UpperLayerIndex].name, "Upper");
  EXPECT_EQ(controller->layers[tps::AnimatorManager::RightArm].name, "RightArm");
  EXPECT_EQ(controller->layers[tps::AnimatorManager::LeftArm].name, "LeftArm");
  for (const char* p : {"Forward", "Turn", "Horizontal"}) EXPECT_GE(controller->FindParameter(p), 0) << p;

  // Loops where the abilities rely on them.
  auto loops = [&](const char* state) {
    // Uses the index unchecked, so pass only names from the list above, whose presence has already
    // been asserted.
    return controller->layers[0].states[controller->FindState(0, state)].loop;
  };
  EXPECT_TRUE(loops("Grounded"));
  EXPECT_TRUE(loops("Air.Falling"));
  EXPECT_TRUE(loops("Climb.Braced"));
  EXPECT_TRUE(loops("Climb.Hanging"));
  EXPECT_TRUE(loops("Climb.Ladder"));
  // These have to reach an end. Jump, fall and roll finish when their animation ends, so a looping
  // clip here would keep the ability active.
  EXPECT_FALSE(loops("Air.Jump"));
  EXPECT_FALSE(loops("Air.Hard Landing"));
  EXPECT_FALSE(loops("Roll"));
  EXPECT_FALSE(loops("Climb.Hop Up"));
}

// Animation events carry only a method name, which is resolved at run time. If Hero's methods are
// renamed or not registered, the code still compiles, and this test is what notices.
TEST(HeroTemplate, AnimationEventsReachTheHeroComponent) {
  GameObject* hero = LoadHero();
  ASSERT_NE(hero, nullptr);
  Hero* h = hero->GetComponent<Hero>();
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(InvokeMethod(*h, "PlayAudioJump"));
  EXPECT_TRUE(InvokeMethod(*h, "PlayAudioClimb"));
}
