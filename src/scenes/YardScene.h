#pragma once
// The walled yard, a scene for walking the hero around with the character camera rig: the hero
// moves with W A S D or the arrow keys (camera-relative), jumps with Space, and the orbit
// camera turns with the mouse (right button held) or a game controller's right stick. The
// component binds those keys while the scene lives and switches the gesture steering off.

#include "engine/core/Component.h"

class YardControls : public spire::Component {
 public:
  static void Register();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool swipeBefore_ = true;
};
