// The screenshot scene of a hero hanging free: a grip on a beam with nothing under the feet.

#include "ScenarioHarness.h"

#include "climbing/ClimbingAbility.h"
#include "run/GameManager.h"

#include <gtest/gtest.h>

using Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbingAbility;

TEST(HangFreeScene, TheHeroGrabsTheBeamAndHangsFree) {
  spire::testing::ScenarioHarness h;
  ASSERT_TRUE(h.LoadScene("HangFreeTest"));
  spire::GameObject* hero = h.Find("Hero");
  ASSERT_NE(hero, nullptr);
  auto* climb = hero->GetComponent<ClimbingAbility>();
  ASSERT_NE(climb, nullptr);
  ASSERT_TRUE(h.StepUntil(
      [&] { return climb->Active && (climb->m_CurrentStatePlaying == climb->m_HangStateName); }, 3));
  h.StepSeconds(1);
  EXPECT_TRUE(
      (climb->m_CurrentStatePlaying == climb->m_HangStateName));  // stays hanging: no wall to brace against
  EXPECT_GT(hero->transform()->Position().y, 2.5f);
  EXPECT_EQ(GameManager::Find(), nullptr) << "the grab reports to a run only where there is one";
}
