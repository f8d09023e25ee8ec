/*
 * Stores local position, rotation and scale, and derives the world matrix and rotation from them
 * on demand. Setters convert world input through the parent, write the local fields and end in
 * MarkDirty, which flags the subtree; Position, Rotation and the matrix getter go through
 * UpdateWorld, which refreshes the ancestors first. The caching rests on one invariant: nothing
 * below a dirty transform is clean. Parent and child hold plain pointers to each other, so both
 * sides of a link must change together.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace spire {
namespace {
std::uint64_t gTrackedMoves = 0;
std::uint64_t gTrackedReparents = 0;
}  // namespace

std::uint64_t Transform::TrackedMoves() { return gTrackedMoves; }
std::uint64_t Transform::TrackedReparents() { return gTrackedReparents; }

// Children are not deleted with their parent: they become roots and keep their local values.
Transform::~Transform() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  for (Transform* child : children_) child->parent_ = nullptr;
}

void Transform::MarkDirty() {
  // Counted before the early return: a tracked transform that nobody has read since its last
  // change still reports this one.
  if (movesTracked_) ++gTrackedMoves;
  // A dirty transform has dirty descendants, and those that asked for notices are queued
  // already: computing any of them would have cleaned this one.
  if (dirty_) return;
  dirty_ = true;
  // Grows once per batch of changes between two reads, not once per setter: SetLocalPosition
  // followed by SetLocalScale on a clean transform adds 1. Compare stamps for equality.
  ++changeStamp_;
  // Without a game object there is no world to queue in. queuedChange_ stays set until the world
  // hands its list over, so a transform has one entry at a time.
  if (notifyOnChange_ && !queuedChange_ && gameObject()) {
    queuedChange_ = true;
    gameObject()->GetWorld()->QueueChangedTransform(this);
  }
  for (Transform* child : children_) child->MarkDirty();
}

// The recursion climbs to the nearest clean ancestor and computes downwards from there. The cached
// fields are mutable so that const getters can refresh them.
void Transform::UpdateWorld() const {
  if (!dirty_) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    parent_->UpdateWorld();
    // The parent's matrix goes on the left, so local values apply first. An unrotated parent at x
    // 10 with scale 2 puts a child at local x 1 at 10 + 2 * 1 = 12.
    localToWorld_ = parent_->localToWorld_ * local;
    // Carried beside the matrix rather than extracted from it, so scale cannot distort it.
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::SetNotifyOnChange(bool on) {
  notifyOnChange_ = on;
  UpdateWorld();  // a clean transform queues itself on its next change
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
  // Normalizing on each write keeps rounding errors from building up over repeated Rotate calls.
  localRotation_ = q.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
  localPosition_ = p;
  localRotation_ = q.Normalized();
  MarkDirty();
}

Vector3 Transform::Position() const {
  UpdateWorld();
  return localToWorld_.GetPosition();
}

// Inverts the example in UpdateWorld: world x 12 under that parent is stored as (12 - 10) / 2 = 1.
void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
  // World rotation is parent * local, so the local part is the inverse of the parent's rotation
  // times q.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  if (parent_) {
    SetLocalPositionAndRotation(parent_->InverseTransformPoint(p),
                                Quaternion::Inverse(parent_->Rotation()) * q);
  } else {
    SetLocalPositionAndRotation(p, q);
  }
}

Vector3 Transform::LossyScale() const {
  // Multiplied per axis up to the root and not cached. Rotation between levels is ignored, so
  // below an unevenly scaled parent a rotated child gets an approximation.
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  return LocalToWorldMatrix().Inverse().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  return LocalToWorldMatrix().Inverse().MultiplyVector(v);
}

void Transform::Translate(Vector3 delta, Space space) {
  // A Self delta is rotated but not scaled: a delta of length 1 moves the object one world unit
  // whatever its scale.
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * Rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
  else
    SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // The offset from the pivot is turned and added back. With the pivot at the origin, 180 degrees
  // about y takes (1, 0, 0) to (-1, 0, 0).
  SetPositionAndRotation(point + q * (Position() - point), q * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 d = target - Position();
  // A target at the object's own position gives no direction, so the rotation is left alone.
  if (d.SqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf also accepts the transform itself. A cycle would make the walks up the tree endless.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: {} cannot become a child of its own descendant {}", Name(), parent->Name());
    return;
  }
  // Read before the link changes; afterwards these would be computed against the new parent.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  bool wasActive = gameObject()->ActiveInHierarchy();

  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (tracked_) ++gTrackedReparents;

  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = (Quaternion::Inverse(parent_->Rotation()) * worldRot).Normalized();
      Vector3 ps = parent_->LossyScale();
      // World scale 6 under a parent scale of 2 becomes 3. An axis the parent flattens to 0 cannot
      // be restored, so it gets 0 instead of a division by zero.
      localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                     ps.z != 0 ? worldScale.z / ps.z : 0};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  dirty_ = false;  // force the notices of the whole subtree
  MarkDirty();
  // Comes last, so that activation handlers see the finished links and pose.
  gameObject()->GetWorld()->OnActiveChanged(gameObject(), wasActive);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the index counts places among the other siblings. In A, B, C,
  // moving A to 2 gives B, C, A; SetAsLastSibling passes 3, which is clamped to 2.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  if (tracked_) ++gTrackedReparents;
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->ChildCount());
}

void Transform::DetachChildren() {
  // SetParent removes each child from children_, so the loop needs a copy.
  auto copy = children_;
  for (Transform* child : copy) child->SetParent(nullptr, true);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// Takes the first child that matches each name and does not backtrack: if two children are called
// A and only the second has a B, "A/B" gives null. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->Name() == name) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return const_cast<Transform*>(current);
}

std::string Transform::Path() const {
  std::string path = Name();
  for (const Transform* t = parent_; t; t = t->parent_) path.insert(0, t->Name() + "/");
  return path;
}

}  // namespace spire
