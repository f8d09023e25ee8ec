#pragma once
// Base of the character camera rig: a component that follows a target transform (the hero).
// It finds the object tagged "Player" on its first frame when m_AutoTargetPlayer is set, and
// calls FollowTarget in the tick its update type names: the physics tick, the late frame tick,
// or only when ManualUpdate is called. Nothing follows while the target's object is inactive.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace spire {
class Rigidbody;
}

namespace Tolmar::ThirdPersonSystem::Cameras {

class AbstractFollowerCamera : public spire::Component {
 public:
  enum class UpdateType : int { FixedUpdate = 0, LateUpdate = 1, ManualUpdate = 2 };

  // ---- template settings
  spire::Ref<spire::Transform> m_Target;  // the transform followed
  bool m_AutoTargetPlayer = true;         // take the "Player" object on the first frame
  UpdateType m_UpdateType = UpdateType::FixedUpdate;

  // ---- runtime
  spire::Ref<spire::Rigidbody> targetRigidbody;  // the target's physics body, if any

  spire::Transform* Target() const { return m_Target.Get(); }
  virtual void SetTarget(spire::Transform* newTransform);
  // Follows now; for the ManualUpdate type.
  void ManualUpdate();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  // Moves the rig toward the target over `deltaTime` seconds.
  virtual void FollowTarget(float deltaTime) = 0;

 private:
  void FollowIfActive(UpdateType type);
};

}  // namespace Tolmar::ThirdPersonSystem::Cameras
