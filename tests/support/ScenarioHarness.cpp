/*
 * Drives a headless world frame by frame for tests. The constructor prepares the global state and
 * creates the world; all stepping then goes through Step, which advances it by a fixed frame time.
 * Gestures and keys inject input and step between changes, so the game meets each state in a frame
 * of its own.
 */
#include "ScenarioHarness.h"

#include "app/GameSetup.h"
#include "app/HeadlessHost.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

namespace spire::testing {

ScenarioHarness::ScenarioHarness(int screenWidth, int screenHeight) {
  // Preferences, random seed and screen size are set before the world is created, so whatever
  // reads them during creation gets the test's values.
  PlayerPrefs::OpenInMemory();
  Random::InitState(1);
  Screen::SetSize(screenWidth, screenHeight);
  EngineOptions options;
  options.headless = true;
  world_ = CreateGameWorld(options);
}

ScenarioHarness::~ScenarioHarness() = default;

bool ScenarioHarness::LoadScene(const std::string& name) { return world_->Scenes().LoadSceneNow(name); }

void ScenarioHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_->Frame(kHeadlessFrameSeconds);
}

void ScenarioHarness::StepSeconds(float seconds) {
  // Adding 0.5 rounds to the nearest frame: 0.1 s at 1/60 s gives 6 even if the division lands
  // slightly below.
  Step(static_cast<int>(seconds / kHeadlessFrameSeconds + 0.5f));
}

bool ScenarioHarness::StepUntil(const std::function<bool()>& done, float maxSeconds) {
  int frames = static_cast<int>(maxSeconds / kHeadlessFrameSeconds + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Step();
  }
  // Checks once more after the last frame, so a condition met by that frame still counts.
  return done();
}

GameObject* ScenarioHarness::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (GameObject* root : world_->RootObjects()) {
    if (root->Name() != rootName) continue;
    if (slash == std::string::npos) return root;
    // A root that lacks the rest of the path does not end the search; another root of the same
    // name may have it.
    if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

void ScenarioHarness::PointerDown(Vector2 pixel) {
  Input::InjectPointer(pixel, true);
  Input::InjectTouch(0, pixel, TouchPhase::Began);
}

void ScenarioHarness::PointerMove(Vector2 pixel) {
  Input::InjectPointerMove(pixel);
  Input::InjectTouch(0, pixel, TouchPhase::Moved);
}

void ScenarioHarness::PointerUp(Vector2 pixel) {
  Input::InjectPointer(pixel, false);
  Input::InjectTouch(0, pixel, TouchPhase::Ended);
}

void ScenarioHarness::Tap(Vector2 pixel) {
  PointerDown(pixel);
  Step();
  PointerUp(pixel);
  Step();
}

void ScenarioHarness::Swipe(Vector2 from, Vector2 to, int frames) {
  PointerDown(from);
  Step();
  for (int i = 1; i <= frames; ++i) {
    // i runs from 1 to frames, so the last move lands on `to`: with 4 frames the fractions are
    // 0.25, 0.5, 0.75 and 1.
    PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / frames));
    Step();
  }
  PointerUp(to);
  Step();
}

void ScenarioHarness::PressKey(KeyCode key) {
  Input::InjectKey(key, true);
  Step();
  Input::InjectKey(key, false);
  Step();
}

}  // namespace spire::testing
