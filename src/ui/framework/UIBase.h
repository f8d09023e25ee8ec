#pragma once
// The simpler, non-generic screen base: OnShow clears the animator's "Hide"; OnHide plays the
// exit and deactivates 0.4 s later (at once without an animator).

#include "engine/animation/Animator.h"

namespace Brenvik::Core {

class UIBase : public spire::Component {
 public:
  void Hide() { OnHide(); }
  virtual void PlayShowAudio() {}
  virtual void PlayHideAudio() {}
  virtual void OnShow();
  virtual void OnHide();

 protected:
  void Start() override { animator = GetComponent<spire::Animator>(); }
  spire::Ref<spire::Animator> animator;

 private:
  spire::Sequence HideUI(float delayTime);
};

}  // namespace Brenvik::Core
