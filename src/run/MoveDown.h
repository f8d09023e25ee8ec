#pragma once
// The sinking that hazards give the hero.

#include "engine/core/Component.h"

// Added to the hero by hazards: moves it down until height 0, then ends the run.
class MoveDown : public spire::Component {
 public:
  float speedMove = 10;  // units per second
  bool stopMove = false;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Update() override;
};

// Gives a knocked-off or drowning hero the falling look, freezes its body and lets it sink.
void KnockOffHero(spire::GameObject* hero);
