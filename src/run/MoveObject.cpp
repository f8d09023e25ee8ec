#include "run/MoveObject.h"

#include "engine/animation/AnimatedProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace spire;

namespace {
constexpr float kStepDivisor = 100;  // moveSpeed is in hundredths of a unit per second
constexpr float kSpinFactor = 20;    // rotateSpeed × frame time × this = degrees per frame
constexpr int kToPositionLoops = 9999;
}  // namespace

void MoveObject::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("isMove", isMove);
  v.Field("move", move);
  v.Field("moveSpeed", moveSpeed);
  v.Field("timeToMoveToPosition", timeToMoveToPosition);
  v.Field("toPosition", toPosition);
  v.Field("isMovingToPosition", isMovingToPosition);
  v.Field("isMoveRight", isMoveRight);
  v.Field("isMoveUp", isMoveUp);
  v.Field("isScale", isScale);
  v.Field("maxSize", maxSize);
  v.Field("minSize", minSize);
  v.Field("time", time);
  v.Field("isRotation", isRotation);
  v.Field("rotateDirection", rotateDirection);
  v.Field("rotateSpeed", rotateSpeed);
  v.Field("isAutoDestroy", isAutoDestroy);
  v.Field("timeToDestroy", timeToDestroy);
}

void MoveObject::Register() {
  TypeRegistry::Register<MoveObject, Component>("MoveObject");
  // Clips flip the loop directions (a shuttling platform); 0 or 1 in the first channel.
  AnimatedProperties::Register(
      "MoveObject", "isMoveRight", 1,
      [](Component& c, Vector4 v) { static_cast<MoveObject&>(c).isMoveRight = v.x > 0.5f; },
      [](const Component& c) {
        return Vector4(static_cast<const MoveObject&>(c).isMoveRight ? 1.0f : 0.0f, 0, 0, 0);
      });
  AnimatedProperties::Register(
      "MoveObject", "isMoveUp", 1,
      [](Component& c, Vector4 v) { static_cast<MoveObject&>(c).isMoveUp = v.x > 0.5f; },
      [](const Component& c) {
        return Vector4(static_cast<const MoveObject&>(c).isMoveUp ? 1.0f : 0.0f, 0, 0, 0);
      });
}

void MoveObject::Start() {
  if (isScale) PulseUp();
  if (isAutoDestroy) spire::Destroy(gameObject(), timeToDestroy);
}

// The pulse goes on through the tweens' completion callbacks; the tweens die with the object.
void MoveObject::PulseUp() {
  Tweens::Scale(transform(), maxSize, time)->OnComplete([this] { PulseDown(); });
}

void MoveObject::PulseDown() {
  Tweens::Scale(transform(), minSize, time)->OnComplete([this] { PulseUp(); });
}

void MoveObject::Update() {
  const float dt = Time::DeltaTime();
  if (isMove) RunMoveMode(dt);
  if (isRotation) Spin(dt);
}

void MoveObject::RunMoveMode(float deltaTime) {
  if (isMovingToPosition) return;
  const float step = moveSpeed * deltaTime / kStepDivisor;
  Transform* t = transform();
  switch (move) {
    case Move::Horizontal:
      t->Translate({step, 0, 0});
      break;
    case Move::LoopHorizontal:
      t->Translate({isMoveRight ? step : -step, 0, 0});
      break;
    case Move::Vertical:
      t->Translate({0, step, 0});
      break;
    case Move::LoopVertical:
      t->Translate({0, isMoveUp ? step : -step, 0});
      break;
    case Move::ToPosition:
    case Move::ToPositionLoop: {
      isMovingToPosition = true;
      Transform* target = toPosition.Get();
      if (!target) break;  // nothing to move to: the mode is spent all the same
      auto tween = Tweens::Move(t, target->Position(), timeToMoveToPosition);
      if (move == Move::ToPositionLoop)
        tween->SetEase(Ease::OutQuint).SetLoops(kToPositionLoops, LoopType::Restart);
      break;
    }
    case Move::ToPositionLoopFromStart:
      isMovingToPosition = true;
      t->Translate({step, 0, 0});
      break;
  }
}

void MoveObject::Spin(float deltaTime) {
  const float degrees = rotateSpeed * deltaTime * kSpinFactor;
  Vector3 axis = rotateDirection == RotateDirection::X   ? Vector3{1, 0, 0}
                 : rotateDirection == RotateDirection::Y ? Vector3{0, 1, 0}
                                                         : Vector3{0, 0, 1};
  // As Transform::Rotate about a local axis, with the step's rotation worked out again only
  // when it changes: many spinning items turn by the same small angle every frame.
  if (!hasStep_ || degrees != stepDegrees_ || rotateDirection != stepAxis_) {
    step_ = Quaternion::AngleAxis(degrees, axis);
    stepDegrees_ = degrees;
    stepAxis_ = rotateDirection;
    hasStep_ = true;
  }
  Transform* t = transform();
  t->SetLocalRotation(t->LocalRotation() * step_);
}
