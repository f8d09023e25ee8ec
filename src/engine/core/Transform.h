#pragma once
// Position, rotation and scale of a scene object, and its place in the object tree.
// World values are cached and recomputed lazily after a change up the tree.

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"

#include <string_view>
#include <vector>

namespace spire {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // Local pose, relative to the parent.
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 euler) { SetLocalRotation(Quaternion::Euler(euler)); }
  void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

  // World pose.
  Vector3 Position() const;
  void SetPosition(Vector3 p);
  Quaternion Rotation() const;
  void SetRotation(Quaternion q);
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 euler) { SetRotation(Quaternion::Euler(euler)); }
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }
  void SetUp(Vector3 up) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), up)); }

  const Matrix4x4& LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }  // ignores scale
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const;

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 euler, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 target, Vector3 up = Vector3::Up());
  void LookAt(const Transform& target, Vector3 up = Vector3::Up()) { LookAt(target.Position(), up); }

  // Tree.
  Transform* Parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, else the local pose is.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root();
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // null when out of range
  const std::vector<Transform*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  // Descendant by "A/B/C" path of child names (inactive ones included), or null.
  Transform* Find(std::string_view path) const;
  // Slash-separated names from the root to this object.
  std::string Path() const;

  // Incremented whenever the world pose of this transform changes.
  std::uint32_t ChangeStamp() const { return changeStamp_; }
  // When set, every world-pose change queues this transform in the world's changed list
  // (physics uses it to move colliders only when something moved).
  void SetNotifyOnChange(bool on);
  void ClearQueuedChange() { queuedChange_ = false; }
  // Tracked transforms (the interface marks its elements) count their changes in two
  // process-wide counters, so that a consumer can tell a still tree from a changed one without
  // walking it: TrackedMoves grows when a tracked transform's world pose may have changed,
  // TrackedReparents when one is re-parented or moved among its siblings. Only the transforms
  // marked with SetMovesTracked (what the pointer's hit test reads) count in TrackedMoves.
  void SetTracked(bool on) { tracked_ = on; }
  void SetMovesTracked(bool on) { movesTracked_ = on; }
  bool AreMovesTracked() const { return movesTracked_; }
  static std::uint64_t TrackedMoves();
  static std::uint64_t TrackedReparents();

 private:
  void MarkDirty();
  void UpdateWorld() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable bool dirty_ = true;
  mutable Matrix4x4 localToWorld_;
  mutable Quaternion worldRotation_;
  std::uint32_t changeStamp_ = 0;
  bool notifyOnChange_ = false;
  bool queuedChange_ = false;
  bool tracked_ = false;
  bool movesTracked_ = false;

  friend class GameObject;
  friend class World;
};

}  // namespace spire
