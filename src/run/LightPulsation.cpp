/*
 * Makes a light tremble by pulling it every frame a little way toward a new random point around
 * its starting place.
 */
#include "run/LightPulsation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

using namespace spire;

namespace {
constexpr float kFollowFactor = 0.01f;  // share of the way to the wander target moved per frame
}

void LightPulsation::Start() {
  fireLight = gameObject()->GetComponent<Light>();
  if (Light* light = fireLight.Get()) intensity = light->intensity;
  // A world position, so the light keeps drifting back here even if its parent moves away.
  pos = transform()->Position();
}

void LightPulsation::Update() {
  Vector3 target = pos + Random::OnUnitSphere() * pulseGain;
  // The step is per frame, not per second. From the centre with a gain of 0.1, the first one is
  // 0.001 long.
  transform()->SetPosition(Vector3::Lerp(transform()->Position(), target, kFollowFactor));
}

void LightPulsation::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("pulseGain", pulseGain);
}

void LightPulsation::Register() { TypeRegistry::Register<LightPulsation, Component>("LightPulsation"); }
