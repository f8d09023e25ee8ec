/*
 * Plays sounds through the engine's audio classes and checks them against the events and live
 * voices a recording backend reports, so most cases need no device. The shared fixture builds a
 * new world for each test, and time moves only when a test asks for frames, which makes the end of
 * a clip predictable. Two tests work without the fixture: one parses clip bytes, the other drives
 * the mixer backend directly, where playback does not depend on world frames.
 */
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace spire;

namespace {

class AudioWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs again before each fixture test, so registration has to tolerate being repeated.
    RegisterEngineTypes();
    recorder_ = &Audio::UseRecorder();
    world_ = std::make_unique<World>();
    world_->MakeCurrent();
    world_->AddSubsystem<AudioSubsystem>(false);
    clip_ = AudioClip::CreateSilent("Beep", 0.5f);
  }
  // The music pause is set through a static call and not through the world, so it is lifted here
  // to keep a test that ends early from leaving it on for the next.
  void TearDown() override {
    world_.reset();
    Audio::SetMusicPaused(false);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Frame(0.1f);
  }
  // The object is inactive while the component is added and its fields are set, so waking sees the
  // final clip and playOnAwake. With playOnAwake true the source is already playing on return.
  AudioSource* AddSource(const char* name, bool loop, bool playOnAwake = false) {
    GameObject* go = world_->CreateGameObject(name);
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = clip_;
    s->Loop(loop);
    s->playOnAwake = playOnAwake;
    go->SetActive(true);
    return s;
  }

  // Borrowed from Audio and fetched anew in SetUp; the fixture does not delete it.
  RecordingAudioBackend* recorder_ = nullptr;
  std::unique_ptr<World> world_;
  std::shared_ptr<AudioClip> clip_;
};

TEST_F(AudioWorld, OneShotAtAPointIsRecordedAndEndsWithItsClip) {
  AudioSource::PlayClipAtPoint(clip_, {1, 2, 3}, 0.7f);
  ASSERT_EQ(recorder_->Events().size(), 1u);
  const AudioEvent& e = recorder_->Events()[0];
  EXPECT_EQ(e.kind, AudioEventKind::Play);
  EXPECT_EQ(e.clip, "Beep");
  EXPECT_FLOAT_EQ(e.volume, 0.7f);
  EXPECT_FALSE(e.loop);
  EXPECT_EQ(e.position, Vector3(1, 2, 3));
  EXPECT_EQ(recorder_->PlayingCount(), 1);
  Frames(4);  // 0.4 s
  EXPECT_EQ(recorder_->PlayingCount(), 1);
  // Goes from 0.4 s to 0.6 s, past the 0.5 s clip end, so rounding in the summed 0.1f steps cannot
  // decide the result.
  Frames(2);
  EXPECT_EQ(recorder_->PlayingCount(), 0);
  AudioSource::PlayClipAtPoint(nullptr, {}, 1);  // no clip: nothing
  EXPECT_EQ(recorder_->PlayCount(""), 1);
}

TEST_F(AudioWorld, LoopingSourcePlaysUntilStopped) {
  AudioSource* once = AddSource("Once", false);
  AudioSource* loop = AddSource("Loop", true);
  once->Play();
  loop->Play();
  EXPECT_TRUE(once->IsPlaying());
  EXPECT_TRUE(loop->IsPlaying());
  Frames(20);  // 2 s: four times the clip
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_TRUE(loop->IsPlaying());
  loop->Stop();
  EXPECT_FALSE(loop->IsPlaying());
  auto stops = recorder_->EventsOf(AudioEventKind::Stop);
  ASSERT_EQ(stops.size(), 1u);  // the finished clip just ended; the loop was stopped
  EXPECT_TRUE(stops[0].loop);
  auto plays = recorder_->EventsOf(AudioEventKind::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].source, "Once");
  EXPECT_FALSE(plays[0].loop);
  EXPECT_TRUE(plays[1].loop);
}

TEST_F(AudioWorld, VolumeAppliesToWhatIsPlayingAndMuteSilences) {
  AudioSource* s = AddSource("Music", true);
  s->Volume(0.5f);
  s->Play();
  EXPECT_FLOAT_EQ(recorder_->EventsOf(AudioEventKind::Play)[0].volume, 0.5f);
  s->Volume(0);  // "paused" music keeps running silently
  EXPECT_TRUE(s->IsPlaying());
  s->Volume(1.5f);
  EXPECT_FLOAT_EQ(s->Volume(), 1);
  auto changes = recorder_->EventsOf(AudioEventKind::Volume);
  // The 0.5 set before Play travels in the Play event; only the two changes made while playing
  // count here, with 1.5 held at 1.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_FLOAT_EQ(changes[0].volume, 0);
  EXPECT_FLOAT_EQ(changes[1].volume, 1);
  s->mute = true;
  s->Play();  // restarts from the beginning
  EXPECT_FLOAT_EQ(recorder_->EventsOf(AudioEventKind::Play).back().volume, 0);
  // Nothing here calls Stop: the second Play ended the voice that was still looping.
  EXPECT_EQ(recorder_->EventsOf(AudioEventKind::Stop).size(), 1u);
}

TEST_F(AudioWorld, OneShotsOfASourceDoNotTouchItsMainClipButStopWithIt) {
  AudioSource* s = AddSource("Effects", false);
  s->PlayOneShot(clip_, 0.5f);
  s->PlayOneShot(clip_);
  // IsPlaying answers for the main clip only, so two live one-shots leave it false.
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(recorder_->PlayingCount(), 2);
  EXPECT_FLOAT_EQ(recorder_->EventsOf(AudioEventKind::Play)[0].volume, 0.5f);
  s->Stop();
  EXPECT_EQ(recorder_->PlayingCount(), 0);
}

TEST_F(AudioWorld, PlayOnAwakeAndDisablingFollowTheObject) {
  AudioSource* s = AddSource("Ambience", true, true);
  EXPECT_TRUE(s->IsPlaying());
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  s->gameObject()->SetActive(true);
  EXPECT_FALSE(s->IsPlaying());  // plays on awake once, not on every enable
  // Gives the destruction below a live voice to end; otherwise the count would already be 0.
  s->Play();
  world_->DestroyImmediate(s->gameObject());
  EXPECT_EQ(recorder_->PlayingCount(), 0);
}

TEST_F(AudioWorld, PauseAndFocusLossPauseOnlyWhatTheyShould) {
  AudioSource* music = AddSource("Music", true);
  music->music = true;
  AudioSource* effect = AddSource("Wind", true);
  music->Play();
  effect->Play();
  Audio::SetMusicPaused(true);
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_TRUE(effect->IsPlaying());
  Audio::SetMusicPaused(false);
  EXPECT_TRUE(music->IsPlaying());
  effect->Pause();
  EXPECT_FALSE(effect->IsPlaying());
  effect->UnPause();
  EXPECT_TRUE(effect->IsPlaying());
  // One from the music switch and one from effect->Pause(); a third would mean the switch also
  // reached the effect.
  EXPECT_EQ(recorder_->EventsOf(AudioEventKind::Pause).size(), 2u);
  EXPECT_EQ(recorder_->EventsOf(AudioEventKind::Resume).size(), 2u);
}

TEST(AudioClip, WavLengthIsReadAndOtherBytesAreRefused) {
  auto silent = AudioClip::CreateSilent("Half", 0.25f);
  auto wav = AudioClip::FromBytes(silent->Bytes(), "Copy");
  ASSERT_NE(wav, nullptr);
  // 0.25 s at 22050 Hz is 5512.5 frames, and a whole count such as 5512 gives about 0.24998 s,
  // hence the tolerance.
  EXPECT_NEAR(wav->Length(), 0.25f, 1e-3f);
  EXPECT_EQ(wav->Channels(), 1);
  EXPECT_EQ(wav->Frequency(), 22050);
  LogCapture log;
  EXPECT_EQ(AudioClip::FromBytes("not a sound at all", "Noise"), nullptr);
  // In the usual WAV layout 20 bytes end just before the format values, so there is no rate or
  // length to read.
  EXPECT_EQ(AudioClip::FromBytes(silent->Bytes().substr(0, 20), "Cut"), nullptr);
  EXPECT_TRUE(log.Contains("audio clip Noise: not a WAV or OGG sound"));
  EXPECT_EQ(Resources::Load<AudioClip>("Audio/NoSuchClip"), nullptr);
}

// The device path, with SDL's dummy driver so that nothing is heard and no hardware is needed.
TEST(MixerAudioBackend, PlaysStopsAndPausesOnTheDevice) {
  // Must come before Open, because SDL reads the variable when it picks its audio driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto device = MixerAudioBackend::Open();
  if (!device) GTEST_SKIP() << "SDL_mixer cannot open even the dummy driver";
  // Long enough not to run out by itself while the checks below run.
  auto clip = AudioClip::CreateSilent("Tone", 2.0f);
  PlayRequest r;
  r.clip = clip;
  r.music = true;
  VoiceId v = device->Play(r);
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(device->IsPlaying(v));
  device->SetMusicPaused(true);
  EXPECT_FALSE(device->IsPlaying(v));
  device->SetMusicPaused(false);
  EXPECT_TRUE(device->IsPlaying(v));
  // The same request played twice must give separate voices, so stopping the first leaves the
  // second running.
  VoiceId other = device->Play(r);
  EXPECT_NE(other, v);
  device->Stop(v);
  EXPECT_FALSE(device->IsPlaying(v));
  EXPECT_TRUE(device->IsPlaying(other));
  LogCapture log;
  r.clip = AudioClip::CreateSilent("Empty", 0);
  device->Play(r);  // may or may not decode; must not crash
  // The voice in other was never stopped, so this also covers closing the device with a sound
  // still on it.
  device.reset();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
