#pragma once
// A value between minValue and maxValue shown by a fill: the fill rectangle's anchors cover the
// value's fraction of its parent (or, when the fill carries a Filled image, its fill amount is
// set instead), and the handle's anchors sit at that fraction. While interactable, pressing or
// dragging over the slider sets the value from the pointer.

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace spire {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UIEvent<float> onValueChanged;

  float Value() const;
  void SetValue(float v);  // clamped (and rounded with wholeNumbers); notifies on change
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;  // 0..1
  void SetNormalizedValue(float v);

  void UpdateVisuals();

  std::uint32_t PointerEventMask() const override;
  void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vector2 screen);

  float value_ = 0;
};

}  // namespace spire
