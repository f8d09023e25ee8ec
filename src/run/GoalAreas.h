#pragma once
// The pieces that finish a climb: the roof steers the hero towards the flag, the flag's trigger
// wins the run. Ground only listens.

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

class WinArea : public spire::Component {
 public:
  void OnTriggerEnter(spire::Collider* other) override;
  static void Register();
};

class Ground : public spire::Component {
 public:
  void OnCollisionEnter(const spire::Collision& collision) override;
  static void Register();
};
