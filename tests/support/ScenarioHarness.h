#pragma once
// A headless game world for scenario tests: load a scene, step frames or game seconds, find
// objects, and feed pointer gestures and keys at pixel positions as a player would.

#include "engine/core/Vector.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <memory>
#include <string>

namespace spire::testing {

class ScenarioHarness {
 public:
  // A world with every subsystem and type, an in-memory preferences store, seed 1 and the
  // default headless screen (1080 × 1920).
  explicit ScenarioHarness(int screenWidth = 1080, int screenHeight = 1920);
  ~ScenarioHarness();

  World& world() { return *world_; }
  bool LoadScene(const std::string& name);

  void Step(int frames = 1);        // frames of 1/60 s real time
  void StepSeconds(float seconds);  // frames until this much real time has passed
  // Steps until `done` holds or `maxSeconds` of real time pass; true when it held.
  bool StepUntil(const std::function<bool()>& done, float maxSeconds);

  GameObject* Find(const std::string& path) const;  // "Root/Child/Leaf" or a root name

  // Gestures: the pointer goes down, moves in `frames` even steps, and goes up.
  void Tap(Vector2 pixel);
  void Swipe(Vector2 from, Vector2 to, int frames = 6);
  void PointerDown(Vector2 pixel);
  void PointerMove(Vector2 pixel);
  void PointerUp(Vector2 pixel);
  void PressKey(KeyCode key);  // down for one frame, then up

 private:
  std::unique_ptr<World> world_;
};

}  // namespace spire::testing
