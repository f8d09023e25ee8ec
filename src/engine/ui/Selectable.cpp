/*
 * Tracks hover and press from pointer events and shows the resulting state as a tint on the target
 * graphic. Events only set flags; Update picks the colour from them each frame and fades towards
 * it, while enabling and disabling apply it at once. IsInteractable feeds both the press and the
 * colour, and caches what the canvas groups above allow.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <cmath>

namespace spire {

void ColorBlock::VisitFields(FieldVisitor& v) {
  v.Field("normalColor", normalColor);
  v.Field("highlightedColor", highlightedColor);
  v.Field("pressedColor", pressedColor);
  v.Field("disabledColor", disabledColor);
  v.Field("colorMultiplier", colorMultiplier);
  v.Field("fadeDuration", fadeDuration);
}

bool Selectable::IsInteractable() const {
  // The own flag is read on each call and stays outside the cache, so changing it takes effect at
  // once.
  if (!interactable || !gameObject()) return false;
  // The groups above change only with a group's fields, a group appearing or going, or a move
  // in the tree; while none happened the last answer holds.
  const std::uint64_t key[2] = {CanvasGroup::Fingerprint(), Transform::TrackedReparents()};
  if (!groupsKnown_ || key[0] != groupsKey_[0] || key[1] != groupsKey_[1]) {
    groupsAllow_ = ComputeGroupState(*gameObject()).interactable;
    groupsKey_[0] = key[0];
    groupsKey_[1] = key[1];
    groupsKnown_ = true;
  }
  return groupsAllow_;
}

std::uint32_t Selectable::PointerEventMask() const {
  return PointerEventBit(PointerEventType::Enter) | PointerEventBit(PointerEventType::Exit) |
         PointerEventBit(PointerEventType::Down) | PointerEventBit(PointerEventType::Up);
}

void Selectable::OnPointerEvent(PointerEventType type, PointerEventData&) {
  switch (type) {
    case PointerEventType::Enter:
      hovered_ = true;
      break;
    case PointerEventType::Exit:
      hovered_ = false;
      break;
    case PointerEventType::Down:
      // A press begun while not interactable does not count, even if the control becomes
      // interactable before Up.
      pressed_ = IsInteractable();
      break;
    case PointerEventType::Up:
      pressed_ = false;
      break;
    default:
      break;
  }
}

Color Selectable::TargetTint() const {
  Color c = colors.normalColor;
  // Disabled wins over pressed, and pressed over hovered, so a control disabled in mid-press shows
  // the disabled colour.
  if (!IsInteractable())
    c = colors.disabledColor;
  else if (pressed_)
    c = colors.pressedColor;
  else if (hovered_)
    c = colors.highlightedColor;
  return c * colors.colorMultiplier;
}

void Selectable::ApplyTint(bool instant) {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    g->SetTint(Color::White());
    return;
  }
  Color target = TargetTint();
  if (instant || colors.fadeDuration <= 0) {
    tint_ = target;
  } else {
    // The step is a share of what remains: a frame of 0.02 with a fadeDuration of 0.1 covers a
    // fifth of the remaining difference, so the fade slows as it nears the target.
    float t = Mathf::Clamp01(Time::UnscaledDeltaTime() / colors.fadeDuration);
    tint_ = Color::Lerp(tint_, target, t);
    // Close enough: land exactly, so that the colour settles.
    if (std::fabs(tint_.r - target.r) + std::fabs(tint_.g - target.g) + std::fabs(tint_.b - target.b) +
            std::fabs(tint_.a - target.a) <
        0.004f)
      tint_ = target;
  }
  g->SetTint(tint_);
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(true); }

void Selectable::OnDisable() {
  // Cleared before ApplyTint, which reads both flags.
  pressed_ = hovered_ = false;
  ApplyTint(true);
}

void Selectable::Update() { ApplyTint(false); }

void Selectable::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("interactable", interactable);
  v.Field("transition", transition);
  v.Field("colors", colors);
  v.Field("targetGraphic", targetGraphic);
}

}  // namespace spire
