#pragma once
// A light that wanders slightly around the place it started from (a flickering fire).

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/Light.h"

class LightPulsation : public spire::Component {
 public:
  spire::Ref<spire::Light> fireLight;  // the own light, taken on the first frame
  float pulseGain = 0.1f;              // radius of the wander, world units
  float intensity = 0;                 // the light's intensity on the first frame
  spire::Vector3 pos;                  // the position on the first frame

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;
  void Update() override;
};
