#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle, called by the world on the main thread:
//   Awake      once, when the object is first active in the hierarchy (at creation, or at its
//              first activation if created inactive); the other components of the object, and
//              of a whole template copy, exist and have their field values.
//   OnEnable   whenever the component becomes active and enabled; right after Awake.
//   Start      once, before the first physics or frame tick of the component.
//   FixedUpdate / Update / LateUpdate   the physics, frame and late frame ticks.
//   OnDisable  when it stops being active and enabled (also before destruction).
//   OnDestroy  once, when it is destroyed, if Awake ran.
// Inactive objects and disabled components get no ticks. Components tick in creation order.
// Timed sequences stop when the object is deactivated or destroyed, not when only the
// component is disabled.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace spire {

class GameObject;
class Transform;
class World;
class FieldVisitor;
struct TypeInfo;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  World* GetWorld() const;
  const std::string& Name() const;                                       // the object's name
  const TypeInfo* Type() const { return type_ ? type_ : LookUpType(); }  // null for unregistered types
  const std::string& TypeName() const;
  bool IsDestroyPending() const { return destroyPending_; }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  bool CompareTag(const std::string& tag) const;

  // Starts a sequence owned by this component; refused (logged) on an inactive object.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle) { handle.Stop(); }
  void StopAllSequences();
  // Calls `fn` after `seconds` of game time (or unscaled time), unless this component is
  // destroyed first.
  void InvokeLater(float seconds, std::function<void()> fn, bool realtime = false);
  void CancelInvokes();

  // Field values, for loading, copying and debugging: derived types visit their base first.
  virtual void VisitFields(FieldVisitor& visitor);

  // Physics contacts (delivered to every component of both objects).
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // Animator callbacks. A component that returns true from HandlesAnimatorMove receives
  // OnAnimatorMove instead of the animator moving the object by its root motion.
  virtual bool HandlesAnimatorMove() const { return false; }
  virtual void OnAnimatorMove() {}
  virtual void OnAnimatorIK(int /*layerIndex*/) {}

  // The physics, frame and late ticks, called by the world. They are public here so that the
  // type registry can tell at compile time which types override them (overrides stay
  // protected): only those are in the world's tick lists.
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  const TypeInfo* LookUpType() const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyPending_ = false;
  std::uint8_t ticks_ = 0xFF;        // kTick* bits: the tick lists it joins; unknown until added
  int tickSlots_[3] = {-1, -1, -1};  // slots in the world's physics, frame and late tick lists
  mutable const TypeInfo* type_ = nullptr;
  mutable std::uint64_t typeGeneration_ = ~std::uint64_t{0};  // registry generation of the last look-up
};

// `c` as a T, or null: a test on the registered type ids when both types are registered, the
// language's cast otherwise (remembered for the last unregistered type asked about).
template <class T>
T* ComponentAs(Component* c);

}  // namespace spire
