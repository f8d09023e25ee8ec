/*
 * Keeps a number within a range, shows it by moving a fill and a handle, and lets the pointer
 * change it. Changes from the setters and from the pointer all end in Set, which clamps, stores,
 * redraws and then notifies if asked. A pointer position first becomes a fraction of the area the
 * handle or fill moves in. The stored value can lie outside the range after loading or after the
 * limits change, so Value clamps again on every read.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace spire {

float Slider::Clamp(float v) const {
  // The limits may come in either order; sorting them keeps the clamp valid for a range such as 10
  // to 0.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::Value() const { return Clamp(value_); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
  if (Mathf::Approximately(minValue, maxValue)) return 0;
  return Mathf::InverseLerp(minValue, maxValue, Value());
}

void Slider::SetNormalizedValue(float v) {
  SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(v)));
}

void Slider::Set(float v, bool notify) {
  float clamped = Clamp(v);
  // An unchanged value raises no event, but the redraw still picks up limits or a direction
  // changed since the last one.
  if (clamped == value_) {
    UpdateVisuals();
    return;
  }
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  if (RectTransform* fill = fillRect.Get()) {
    Image* image = fill->GetComponent<Image>();
    if (image && image->type == ImageType::Filled) {
      image->SetFillAmount(n);
    } else {
      Vector2 aMin{0, 0}, aMax{1, 1};
      float& lo = vertical ? aMin.y : aMin.x;
      float& hi = vertical ? aMax.y : aMax.x;
      // With n = 0.25 a horizontal fill spans 0 to 0.25 of its parent, or 0.75 to 1 when reversed;
      // the other axis stays at full extent.
      if (reverse)
        lo = 1 - n;
      else
        hi = n;
      if (fill->AnchorMin() != aMin) fill->SetAnchorMin(aMin);
      if (fill->AnchorMax() != aMax) fill->SetAnchorMax(aMax);
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    // Starting from the current anchors preserves the ones across the sliding axis.
    Vector2 aMin = handle->AnchorMin(), aMax = handle->AnchorMax();
    float at = reverse ? 1 - n : n;
    if (vertical)
      aMin.y = aMax.y = at;
    else
      aMin.x = aMax.x = at;
    if (handle->AnchorMin() != aMin) handle->SetAnchorMin(aMin);
    if (handle->AnchorMax() != aMax) handle->SetAnchorMax(aMax);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  // The area the fill or the handle moves in.
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.Get()) area = h->ParentRect();
  if (!area)
    if (RectTransform* f = fillRect.Get()) area = f->ParentRect();
  if (!area) area = GetComponent<RectTransform>();
  Vector2 local;
  if (!area || !area->ScreenPointToLocal(screen, local)) return;
  Rect r = area->GetRect();
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  // With r.x = -50, width 200 and local.x = 0, t is 0.25, which becomes 0.75 when reversed. An
  // area without extent yields 0 instead of dividing by zero.
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                     : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  t = Mathf::Clamp01(t);
  SetNormalizedValue(reverse ? 1 - t : t);
}

std::uint32_t Slider::PointerEventMask() const {
  return Selectable::PointerEventMask() | PointerEventBit(PointerEventType::Drag) |
         PointerEventBit(PointerEventType::InitializePotentialDrag);
}

void Slider::OnPointerEvent(PointerEventType type, PointerEventData& data) {
  // The base runs before the check, so it receives events even while the slider ignores them.
  Selectable::OnPointerEvent(type, data);
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (type == PointerEventType::Down || type == PointerEventType::Drag) SetFromPointer(data.position);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("fillRect", fillRect);
  v.Field("handleRect", handleRect);
  v.Field("direction", direction);
  v.Field("minValue", minValue);
  v.Field("maxValue", maxValue);
  v.Field("wholeNumbers", wholeNumbers);
  v.Field("value", value_);
  v.Field("onValueChanged", onValueChanged.calls);
}

}  // namespace spire
