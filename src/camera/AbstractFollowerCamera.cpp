/*
 * Decides when a camera follows its target and leaves the movement itself to FollowTarget. The
 * three update hooks all pass through FollowIfActive, which lets just the one matching
 * m_UpdateType act, so the other two do nothing.
 */
#include "camera/AbstractFollowerCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace Tolmar::ThirdPersonSystem::Cameras {

using namespace spire;

void AbstractFollowerCamera::Start() {
  if (m_AutoTargetPlayer) {
    // If no player is found, the target already in m_Target stays.
    if (GameObject* player = GameObject::FindWithTag(Tags::kPlayer)) SetTarget(player->transform());
  }
  // Comes after the tag search so that the body belongs to the target chosen there.
  if (Transform* target = m_Target.Get()) targetRigidbody = target->gameObject()->GetComponent<Rigidbody>();
}

void AbstractFollowerCamera::SetTarget(Transform* newTransform) { m_Target = newTransform; }

void AbstractFollowerCamera::FollowIfActive(UpdateType type) {
  if (m_UpdateType != type) return;
  Transform* target = m_Target.Get();
  // A missing or inactive target leaves the camera where it is.
  if (target && target->gameObject()->ActiveInHierarchy()) FollowTarget(Time::DeltaTime());
}

void AbstractFollowerCamera::FixedUpdate() { FollowIfActive(UpdateType::FixedUpdate); }
void AbstractFollowerCamera::LateUpdate() { FollowIfActive(UpdateType::LateUpdate); }
void AbstractFollowerCamera::ManualUpdate() { FollowIfActive(UpdateType::ManualUpdate); }

void AbstractFollowerCamera::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_Target", m_Target);
  v.Field("m_AutoTargetPlayer", m_AutoTargetPlayer);
  int type = static_cast<int>(m_UpdateType);
  v.Field("m_UpdateType", type);
  // The visitor may have changed the int copy, so it is written back to the enum.
  m_UpdateType = static_cast<UpdateType>(type);
}

void AbstractFollowerCamera::Register() {
  TypeRegistry::Register<AbstractFollowerCamera, Component>("AbstractFollowerCamera");
}

}  // namespace Tolmar::ThirdPersonSystem::Cameras
