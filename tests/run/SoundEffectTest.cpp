// The sound and effect facades: the player's switches, the music across a run, the clip and
// effect caches (misses included), persistence across scene loads and the effect lifetimes.

#include "ScenarioHarness.h"

#include "engine/audio/Audio.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "run/CheckAudioInCam.h"
#include "run/EffectManager.h"
#include "run/GameManager.h"
#include "run/SoundManager.h"
#include "ui/ingame/UIGame.h"
#include "ui/ingame/UIGameOver.h"
#include "ui/ingame/UIGamePause.h"
#include "ui/ingame/UIGamePlay.h"
#include "ui/ingame/UIGameWin.h"
#include "ui/ingame/UITutorial.h"
#include "ui/meta/UIHome.h"

#include <gtest/gtest.h>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

// The recorder knows clips by their full resource path, whereas PlayAudio takes the bare name:
// "Win" is recorded as "Audio/Win".
constexpr const char* kMusic = "Audio/BGM";

class Sound : public ::testing::Test {
 protected:
  // The recorder is installed after the harness is built and before a test body first asks for the
  // sound facade, so the start of the music is among the recorded events.
  Sound() { recorder = &Audio::UseRecorder(); }
  SoundManager* sound() { return SoundManager::Instance(); }
  // The music voice's current volume, or -1 when no music voice is playing.
  float MusicVolume() {
    // The search runs from the newest event back, because switching the music on again starts a
    // new voice. The last Play therefore names the voice that counts, and its volume is read as it
    // is now, not as it was when it started. The -1 is reached only when no music Play has been
    // recorded.
    for (auto it = recorder->Events().rbegin(); it != recorder->Events().rend(); ++it) {
      if (it->clip != kMusic || it->kind != AudioEventKind::Play) continue;
      return recorder->VolumeOf(it->voice);
    }
    return -1;
  }
  // This asks the source itself, so music turned down to zero still counts as playing. Use
  // MusicVolume to tell silent from audible.
  bool MusicPlaying() {
    AudioSource* music = sound() ? sound()->audioSounceBGM.Get() : nullptr;
    return music && music->IsPlaying();
  }

  ScenarioHarness h;
  RecordingAudioBackend* recorder = nullptr;
};

}  // namespace

TEST_F(Sound, TemplateGivesAPersistentFacadeWithLoopingMusicAndItsClips) {
  SoundManager* s = sound();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->Name(), "SoundManager");
  ASSERT_TRUE(s->clickSound && s->levelCompleteSound && s->windRoofSound);
  ASSERT_TRUE(s->audioSource && s->audioSounceBGM);
  EXPECT_TRUE(s->audioSounceBGM->Loop());
  EXPECT_TRUE(MusicPlaying());
  h.Step();
  ASSERT_TRUE(h.LoadScene("Home"));
  h.Step(2);
  EXPECT_EQ(sound(), s) << "kept across the scene load";
  EXPECT_EQ(recorder->PlayCount(kMusic), 1) << "the music runs on, it is not restarted";

  // A second copy of the template removes itself; the first stays the one.
  GameObject* copy = Instantiate(Resources::LoadPrefab("Prefabs/SoundManager"));
  // The copy needs a frame to notice the first facade and remove itself. After that a Ref to it
  // reads as false.
  h.Step();
  EXPECT_FALSE(Ref<GameObject>(copy));
  EXPECT_EQ(sound(), s);
}

TEST_F(Sound, SoundSwitchOffSilencesEffectsButNotTheMusic) {
  // The switch is stored before the facade is first asked for, so this covers a setting left over
  // from an earlier session.
  PlayerPrefs::SetInt("SoundOn", 0);
  SoundManager* s = sound();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->soundOn);
  s->PlayAudio("CollectCoin", Vector3());
  s->PlayClickSound();
  EXPECT_EQ(recorder->PlayCount("Audio/CollectCoin"), 0);
  EXPECT_EQ(recorder->PlayCount("Audio/Click"), 0);
  EXPECT_TRUE(MusicPlaying());

  s->SoundOn(true);
  // The fallback of -1 tells a stored 1 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", -1), 1);
  s->PlayAudio("CollectCoin", Vector3());
  EXPECT_EQ(recorder->PlayCount("Audio/CollectCoin"), 1);
}

TEST_F(Sound, MusicSwitchStopsAndRestartsTheMusicFromTheStartLooping) {
  SoundManager* s = sound();
  ASSERT_TRUE(MusicPlaying());
  s->MusicOn(false);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_EQ(PlayerPrefs::GetInt("MusicOn", -1), 0);
  EXPECT_FALSE(s->MusicOn());
  // Clearing drops the first start of the music, so the events read below belong to the restart
  // alone.
  recorder->Clear();
  s->MusicOn(true);
  EXPECT_TRUE(MusicPlaying());
  auto plays = recorder->EventsOf(AudioEventKind::Play, kMusic);
  ASSERT_EQ(plays.size(), 1u) << "a fresh voice: the music starts from its beginning";
  EXPECT_TRUE(plays[0].loop);
  EXPECT_TRUE(s->MusicOn());
}

TEST_F(Sound, MusicSwitchedOffStaysOffAtTheNextLaunch) {
  // The order matters: with the facade fetched first, the music would already have been started
  // and recorded.
  PlayerPrefs::SetInt("MusicOn", 0);
  ASSERT_NE(sound(), nullptr);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_EQ(recorder->PlayCount(kMusic), 0);
}

TEST_F(Sound, ClipsAreLookedUpOnceByNameMissesIncluded) {
  SoundManager* s = sound();
  s->PlayAudio("Win", Vector3());
  s->PlayAudio("Win", Vector3());
  EXPECT_EQ(recorder->PlayCount("Audio/Win"), 2);
  // The two plays share one lookup. The missing name below is asked for three times and adds just
  // one more, which gives 2, so a miss is remembered as well as a hit.
  EXPECT_EQ(s->ClipLookups(), 1);

  const size_t before = recorder->Events().size();
  s->PlayAudio("NoSuchClip", Vector3());
  s->PlayAudio("NoSuchClip", Vector3());
  EXPECT_EQ(s->GetAudioClip("NoSuchClip"), nullptr);
  EXPECT_EQ(recorder->Events().size(), before) << "a missing clip plays nothing";
  EXPECT_EQ(s->ClipLookups(), 2);
  s->PlaySound(nullptr);
  EXPECT_EQ(recorder->Events().size(), before);
}

// Sounds are asked for by name at run time, so a missing or renamed file would otherwise just be
// silent. The length limits catch clips that are practically empty or far too long for an effect.
TEST_F(Sound, EveryNamedClipOfTheGameExists) {
  SoundManager* s = sound();
  for (const char* name : {"CollectCoin", "BreakObstacle", "Jump", "Climb", "JumpArrow", "Win", "Loss",
                           "CountDown", "SpinGear"}) {
    auto clip = s->GetAudioClip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->Length(), 0.03f) << name;
    EXPECT_LT(clip->Length(), 4.0f) << name;
  }
  EXPECT_GE(s->audioSounceBGM->clip->Length(), 60.0f);
}

// The volume goes 1, 0, 0, 1, 0 through start, game over, revive, start and win. Reviving alone
// must not bring the music back, because the run then waits for another start.
TEST_F(Sound, MusicIsSilentFromGameOverThroughReviveUntilTheNextStart) {
  GameManager::RequestRun(EGameMode::Levels, 3);
  ASSERT_TRUE(h.LoadScene("Game"));
  GameManager* g = nullptr;
  // The lambda also assigns g, so once the wait succeeds g points at the controller that finished
  // building.
  ASSERT_TRUE(h.StepUntil([&] { return (g = GameManager::Find()) && g->myHeroNow && !g->IsBuilding(); }, 30));
  g->StartGame();
  EXPECT_FLOAT_EQ(MusicVolume(), 1);
  g->OnGameOver(false, EGameOverReason::Falldown);
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
  EXPECT_TRUE(MusicPlaying()) << "paused music keeps running silently";
  g->ReviveGame();
  h.Step(10);
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
  g->StartGame();
  EXPECT_FLOAT_EQ(MusicVolume(), 1);
  g->OnGameWin(3);
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
  EXPECT_EQ(recorder->PlayCount("Audio/Win"), 1);
}

TEST(Effects, BurstsLiveThreeSecondsAndFireStays) {
  ScenarioHarness h;
  EffectManager* e = EffectManager::Instance();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->coinBlastEffect && e->bloodEffect);
  e->PlayCoinBlastEffect({1, 2, 3});
  e->ShowBloodEffect({0, 5, 0});
  e->SpawnHealOnce({0, 0, 0});
  e->SpawnMetalHit({0, 0, 0});
  Ref<GameObject> fire = e->SpawnFireBurning({0, 1, 0});
  ASSERT_TRUE(fire);
  // These three are checked only after their spawn calls, unlike the coin and blood effects, which
  // must be there from the beginning.
  EXPECT_TRUE(e->healOnce && e->metalHit && e->fireBurning);
  h.Step();
  // Only root objects with live particles are counted, so an effect with nested emitters still
  // counts once. The four bursts and the fire make 5.
  auto bursts = [&] {
    int n = 0;
    for (ParticleBurst* p : h.world().FindObjectsOfType<ParticleBurst>())
      n += p->gameObject()->transform()->Parent() == nullptr && p->ParticleCount() > 0;
    return n;
  };
  EXPECT_EQ(bursts(), 5);
  // This is a little over the three second lifetime, leaving some frames for the removal.
  h.StepSeconds(3.2f);
  EXPECT_EQ(bursts(), 1) << "only the fire burns on";
  EXPECT_TRUE(fire);
}

TEST(Effects, NamedEffectsAreLookedUpOnceMissesIncluded) {
  ScenarioHarness h;
  EffectManager* e = EffectManager::Instance();
  EXPECT_EQ(e->PlayEffect("NoSuchEffect", {}), nullptr);
  EXPECT_EQ(e->PlayEffect("NoSuchEffect", {}, 1), nullptr);
  // The miss is remembered whichever form of PlayEffect asks, with or without a duration. HealOnce
  // then adds the second lookup, and fetching its object twice more adds none.
  EXPECT_EQ(e->EffectLookups(), 1);
  Ref<GameObject> heal = e->PlayEffect("HealOnce", {0, 1, 0}, 0.5f);
  ASSERT_TRUE(heal);
  EXPECT_EQ(e->GetEffectObject("HealOnce"), e->GetEffectObject("HealOnce"));
  EXPECT_EQ(e->EffectLookups(), 2);
  h.StepSeconds(0.7f);
  EXPECT_FALSE(heal) << "destroyed after its duration";
}

// Handlers are invoked by name, as a button's binding would do it, so a renamed or unregistered
// method fails here too.
TEST_F(Sound, EveryButtonOfTheRunAndHomeScreensClicks) {
  GameManager::RequestRun(EGameMode::Levels, 2);
  ASSERT_TRUE(h.LoadScene("Game"));
  ASSERT_TRUE(h.StepUntil([&] { return GameManager::Find() && !GameManager::Find()->IsBuilding(); }, 30));
  // The screens are fetched once, before the loop. No frame is stepped between presses, so what
  // one button sets going, such as a scene change, does not run on before the next is tried.
  const std::pair<Component*, const char*> buttons[] = {
      {UIGame::Instance(), "OnClick_StartGame"},       {UIGame::Instance(), "OnClick_Shop"},
      {UIGame::Instance(), "OnClick_AdRemove"},        {UIGamePlay::Instance(), "OnClick_Pause"},
      {UIGamePause::Instance(), "OnClick_Resume"},     {UIGamePlay::Instance(), "OnClick_Leadboard"},
      {UIGameOver::Instance(), "OnClick_ReviveByAds"}, {UIGameOver::Instance(), "OnClick_AdRemove"},
      {UIGameOver::Instance(), "OnClick_TryAgain"},    {UIGameWin::Instance(), "OnClick_Next"},
      {UIGameWin::Instance(), "OnClick_TryAgain"},     {UITutorial::Instance(), "OnClick_SkipTutorial"},
  };
  for (auto [screen, method] : buttons) {
    ASSERT_NE(screen, nullptr) << method;
    // The recorder is emptied for each button, so the count of 1 is that button's own click.
    recorder->Clear();
    ASSERT_TRUE(InvokeMethod(*screen, method)) << screen->Name() << "." << method;
    EXPECT_EQ(recorder->PlayCount("Audio/Click"), 1) << screen->Name() << "." << method;
  }
  // The home screen is looked up only after its own scene has been loaded and stepped.
  ASSERT_TRUE(h.LoadScene("Home"));
  h.Step();
  for (const char* method : {"OnClick_StartGame_Infinite", "OnClick_StartGame_Levels"}) {
    recorder->Clear();
    ASSERT_TRUE(InvokeMethod(*UIHome::Instance(), method)) << method;
    EXPECT_EQ(recorder->PlayCount("Audio/Click"), 1) << method;
  }
}

TEST_F(Sound, OnScreenLoopPlaysOnlyWhileSeenDuringPlay) {
  GameManager::RequestRun(EGameMode::Levels, 2);
  ASSERT_TRUE(h.LoadScene("Game"));
  GameManager* g = nullptr;
  ASSERT_TRUE(h.StepUntil([&] { return (g = GameManager::Find()) && g->myHeroNow && !g->IsBuilding(); }, 30));
  Camera* cam = Camera::Main();
  ASSERT_NE(cam, nullptr);
  Transform* eye = cam->transform();
  GameObject* box = CreatePrimitiveObject(PrimitiveType::Box, "Waterfall");
  auto* audio = box->AddComponent<AudioSource>();
  audio->clip = AudioClip::CreateSilent("Waterfall", 1);
  // The clip lasts one second, so looping keeps it from simply running out between the checks.
  audio->Loop(true);
  auto* check = box->AddComponent<CheckAudioInCam>();
  check->myAudio = audio;
  check->myRenderer = box->GetComponent<MeshRenderer>();
  // Moves the box, gives the check one frame to react and reports whether the loop is playing.
  // Each call starts from the state the last one left, so the order of the calls below is part of
  // the test.
  auto at = [&](Vector3 p) {
    box->transform()->SetPosition(p);
    h.Step();
    return audio->IsPlaying();
  };
  // Both points are taken once from the camera's present pose, six units ahead and six behind, and
  // stay right only while the camera keeps roughly still.
  const Vector3 inView = eye->Position() + eye->Forward() * 6,
                outOfView = eye->Position() - eye->Forward() * 6;

  g->lockControll = true;  // the pre-start wait
  EXPECT_FALSE(at(inView));
  g->lockControll = false;
  EXPECT_TRUE(at(inView));
  EXPECT_FALSE(at(outOfView));
  EXPECT_TRUE(at(inView));
  // The box is still in view afterwards, so the silence can only come from the run being over.
  g->OnGameOver(false, EGameOverReason::Falldown);
  EXPECT_FALSE(at(inView));
}
