#pragma once
// The fall trigger that follows the hero up the tower a fixed distance under its holds.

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
