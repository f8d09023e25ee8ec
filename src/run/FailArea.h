#pragma once
// The triggers that end a run from below: the fall trigger that follows the hero up the tower a
// fixed distance under its holds, the ocean's trigger, and the sinking that hazards give the hero.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

// The fall trigger: touching it ends the run with Falldown.
class FailArea : public spire::Component {
 public:
  float distance = 5;           // how far below the hero's hold the trigger is placed
  spire::Vector3 initPosition;  // where ResetPoint puts it back

  void UpdateHeight(spire::Vector3 heroPosition);  // world y = max(hero y - distance, 0)
  void ResetPoint();
  void OnTriggerEnter(spire::Collider* other) override;
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
};

// On the ocean: the hero touching the water sinks through the tower and the run ends.
class FailArea_Ocean : public spire::Component {
 public:
  float rangeCheck = 10;  // radius of the collider sweep done at contact

  void OnTriggerEnter(spire::Collider* other) override;
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};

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
