#pragma once
// Small components of the tower and hero templates: switching an object off from an animation
// event, keeping a world rotation or an offset to another object, and linking a hold to the
// object that animates when the hero takes it.

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

// Deactivates its own object when asked (animation events, completion callbacks).
class DisableMe : public spire::Component {
 public:
  void DisableAuto();
  static void Register();
};

// Deactivates its own object from an animation event.
class HideMe : public spire::Component {
 public:
  void HideMeInAnimation();
  static void Register();
};

// Holds the world rotation the object had on its first frame, whatever its parent does.
class FixedRotation : public spire::Component {
 public:
  spire::Quaternion offset;  // world rotation to hold; taken on the first frame

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;
  void FixedUpdate() override;
};

// Follows `target` at the offset it had on creation, every physics step.
class RelativePosition : public spire::Component {
 public:
  spire::Ref<spire::Transform> target;  // object to follow
  spire::Vector3 offset;                // own position minus the target's; set on creation

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

// On a hold: the object that animates when the hero is placed on this hold (its tween
// animation plays forward; on a "Turn" hold its animator trigger "TriPlay" is set instead).
class MyParent : public spire::Component {
 public:
  static constexpr const char* kTurnTrigger = "TriPlay";

  spire::Ref<spire::GameObject> myParent;

  // What the climbing positioning calls for a hold that carries this component.
  void PlayOnLedge();  // plays the tween animation of myParent forward
  void PlayOnTurn();   // sets the animator trigger "TriPlay" of myParent

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};
