#pragma once
// The walled yard, a scene for walking the hero around with the character camera rig: the hero
// moves with W A S D or the arrow keys (camera-relative), jumps with Space, and the orbit
// camera turns with the mouse (right button held) or a game controller's right stick. The
// component binds those keys while the scene lives and switches the gesture steering off.
//
// For pictures of one move, a copy of the yard can make the hero walk on by himself, press jump
// once at a set time, and run without hand and foot placement.

#include "engine/core/Component.h"

class YardControls : public spire::Component {
 public:
  bool walkForward = false;  // hold the forward axis from the start
  float jumpAt = -1;         // seconds after the start to press jump once; below 0: never
  bool climbIK = true;       // hand and foot placement on the hero

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool swipeBefore_ = true;
  float started_ = 0;
  bool jumped_ = false;
};
