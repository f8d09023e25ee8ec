#pragma once
// Slide-in of an interface element: on creation it remembers its anchored position and jumps
// off screen on the chosen side (1000 units left or right, 500 up or down); Animate (or, with
// actWhenEnabled, every enable) slides it back at 4000 units per second of unscaled time. A
// slide chained behind another (playWhenThisEnds) waits until that one has ended. A one-shot
// slide (actWhenEnabled off) disables itself when it arrives.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace spire {
class RectTransform;
}

namespace Brenvik::Core {

enum class SlideFrom { Left = 0, Right = 1, Top = 2, Buttom = 3 };

class UISlideAnimation : public spire::Component {
 public:
  static constexpr float kSpeed = 4000;     // canvas units per second
  static constexpr float kArrived = 0.05f;  // canvas units
  SlideFrom slideFrom = SlideFrom::Left;
  bool actWhenEnabled = false;
  bool playSound = true;  // kept for templates; the slide plays no sound
  spire::Ref<spire::RectTransform> getRect;
  spire::Vector2 originalPosition;
  bool actNow = false;
  bool endedAnimation = false;
  spire::Ref<UISlideAnimation> playWhenThisEnds;

  void Animate() { actNow = true; }
  void SetOffset();  // jump to the start position

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace Brenvik::Core
