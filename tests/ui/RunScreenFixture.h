#pragma once
// A built run on the real "Game" scene for the tests of its screens, with a recording audio
// backend and buttons pressed by the name of their object, as a player taps them.

#include "ScenarioHarness.h"

#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "run/GameManager.h"

#include <gtest/gtest.h>

#include <string>

class RunScreens : public ::testing::Test {
 protected:
  RunScreens() { recorder = &spire::Audio::UseRecorder(); }

  GameManager* gm() { return GameManager::Find(); }
  GameData& data() { return GameData::Instance(); }

  void Build(int level, EGameMode mode = EGameMode::Levels) {
    GameManager::RequestRun(mode, level);
    ASSERT_TRUE(h.LoadScene("Game"));
    ASSERT_TRUE(h.StepUntil([&] { return gm() && gm()->myHeroNow && !gm()->IsBuilding(); }, 30));
    // The building cover plays its way out before the pre-start screen takes touches.
    ASSERT_TRUE(h.StepUntil([&] { return !Shown("UILoadLevel"); }, 3));
  }
  // Built and started: the heads-up display is up (the hero walks in).
  void BuildAndStart(int level, EGameMode mode = EGameMode::Levels) {
    Build(level, mode);
    gm()->StartGame();
    h.Step(1);
  }

  // The active object of that name under the screens, or null.
  spire::GameObject* Shown(const std::string& name) {
    for (spire::RectTransform* rect : h.world().FindObjectsOfType<spire::RectTransform>())
      if (rect->gameObject()->Name() == name && rect->gameObject()->ActiveInHierarchy())
        return rect->gameObject();
    return nullptr;
  }
  spire::Vector2 CentreOf(spire::GameObject* o) {
    auto* rect = o->GetComponent<spire::RectTransform>();
    return rect->LocalToScreenPoint(rect->GetRect().Center());
  }
  void Press(const std::string& name) {
    spire::GameObject* button = Shown(name);
    ASSERT_NE(button, nullptr) << name << " is not on screen";
    h.Tap(CentreOf(button));
  }

  spire::testing::ScenarioHarness h;
  spire::RecordingAudioBackend* recorder = nullptr;
};
