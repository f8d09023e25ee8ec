#pragma once
// The ocean's trigger.

#include "engine/core/Component.h"

// On the ocean: the hero touching the water sinks through the tower and the run ends.
class FailArea_Ocean : public spire::Component {
 public:
  float rangeCheck = 10;  // radius of the collider sweep done at contact

  void OnTriggerEnter(spire::Collider* other) override;
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};
