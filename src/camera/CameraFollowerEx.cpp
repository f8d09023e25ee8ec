/*
 * Eases its object toward one object's position and turns it to face another, once per late frame.
 * Either reference may be empty, and only its half is skipped.
 */
#include "camera/CameraFollowerEx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <limits>

using namespace spire;

void CameraFollowerEx::LateUpdate() {
  if (cameraPosition) {
    transform()->SetPosition(
        Vector3::SmoothDamp(transform()->Position(), cameraPosition->transform()->Position(), velocity,
                            smoothTime, std::numeric_limits<float>::infinity(), Time::DeltaTime()));
  }
  // Aiming comes after the move, so the direction is taken from the new position.
  if (cameraLookAt) transform()->LookAt(cameraLookAt->transform()->Position(), Vector3::Up());
}

void CameraFollowerEx::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("cameraLookAt", cameraLookAt);
  v.Field("cameraPosition", cameraPosition);
  v.Field("smoothTime", smoothTime);
}

void CameraFollowerEx::Register() { TypeRegistry::Register<CameraFollowerEx, Component>("CameraFollowerEx"); }
