#pragma once
// The generic mover of tower templates and interface sprites: moves along its own axes each
// frame (or once toward a target with a tween), spins, pulses its scale and destroys itself
// after a lifetime. The loop modes never reverse by themselves: another component or an
// animation flips isMoveRight / isMoveUp.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class MoveObject : public spire::Component {
 public:
  enum class Move : int {
    Horizontal = 0,
    LoopHorizontal = 1,
    Vertical = 2,
    LoopVertical = 3,
    ToPosition = 4,
    ToPositionLoop = 5,
    ToPositionLoopFromStart = 6,
  };
  enum class RotateDirection : int { X = 0, Y = 1, Z = 2 };

  bool isMove = true;                       // the move mode runs each frame
  Move move = Move::Horizontal;             // move mode
  float moveSpeed = 0;                      // one step is moveSpeed × frame time / 100 units
  float timeToMoveToPosition = 1;           // seconds of the move to toPosition
  spire::Ref<spire::Transform> toPosition;  // target of the to-position modes
  bool isMovingToPosition = false;          // a one-shot mode has started; the move mode stops
  bool isMoveRight = false;                 // direction of LoopHorizontal
  bool isMoveUp = false;                    // direction of LoopVertical
  bool isScale = false;                     // pulse the scale
  float maxSize = 1;                        // uniform scale at the top of a pulse
  float minSize = 1;                        // uniform scale at the bottom of a pulse
  float time = 0.5f;                        // seconds of each half of a pulse
  bool isRotation = false;                  // spin each frame
  RotateDirection rotateDirection = RotateDirection::X;
  float rotateSpeed = 0;       // degrees per frame = rotateSpeed × frame time × 20
  bool isAutoDestroy = false;  // destroy after timeToDestroy
  float timeToDestroy = 1;     // seconds

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  void RunMoveMode(float deltaTime);
  void Spin(float deltaTime);
  void PulseUp();
  void PulseDown();

  // The last spin step, kept while the angle and axis stay the same (a steady frame rate).
  float stepDegrees_ = 0;
  RotateDirection stepAxis_ = RotateDirection::X;
  spire::Quaternion step_;
  bool hasStep_ = false;
};
