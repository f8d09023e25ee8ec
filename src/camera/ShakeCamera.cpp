/*
 * Shakes the view by shifting the camera's viewport rectangle at a limited rate while a timer runs
 * down. When time is up, the shift is removed and the timers are rearmed for the next shake.
 */
#include "camera/ShakeCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace Brenvik::Core {

void ShakeCamera::Start() {
  selfCamers = GetComponent<spire::Camera>();
  changeRect = {0, 0, 1, 1};
  ResetShake();
}

void ShakeCamera::ResetShake() {
  fps = shakeFps;
  shakeTime = setShakeTime;
  // Starting above 1/45 s, about 0.022, makes the first update of a shake at the default rate
  // jitter at once.
  frameTime = 0.03f;
  shakeDelta = 0.005f;
}

void ShakeCamera::Update() {
  if (!isShake || shakeTime <= 0) return;
  float dt = spire::Time::DeltaTime();
  shakeTime -= dt;
  if (shakeTime <= 0) {
    changeRect.x = 0;
    changeRect.y = 0;
    if (selfCamers) selfCamers->SetRect(changeRect);
    isShake = false;
    ResetShake();
    return;
  }
  frameTime += dt;
  if (frameTime > 1.0f / fps) {
    frameTime = 0;
    // With shakeLv 3, a random value of 0.5 gives 0.005 * (1.5 - 1) = 0.0025 of shift.
    changeRect.x = shakeDelta * (shakeLv * spire::Random::Value() - 1);
    changeRect.y = shakeDelta * (shakeLv * spire::Random::Value() - 1);
    if (selfCamers) selfCamers->SetRect(changeRect);
  }
}

void ShakeCamera::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("isShake", isShake);
  v.Field("shakeLv", shakeLv);
  v.Field("setShakeTime", setShakeTime);
  v.Field("shakeFps", shakeFps);
}

void ShakeCamera::Register() { spire::TypeRegistry::Register<ShakeCamera, spire::Component>("ShakeCamera"); }

}  // namespace Brenvik::Core
