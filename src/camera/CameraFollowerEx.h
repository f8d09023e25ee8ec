#pragma once
// A camera that follows one object and looks at another.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

// A generic smooth follower: takes one object's position and looks at another.
class CameraFollowerEx : public spire::Component {
 public:
  spire::Ref<spire::GameObject> cameraLookAt;
  spire::Ref<spire::GameObject> cameraPosition;
  spire::Vector3 offset;  // not used
  float smoothTime = 0.3f;
  spire::Vector3 velocity;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void LateUpdate() override;
};
