/*
 * Turns a floor piece's look at random and tells where a revived hero stands, using the piece's
 * own position when it has no revive point.
 */
#include "run/Floors.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

using namespace spire;

spire::Vector3 Floors::GetRevivePosition() const {
  return revivePoint ? revivePoint->Position() : transform()->Position();
}

void Floors::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("height", height);
  v.Field("matBuilding", matBuilding);
  v.Field("revivePoint", revivePoint);
}

void Floors::Start() {
  // Each piece shows its first child in one of four orientations.
  if (Transform* first = transform()->GetChild(0)) {
    // A draw of 2 turns the child by 180 degrees; the piece itself keeps its rotation.
    first->SetLocalRotation(Quaternion::Euler(0, 90.0f * Random::Range(0, 4), 0));
  }
}

void Floors::Register() { TypeRegistry::Register<Floors, Component>("Floors"); }
