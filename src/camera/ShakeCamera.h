#pragma once
// Jitters a camera's viewport for a short time (set isShake to start).

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"

namespace Brenvik::Core {

class ShakeCamera : public spire::Component {
 public:
  bool isShake = false;
  float shakeLv = 3;
  float setShakeTime = 0.2f;  // seconds a shake lasts
  float shakeFps = 45;        // jitters per second
  float fps = 45;
  float shakeTime = 0.2f;
  float frameTime = 0.03f;
  float shakeDelta = 0.005f;
  spire::Ref<spire::Camera> selfCamers;
  spire::Rect changeRect{0, 0, 1, 1};

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  void ResetShake();
};

}  // namespace Brenvik::Core
