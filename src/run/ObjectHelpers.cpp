/*
 * Five small components that work independently of each other. DisableMe and HideMe switch their
 * object off through a method registered by name. FixedRotation and RelativePosition record a
 * rotation or an offset once and write it back on every physics step, while MyParent passes a call
 * on to the tween or animator of another object.
 */
#include "run/ObjectHelpers.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenAnimation.h"

using namespace spire;

void DisableMe::DisableAuto() { gameObject()->SetActive(false); }

void DisableMe::Register() {
  TypeRegistry::Register<DisableMe, Component>("DisableMe").Method("DisableAuto", &DisableMe::DisableAuto);
}

void HideMe::HideMeInAnimation() { gameObject()->SetActive(false); }

void HideMe::Register() {
  TypeRegistry::Register<HideMe, Component>("HideMe").Method("HideMeInAnimation", &HideMe::HideMeInAnimation);
}

// ---- FixedRotation

void FixedRotation::Start() { offset = transform()->Rotation(); }

// Sets the world rotation afresh, so a turn of the parent lasts at most until the next physics
// step.
void FixedRotation::FixedUpdate() { transform()->SetRotation(offset); }

void FixedRotation::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  // Whatever value is loaded here is replaced in Start.
  v.Field("offset", offset);
}

void FixedRotation::Register() { TypeRegistry::Register<FixedRotation, Component>("FixedRotation"); }

// ---- RelativePosition

void RelativePosition::Awake() {
  // Own position (5, 2, 0) and target (3, 0, 0) give (2, 2, 0). Without a target the loaded offset
  // stays and is used if a target is set later.
  if (Transform* t = target.Get()) offset = transform()->Position() - t->Position();
}

void RelativePosition::FixedUpdate() {
  // Only the target's position counts: when it turns in place, this object does not circle round
  // it.
  if (Transform* t = target.Get()) transform()->SetPosition(t->Position() + offset);
}

void RelativePosition::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("target", target);
  v.Field("offset", offset);
}

void RelativePosition::Register() { TypeRegistry::Register<RelativePosition, Component>("RelativePosition"); }

// ---- MyParent

void MyParent::PlayOnLedge() {
  GameObject* parent = myParent.Get();
  // A missing object or one without a tween animation is passed over, so a hold may leave the link
  // empty.
  if (auto* tween = parent ? parent->GetComponent<TweenAnimation>() : nullptr) tween->PlayForward();
}

void MyParent::PlayOnTurn() {
  GameObject* parent = myParent.Get();
  if (auto* animator = parent ? parent->GetComponent<Animator>() : nullptr)
    animator->SetTrigger(kTurnTrigger);
}

void MyParent::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("myParent", myParent);
}

void MyParent::Register() { TypeRegistry::Register<MyParent, Component>("MyParent"); }
