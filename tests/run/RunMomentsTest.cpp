// The run's moments: which holds get the reach cue, the sea warning, the knock-off's flash and
// shake, and the splash, on the real "Game" scene where it matters.

#include "ScenarioHarness.h"

#include "app/Autoplay.h"
#include "camera/ShakeCamera.h"
#include "character/ThirdPersonSystem.h"
#include "climbing/ClimbingAbility.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenTint.h"
#include "run/GameManager.h"
#include "run/KnockOff.h"
#include "run/ReachCue.h"
#include "run/RunMoments.h"

#include <gtest/gtest.h>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

// Each row gives one hold box and the answer expected for it. The rows come in pairs on either
// side of a limit, so a change to the reach distances shows up as a named case.
struct ReachCase {
  const char* what;
  Vector3 min, max;  // the hold's box; the hero hangs at the origin facing +z, hands at 1.5
  bool reachable;
};

}  // namespace

// Distances are easiest to read from the hands at 1.5. The hop's underside at 2.95 is 1.45 above
// them and counts, while 3.75 is 2.25 above and does not. Sideways, a near edge at 1.9 counts and
// one at 3.0 does not. The drop's top at 0.0 is 1.5 below the hands.
TEST(ReachCueRule, OneGestureFromTheHoldInHand) {
  const ReachCase cases[] = {
      {"the hold in hand", {-0.3f, 1.35f, 0.3f}, {0.3f, 1.5f, 0.5f}, false},
      {"a hop up", {-0.3f, 2.95f, 0.3f}, {0.3f, 3.1f, 0.5f}, true},
      {"a hop up, a little to the side", {0.5f, 2.95f, 0.3f}, {1.1f, 3.1f, 0.5f}, true},
      {"too high for one hop", {-0.3f, 3.75f, 0.3f}, {0.3f, 3.9f, 0.5f}, false},
      {"a side jump", {1.9f, 1.35f, 0.3f}, {2.5f, 1.5f, 0.5f}, true},
      {"a side jump to the left", {-2.5f, 1.35f, 0.3f}, {-1.9f, 1.5f, 0.5f}, true},
      {"too far to the side", {3.0f, 1.35f, 0.3f}, {3.6f, 1.5f, 0.5f}, false},
      {"a drop to the hold below", {-0.3f, -0.15f, 0.3f}, {0.3f, 0.0f, 0.5f}, true},
      {"behind the hero", {-0.3f, 2.95f, -0.8f}, {0.3f, 3.1f, -0.6f}, false},
      {"on another face, far into the wall", {-0.3f, 2.95f, 2.0f}, {0.3f, 3.1f, 2.2f}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReachCue::Reachable({0, 0, 0}, {0, 0, 1}, c.min, c.max), c.reachable) << c.what;
  // The rule turns with the hero: the hop up for a hero facing +x.
  EXPECT_TRUE(ReachCue::Reachable({0, 0, 0}, {1, 0, 0}, {0.3f, 2.95f, -0.3f}, {0.5f, 3.1f, 0.3f}));
  // This is the same box with only the facing changed. For a hero facing +z it spans z from -0.3
  // to 0.3, level with the body instead of in front of it.
  EXPECT_FALSE(ReachCue::Reachable({0, 0, 0}, {0, 0, 1}, {0.3f, 2.95f, -0.3f}, {0.5f, 3.1f, 0.3f}));
}

TEST(ReachCueRule, TheSettingIsOnUntilSwitchedOff) {
  PlayerPrefs::OpenInMemory();
  EXPECT_TRUE(ReachCue::SettingOn());
  ReachCue::SetSettingOn(false);
  EXPECT_FALSE(ReachCue::SettingOn());
  // The fallback passed here is 1, so reading 0 proves that the switch was really stored.
  EXPECT_EQ(PlayerPrefs::GetInt("ReachCue", 1), 0);
  ReachCue::SetSettingOn(true);
  EXPECT_TRUE(ReachCue::SettingOn());
}

class Moments : public ::testing::Test {
 protected:
  // The harness member is built before this body runs, so the recorder takes over the audio of an
  // engine that is already up.
  Moments() { recorder = &Audio::UseRecorder(); }
  // The tint is reached through static calls and does not belong to the harness, so a flash or
  // edge left by one test could show up in the next.
  ~Moments() override { ScreenTint::Reset(); }
  // The run has to be requested before the scene loads. A failed ASSERT leaves only this helper,
  // and the test body that called it carries on.
  void Build() {
    GameManager::RequestRun(EGameMode::Levels, 2);
    ASSERT_TRUE(h.LoadScene("Game"));
    ASSERT_TRUE(h.StepUntil([&] { return gm() && gm()->myHeroNow && !gm()->IsBuilding(); }, 30));
  }
  GameManager* gm() { return GameManager::Find(); }
  // A positive gap puts the sea under the hero: with the hero at y 10 and a gap of 1, the sea goes
  // to y 9. Its x and z are kept.
  void PutSeaBelowHero(float gap) {
    Vector3 p = gm()->ocean->transform()->Position();
    p.y = gm()->myHeroNow->transform()->Position().y - gap;
    gm()->ocean->transform()->SetPosition(p);
  }

  ScenarioHarness h;
  RecordingAudioBackend* recorder = nullptr;
};

TEST_F(Moments, TheSeaWarnsOnceWhenItComesCloseDuringALiveRun) {
  Build();
  RunMoments* moments = RunMoments::Find();
  ASSERT_NE(moments, nullptr);
  // Before the clock runs nothing warns, however close the water is.
  PutSeaBelowHero(1);
  h.Step(10);
  EXPECT_EQ(moments->SeaDanger(), 0);
  EXPECT_EQ(recorder->PlayCount("Audio/SeaWarning"), 0);

  // This flag is what makes the run live for the warning. The same gap of 1 that was silent above
  // has to warn once it is set.
  gm()->countDown = true;
  PutSeaBelowHero(moments->warnDistance + 2);
  h.Step(10);
  EXPECT_EQ(moments->SeaDanger(), 0);
  EXPECT_EQ(ScreenTint::EdgeStrength(), 0);

  PutSeaBelowHero(1);
  h.Step(30);
  EXPECT_GT(moments->SeaDanger(), 0.5f);
  EXPECT_GT(ScreenTint::EdgeStrength(), 0.3f);
  EXPECT_EQ(recorder->PlayCount("Audio/SeaWarning"), 1) << "one sound per approach, not one per frame";

  // Away and back, after the pause between warnings: a second sound.
  PutSeaBelowHero(moments->warnDistance + 2);
  // The wait has to outlast both the fading of the danger and the pause between warnings, or the
  // second approach would stay silent.
  h.Step(200);
  // The danger may keep a tiny remainder as it dies away, so it gets a tolerance, but the edge
  // tint must be exactly gone.
  EXPECT_LT(moments->SeaDanger(), 0.01f);
  EXPECT_EQ(ScreenTint::EdgeStrength(), 0);
  PutSeaBelowHero(1);
  h.Step(5);
  EXPECT_EQ(recorder->PlayCount("Audio/SeaWarning"), 2);
}

TEST_F(Moments, AKnockOffFlashesAndShakesTheCamera) {
  Build();
  h.Step(1);
  KnockOff(*gm(), gm()->myHeroNow->transform()->Position(), 1);
  h.Step(1);
  EXPECT_GT(ScreenTint::FlashStrength(), 0.2f);
  Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  auto* shake = cam->GetComponent<Brenvik::Core::ShakeCamera>();
  ASSERT_NE(shake, nullptr);
  EXPECT_TRUE(shake->isShake);
  // Sixty frames have to be enough for both the flash and the shake to end by themselves, as
  // nothing here stops them.
  h.Step(60);
  EXPECT_EQ(ScreenTint::FlashStrength(), 0) << "the flash fades";
  EXPECT_FALSE(shake->isShake);
}

TEST_F(Moments, TheSeaSplashesWhereItTakesTheHero) {
  Build();
  RunMoments::SplashMoment(gm()->myHeroNow->transform()->Position());
  h.Step(1);
  GameObject* splash = GameObject::Find("Splash(Clone)");
  ASSERT_NE(splash, nullptr);
  // The hero's position is passed in, yet the height must come from the sea, so that the splash
  // sits on the water and not at the hero's feet.
  EXPECT_FLOAT_EQ(splash->transform()->Position().y, gm()->ocean->transform()->Position().y);
  EXPECT_EQ(recorder->PlayCount("Audio/Splash"), 1);
}

TEST_F(Moments, WhileTheHeroHangsTheHoldsWithinReachGlowAndOnlyThey) {
  Build();
  auto* cue = h.world().FindObjectsOfType<ReachCue>().front();
  ASSERT_NE(cue, nullptr);
  Autoplay::Install(h.world());
  gm()->StartGame();
  using Tolmar::ThirdPersonSystem::ThirdPersonSystem;
  using Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbingAbility;
  // Hanging is judged by the type of the active ability. The hero is looked up on each call and
  // may be absent, which counts as not hanging.
  auto hanging = [&] {
    auto* system = gm()->myHeroNow ? gm()->myHeroNow->GetComponent<ThirdPersonSystem>() : nullptr;
    return system && dynamic_cast<ClimbingAbility*>(system->ActiveAbility());
  };
  // Both conditions are needed, because a hang may begin before the cue has marked its first hold.
  ASSERT_TRUE(h.StepUntil([&] { return hanging() && cue->CuedCount() > 0; }, 40));
  // The pose is read with no step after the wait, so the rule is worked out here for the same
  // moment as the glow being checked.
  const Vector3 p = gm()->myHeroNow->transform()->Position();
  const Vector3 f = gm()->myHeroNow->transform()->Forward();
  int cued = 0;
  for (Renderer* r : Renderer::All()) {
    // A renderer with neither material is not a hold in this check. The comparison is by shared
    // material, so a hold is lit by swapping its material.
    if (r->SharedMaterial() != cue->cueMaterial && r->SharedMaterial() != cue->holdMaterial) continue;
    const Bounds b = r->WorldBounds();
    const bool reach = ReachCue::Reachable(p, f, b.center - b.extents, b.center + b.extents);
    // Comparing the two booleans catches both errors: a reachable hold left dark and an
    // unreachable one lit.
    EXPECT_EQ(r->SharedMaterial() == cue->cueMaterial, reach);
    cued += reach ? 1 : 0;
  }
  // Without this the loop could pass having met no reachable hold at all.
  EXPECT_GT(cued, 0);

  // Switched off: every hold back to its own look at the next look.
  ReachCue::SetSettingOn(false);
  h.Step(10);
  EXPECT_EQ(cue->CuedCount(), 0);
  for (Renderer* r : Renderer::All()) EXPECT_NE(r->SharedMaterial(), cue->cueMaterial);
  ReachCue::SetSettingOn(true);
}
