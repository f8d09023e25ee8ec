// The generic mover: its move modes, spin, pulse and lifetime, frame by frame.

#include "ScenarioHarness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "run/MoveObject.h"

#include <gtest/gtest.h>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

// A mover on an object turned a quarter turn, so that moves along its own axes show. Its
// fields may be set until the first frame.
MoveObject* MakeMover(ScenarioHarness& h) {
  GameObject* object = h.world().CreateGameObject("Mover");
  object->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  return object->AddComponent<MoveObject>();
}

}  // namespace

TEST(MoveObject, StepModesMoveAlongTheObjectsOwnAxesByTheirSpeed) {
  using M = MoveObject::Move;
  // After one second at speed 100 (one unit per second), in world space; own x is world -z here.
  const struct {
    M mode;
    bool right, up;
    Vector3 moved;
  } cases[] = {
      {M::Horizontal, false, false, {0, 0, -1}},
      {M::LoopHorizontal, true, false, {0, 0, -1}},
      {M::LoopHorizontal, false, false, {0, 0, 1}},
      {M::Vertical, false, false, {0, 1, 0}},
      {M::LoopVertical, false, true, {0, 1, 0}},
      {M::LoopVertical, false, false, {0, -1, 0}},
      {M::ToPositionLoopFromStart, false, false, {0, 0, -1.0f / 60}},  // one step, then nothing
  };
  for (const auto& c : cases) {
    ScenarioHarness h;
    MoveObject* mover = MakeMover(h);
    mover->move = c.mode;
    mover->moveSpeed = 100;
    mover->isMoveRight = c.right;
    mover->isMoveUp = c.up;
    h.Step(60);
    Vector3 p = mover->transform()->Position();
    EXPECT_NEAR(p.x, c.moved.x, 2e-3f) << static_cast<int>(c.mode);
    EXPECT_NEAR(p.y, c.moved.y, 2e-3f) << static_cast<int>(c.mode);
    EXPECT_NEAR(p.z, c.moved.z, 2e-3f) << static_cast<int>(c.mode);
  }
}

TEST(MoveObject, NothingMovesWhileIsMoveIsOffOrOnceAOneShotModeRan) {
  ScenarioHarness h;
  MoveObject* mover = MakeMover(h);
  mover->move = MoveObject::Move::Vertical;
  mover->moveSpeed = 100;
  mover->isMove = false;
  h.Step(30);
  EXPECT_EQ(mover->transform()->Position(), Vector3::Zero());
  mover->isMove = true;
  mover->isMovingToPosition = true;
  h.Step(30);
  EXPECT_EQ(mover->transform()->Position(), Vector3::Zero());
}

TEST(MoveObject, ToPositionGlidesToTheTargetOnceAndTheLoopStartsOverFromTheStart) {
  for (auto mode : {MoveObject::Move::ToPosition, MoveObject::Move::ToPositionLoop}) {
    ScenarioHarness h;
    GameObject* target = h.world().CreateGameObject("Target");
    target->transform()->SetPosition({0, 3, 0});
    GameObject* object = h.world().CreateGameObject("Mover");
    auto* mover = object->AddComponent<MoveObject>();
    mover->move = mode;
    mover->toPosition = target->transform();
    mover->timeToMoveToPosition = 1;
    h.Step(1);
    EXPECT_TRUE(mover->isMovingToPosition);
    target->transform()->SetPosition({0, 10, 0});  // taken when the move starts, not followed
    h.Step(58);
    EXPECT_GT(object->transform()->Position().y, 2.5f);
    EXPECT_LT(object->transform()->Position().y, 3.0f + 1e-3f);
    h.Step(10);
    if (mode == MoveObject::Move::ToPosition)
      EXPECT_NEAR(object->transform()->Position().y, 3.0f, 1e-3f);
    else
      EXPECT_LT(object->transform()->Position().y, 2.5f);  // the next round began at the start
  }
}

TEST(MoveObject, SpinTurnsTwentyTimesRotateSpeedDegreesPerSecondAboutItsAxis) {
  ScenarioHarness h;
  GameObject* object = h.world().CreateGameObject("Spinner");
  auto* mover = object->AddComponent<MoveObject>();
  mover->isMove = false;
  mover->isRotation = true;
  mover->rotateDirection = MoveObject::RotateDirection::Y;
  mover->rotateSpeed = 2;  // 40 degrees per second
  h.Step(60);
  EXPECT_NEAR(object->transform()->EulerAngles().y, 40.0f, 0.1f);
  EXPECT_NEAR(object->transform()->EulerAngles().x, 0.0f, 0.1f);
}

TEST(MoveObject, PulseAndLifetime) {
  ScenarioHarness h;
  GameObject* object = h.world().CreateGameObject("Pulse");
  auto* mover = object->AddComponent<MoveObject>();
  mover->isMove = false;
  mover->isScale = true;
  mover->maxSize = 2;
  mover->minSize = 1;
  mover->time = 0.5f;
  mover->isAutoDestroy = true;
  mover->timeToDestroy = 1.6f;
  Ref<GameObject> ref(object);
  h.StepSeconds(0.5f);
  EXPECT_NEAR(object->transform()->LocalScale().x, 2.0f, 0.05f);  // top of the pulse
  h.StepSeconds(0.5f);
  EXPECT_NEAR(object->transform()->LocalScale().x, 1.0f, 0.05f);  // bottom, then again
  h.StepSeconds(0.5f);
  EXPECT_NEAR(object->transform()->LocalScale().x, 2.0f, 0.05f);
  EXPECT_TRUE(ref);
  h.StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}
