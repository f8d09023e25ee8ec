/*
 * Places an element off to one side and moves it back to where it was. Awake records the home
 * position, SetOffset derives the start from it, and Update moves only while actNow is set and
 * endedAnimation is not. Other slides read endedAnimation to know when their turn comes.
 */
#include "ui/framework/widgets/UISlideAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Brenvik::Core {

namespace {
constexpr float kSideOffset = 1000;  // canvas units beside the screen
constexpr float kEdgeOffset = 500;   // canvas units above or below

spire::Vector2 MoveTowards(spire::Vector2 from, spire::Vector2 to, float maxStep) {
  spire::Vector2 d = to - from;
  float length = d.Magnitude();
  // Returns the target itself once it is within reach, so a step never overshoots.
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}
}  // namespace

void UISlideAnimation::Awake() {
  getRect = GetComponent<spire::RectTransform>();
  // Must be read before SetOffset moves the element, or the off-screen place would become the home
  // position.
  if (spire::RectTransform* r = getRect.Get()) originalPosition = r->AnchoredPosition();
  SetOffset();
}

void UISlideAnimation::OnEnable() {
  if (!actWhenEnabled) return;
  SetOffset();
  actNow = true;
  endedAnimation = false;
}

// Replaces one coordinate and keeps the other: home (40, 60) with Left starts at (-1000, 60). The
// offset is absolute, not added to the home position.
void UISlideAnimation::SetOffset() {
  spire::RectTransform* r = getRect.Get();
  if (!r) return;
  spire::Vector2 p = originalPosition;
  switch (slideFrom) {
    case SlideFrom::Left:
      p.x = -kSideOffset;
      break;
    case SlideFrom::Right:
      p.x = kSideOffset;
      break;
    case SlideFrom::Top:
      p.y = kEdgeOffset;
      break;
    case SlideFrom::Buttom:
      p.y = -kEdgeOffset;
      break;
  }
  r->SetAnchoredPosition(p);
}

void UISlideAnimation::Update() {
  spire::RectTransform* r = getRect.Get();
  if (!r || !actNow || endedAnimation) return;
  // playWhenThisEnds names the slide to wait for, not the one to start next.
  if (UISlideAnimation* before = playWhenThisEnds.Get(); before && !before->endedAnimation) return;
  spire::Vector2 p =
      MoveTowards(r->AnchoredPosition(), originalPosition, kSpeed * spire::Time::UnscaledDeltaTime());
  if (spire::Vector2::Distance(p, originalPosition) < kArrived) {
    p = originalPosition;
    endedAnimation = true;
  }
  r->SetAnchoredPosition(p);
  // With actWhenEnabled the component stays enabled, ready for the next OnEnable to replay the
  // slide.
  if (endedAnimation && !actWhenEnabled) SetEnabled(false);
}

void UISlideAnimation::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("slideFrom", slideFrom);
  v.Field("actWhenEnabled", actWhenEnabled);
  v.Field("playSound", playSound);
  v.Field("actNow", actNow);
  v.Field("endedAnimation", endedAnimation);
  v.Field("playWhenThisEnds", playWhenThisEnds);
}

void UISlideAnimation::Register() {
  spire::TypeRegistry::Register<UISlideAnimation, spire::Component>("UISlideAnimation")
      .Method("Animate", &UISlideAnimation::Animate)
      .Method("SetOffset", &UISlideAnimation::SetOffset);
}

}  // namespace Brenvik::Core
