#pragma once
// Scrolls a content rectangle inside a viewport by dragging. Normalised positions run 0..1:
// horizontal 0 shows the content's left edge, 1 its right edge; vertical 0 the bottom, 1 the
// top. Clamped keeps the content over the viewport; Elastic lets a drag pull past the edge and
// springs back; Unrestricted leaves it free. Inertia (off by default) keeps it moving after a
// drag. onValueChanged receives the normalised position whenever it changes.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace spire {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component, public PointerEventHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: the scroll rectangle itself
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = false;
  float decelerationRate = 0.135f;  // velocity kept after one second
  UIEvent<Vector2> onValueChanged;

  Vector2 NormalizedPosition() const {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
  }
  void SetNormalizedPosition(Vector2 p);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  Vector2 Velocity() const { return velocity_; }  // canvas units per second
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  std::uint32_t PointerEventMask() const override;
  void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 Size() const { return max - min; }
  };
  RectTransform* View() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;  // in the viewport's space, at least as large as the view
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(int axis, float value);
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);
  void NotifyIfChanged();

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 velocity_;
  Vector2 prevPosition_;
  Vector2 lastNotified_{-1, -1};
  bool hasNotified_ = false;
};

}  // namespace spire
