#pragma once
// A tween configured in a template: what moves (the target object, or this one), how (type,
// end value, duration, delay, ease, loops) and when (on request through PlayForward, or at the
// first frame with autoPlay). The tween is made on the first request and kept after it ends, so
// that it can be played backwards, rewound or restarted.
//
//   {"type": "TweenAnimation", "animationType": "LocalMove", "endValue": [0, 2, 0],
//    "isRelative": true, "duration": 0.5, "ease": "OutBack"}

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"

#include <string>

namespace spire {

class TweenAnimation : public Component {
 public:
  // Plays toward the end (from the start the first time); nothing once it is at the end.
  void PlayForward();
  void PlayBackwards();
  void Restart();  // from the start values, forward
  void Rewind();   // back to the start values, paused
  void Pause();
  void Kill();  // drops the tween; the next request makes a new one from the current pose

  bool IsPlaying() const { return tween_ && tween_->IsPlaying(); }
  bool IsComplete() const { return tween_ && tween_->IsComplete(); }
  const TweenPtr& GetTween() const { return tween_; }

  // Configuration (template fields). animationType: "Move" (world position), "LocalMove",
  // "Scale" (local scale) or "Rotate" (local Euler angles, degrees).
  std::string animationType = "LocalMove";
  Vector3 endValue;
  bool isRelative = false;  // endValue is added to the start value
  float duration = 1;       // seconds
  float delay = 0;          // seconds
  std::string ease = "OutQuad";
  int loops = 1;                     // -1: forever
  std::string loopType = "Restart";  // or "Yoyo"
  bool unscaledTime = false;
  bool autoPlay = false;
  Ref<GameObject> target;  // none: this object
  std::string id;

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool Make();

  TweenPtr tween_;
};

}  // namespace spire
