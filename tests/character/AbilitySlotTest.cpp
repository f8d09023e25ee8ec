// The single active-ability slot and the per-tick enter/exit rule of the abilities.

#include "AbilityRig.h"
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

using namespace spire;
using namespace ability_test;
using Strings = std::vector<std::string>;

TEST(AbilitySlot, EmptySlotTakesTheFirstCandidateInComponentOrder) {
  AbilityRig rig;
  rig.a->wantEnter = true;
  rig.b->wantEnter = true;  // neither lists the other
  rig.Tick();
  EXPECT_EQ(rig.core->ActiveAbility(), rig.a);
  EXPECT_TRUE(rig.a->Active);
  EXPECT_FALSE(rig.b->Active);
  EXPECT_EQ(rig.entersRaised, 1);

  int asked = rig.b->tryEnterCalls;
  rig.Tick(10);
  EXPECT_EQ(rig.core->ActiveAbility(), rig.a);  // B keeps asking and never interrupts
  EXPECT_EQ(rig.b->tryEnterCalls, asked + 10);
  EXPECT_EQ(rig.b->enters, 0);
  // An active ability is not asked to enter; an inactive one is not asked to leave.
  EXPECT_EQ(rig.a->tryEnterCalls, 2);  // the set-up tick and the tick it entered in
  EXPECT_EQ(rig.b->tryExitCalls, 0);
  EXPECT_EQ(rig.a->fixedUpdates, 10);  // the core drives the active one's tick
}

TEST(AbilitySlot, CandidateInterruptsOnlyAbilitiesItIgnores) {
  AbilityRig rig;
  rig.a->wantEnter = true;
  rig.Tick();
  ASSERT_EQ(rig.core->ActiveAbility(), rig.a);
  EXPECT_FALSE(rig.behaviour->IsEnabled());

  rig.b->wantEnter = true;
  rig.Tick(3);
  EXPECT_EQ(rig.core->ActiveAbility(), rig.a);  // empty IgnoreAbilities: only an empty slot

  rig.journal.clear();
  rig.b->IgnoreAbilities.emplace_back(rig.a);
  rig.Tick();
  EXPECT_EQ(rig.core->ActiveAbility(), rig.b);
  EXPECT_EQ(rig.journal, (Strings{"A.exit", "B.enter"}));
  EXPECT_FALSE(rig.a->Active);
  EXPECT_TRUE(rig.b->Active);
  EXPECT_EQ(rig.entersRaised, 2);  // once for A, once for the interruption
  EXPECT_EQ(rig.exitsRaised, 0);   // an interruption is not an exit
  EXPECT_FALSE(rig.behaviour->IsEnabled());
}

TEST(AbilitySlot, ExitEndsOnlyTheActiveAbilityAndRestoresWhatItChanged) {
  AbilityRig rig;
  auto original = rig.capsule->SharedMaterial();
  auto slippery = std::make_shared<PhysicMaterial>();
  rig.a->AbilityPhysicMaterial(slippery);
  rig.a->wantEnter = true;
  rig.Tick();
  ASSERT_EQ(rig.core->ActiveAbility(), rig.a);
  EXPECT_EQ(rig.capsule->SharedMaterial(), slippery);
  rig.core->ScaleCapsule(0.5f);
  EXPECT_FLOAT_EQ(rig.capsule->Height(), 0.9f);
  EXPECT_EQ(rig.capsule->Center(), (Vector3{0, 0.45f, 0}));
  EXPECT_FLOAT_EQ(rig.capsule->Radius(), 0.3f);

  rig.core->ExitActiveAbility(rig.b);  // not the active one
  EXPECT_EQ(rig.core->ActiveAbility(), rig.a);
  EXPECT_EQ(rig.exitsRaised, 0);
  EXPECT_EQ(rig.a->exits, 0);

  rig.a->wantEnter = false;
  rig.a->wantExit = true;
  rig.Tick();
  EXPECT_EQ(rig.core->ActiveAbility(), nullptr);
  EXPECT_EQ(rig.a->exits, 1);
  EXPECT_EQ(rig.exitsRaised, 1);
  EXPECT_TRUE(rig.behaviour->IsEnabled());
  EXPECT_EQ(rig.capsule->SharedMaterial(), original);
  EXPECT_FLOAT_EQ(rig.capsule->Height(), 1.8f);  // the base exit scales back to 1
  EXPECT_EQ(rig.capsule->Center(), (Vector3{0, 0.9f, 0}));

  rig.core->ExitActiveAbility();  // nothing active: nothing happens
  EXPECT_EQ(rig.exitsRaised, 1);
}

TEST(AbilitySlot, DisabledCoreEndsTheActiveAbilityOnItsNextTickWithoutAskingIt) {
  AbilityRig rig;
  rig.a->wantEnter = true;
  rig.Tick();
  ASSERT_TRUE(rig.a->Active);
  rig.core->SetEnabled(false);
  int asked = rig.a->tryExitCalls;
  int updates = rig.a->fixedUpdates;
  rig.Tick();
  EXPECT_FALSE(rig.a->Active);
  EXPECT_EQ(rig.core->ActiveAbility(), nullptr);
  EXPECT_EQ(rig.a->tryExitCalls, asked);    // stopped at the first reason
  EXPECT_EQ(rig.a->fixedUpdates, updates);  // the disabled core ticks nothing
  EXPECT_EQ(rig.exitsRaised, 1);
}

TEST(AbilitySlot, FinishOnAnimationEndEndsAfterANonLoopingStateButNeverALoopingOne) {
  AbilityRig rig;
  rig.a->m_FinishOnAnimationEnd = true;
  rig.a->wantEnter = true;
  rig.Tick();
  ASSERT_TRUE(rig.a->Active);
  int asked = 0;
  int ticks = 0;
  while (rig.a->Active && ticks < 100) {
    asked = rig.a->tryExitCalls;
    rig.Tick();
    ++ticks;
  }
  EXPECT_FALSE(rig.a->Active);
  EXPECT_EQ(rig.a->tryExitCalls, asked);  // not asked in the tick its animation finished
  // "A" lasts 0.5 s and plays on during its 0.1 s fade in: 0.9 of it is 0.45 s after the start.
  EXPECT_NEAR(ticks, 23, 2);

  // The same with a looping state: never finished through that test.
  rig.a->wantEnter = false;
  rig.b->m_FinishOnAnimationEnd = true;
  rig.b->m_EnterState = "Loop";
  rig.b->wantEnter = true;
  rig.Tick();
  ASSERT_TRUE(rig.b->Active);
  rig.Tick(150);
  EXPECT_TRUE(rig.b->Active);
}

TEST(AbilitySlot, SetStateDoesNotRestartTheStatePlayingAndStartsAgainAfterAnExit) {
  AbilityRig rig;
  rig.a->wantEnter = true;
  rig.Tick();
  ASSERT_TRUE(rig.a->Active);
  auto& slot = rig.animatorManager->m_AnimatorStates[0];
  ASSERT_TRUE(slot.has_value());
  EXPECT_EQ(slot->State, "A");
  EXPECT_FALSE(slot->doTransition);  // sent in the tick it was asked for
  EXPECT_EQ(rig.a->m_CurrentStatePlaying, "A");
  EXPECT_EQ(rig.a->m_PrevState, "");

  rig.a->SetState("A");
  EXPECT_FALSE(slot->doTransition);  // no new request
  EXPECT_EQ(rig.a->m_PrevState, "");

  rig.a->SetState("Loop", 0.25f);
  EXPECT_TRUE(slot->doTransition);
  EXPECT_FLOAT_EQ(slot->TransitionTime, 0.25f);
  EXPECT_EQ(rig.a->m_PrevState, "A");
  EXPECT_EQ(rig.a->m_CurrentStatePlaying, "Loop");

  rig.a->wantEnter = false;
  rig.a->wantExit = true;
  rig.Tick();
  EXPECT_EQ(rig.a->m_CurrentStatePlaying, "");
  rig.a->wantExit = false;
  rig.a->m_EnterState = "Loop";  // the same name as the last state it played
  rig.a->wantEnter = true;
  rig.Tick();
  ASSERT_TRUE(rig.a->Active);
  EXPECT_EQ(slot->State, "Loop");
  EXPECT_EQ(rig.a->m_CurrentStatePlaying, "Loop");
}

TEST(AbilitySlot, EnterAndExitEventsOfTheAbilityItself) {
  AbilityRig rig;
  int entered = 0, exited = 0;
  rig.a->OnEnterAbilityEvent.Add([&] { ++entered; });
  rig.a->OnExitAbilityEvent.Add([&] { ++exited; });
  rig.a->wantEnter = true;
  rig.Tick(3);
  EXPECT_EQ(entered, 1);
  rig.b->IgnoreAbilities.emplace_back(rig.a);
  rig.b->wantEnter = true;
  rig.Tick();
  EXPECT_EQ(exited, 1);  // interrupted abilities get their exit call too
  EXPECT_EQ(entered, 1);
}

TEST(AbilitySlot, RotationFromDirectionIsYawOnly) {
  struct Case {
    Vector3 direction;
    float offset;
    float yaw;
  };
  const Case cases[] = {{{0, 0, 1}, 0, 0},     {{1, 0, 0}, 0, 90},  {{0, 5, -1}, 0, 180},
                        {{-1, -3, 1}, 0, 315}, {{1, 0, 1}, 45, 90}, {{0, 0, 1}, -90, 270}};
  for (const Case& c : cases) {
    Vector3 e = tps::ThirdPersonAbility::GetRotationFromDirection(c.direction, c.offset).EulerAngles();
    SCOPED_TRACE(::testing::Message() << c.direction.x << "," << c.direction.y << "," << c.direction.z);
    EXPECT_NEAR(Mathf::DeltaAngle(e.x, 0), 0, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(e.y, c.yaw), 0, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(e.z, 0), 0, 1e-3f);
  }
}
