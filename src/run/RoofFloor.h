#pragma once
// The roof of the tower: touching it steers the hero towards the flag.

#include "engine/core/Component.h"

class RoofFloor : public spire::Component {
 public:
  spire::Ref<spire::GameObject> flag;  // the flag the hero walks to

  void OnCollisionEnter(const spire::Collision& collision) override;
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
  // Sideways share of the walk towards the flag, from the flag's offset in the ground plane.
  static float SteeringRatio(float dx, float dz);
};
