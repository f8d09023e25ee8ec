#pragma once
// Pointer tilt: the element leans towards the pointer, up to range degrees (x: around the
// vertical axis at the screen's side edges, y: around the horizontal axis at the top and
// bottom), easing in at a rate of 5 per second.

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace Brenvik::Core {

class UIShake : public spire::Component {
 public:
  spire::Vector2 range{5, 3};  // degrees
  spire::Quaternion mStart;
  spire::Vector2 mRot;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Brenvik::Core
