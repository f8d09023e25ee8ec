#pragma once
// The run's moments on screen: the sea warning (a blue edge that closes in and a warning sound
// while the water is within `warnDistance` of the hero during a live run), the white flash and
// camera shake of a knock-off, and the splash where the hero meets the water. One per game
// scene; the hooks below find it and do nothing without it.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

#include <string>

class RunMoments : public spire::Component {
 public:
  float warnDistance = 4;                // units between the hero's feet and the water
  std::string warnSound = "SeaWarning";  // clip name for the sound facade
  float warnRepeat = 2.5f;               // seconds before the sound may play again
  spire::Color warnColor{0.1f, 0.45f, 0.95f, 1};
  float flashSeconds = 0.25f;

  // 0 when the sea is far or the run not live, up to 1 when the water reaches the hero.
  float SeaDanger() const { return danger_; }

  static RunMoments* Find();
  // A knock-off: flash, shake the main camera.
  static void KnockOffMoment();
  // The hero meets the sea at `position`: the splash and bubbles effect at the water line.
  static void SplashMoment(spire::Vector3 position);

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float danger_ = 0;
  float flash_ = 0;
  float lastWarn_ = -1e9f;
  bool warned_ = false;
};
