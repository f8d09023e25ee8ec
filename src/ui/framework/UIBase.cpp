/*
 * Switches the exit animation through one animator flag; OnShow only clears it and does not
 * activate the object.
 */
#include "ui/framework/UIBase.h"

#include "engine/core/GameObject.h"

namespace Brenvik::Core {

void UIBase::OnShow() {
  if (animator) animator->SetBool("Hide", false);
}

void UIBase::OnHide() {
  // An inactive object gets no exit sequence.
  if (!gameObject()->ActiveSelf()) return;
  if (animator) {
    animator->SetBool("Hide", true);
    StartSequence(HideUI(0.4f));
  } else {
    gameObject()->SetActive(false);
  }
}

spire::Sequence UIBase::HideUI(float delayTime) {
  co_await spire::Wait(delayTime);
  gameObject()->SetActive(false);
}

}  // namespace Brenvik::Core
