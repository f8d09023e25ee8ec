#pragma once
// Base of the controls (button, toggle, slider). Tints its target graphic by state: normal,
// highlighted (pointer over it), pressed, disabled. Interactable only when its own flag and
// every CanvasGroup above allow it.

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace spire {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;  // 1..5
  float fadeDuration = 0.1f;  // seconds of unscaled time

  void VisitFields(FieldVisitor& v);
};

enum class Transition { None = 0, ColorTint = 1 };

class Selectable : public Component, public PointerEventHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // none: the Graphic on the same object

  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  bool IsHighlighted() const { return hovered_; }

  std::uint32_t PointerEventMask() const override;
  void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  Color TargetTint() const;
  void ApplyTint(bool instant);

 private:
  bool pressed_ = false;
  bool hovered_ = false;
  Color tint_ = Color::White();
  // What the groups above allowed when last asked (every frame, for the tint), and what that
  // answer depended on.
  mutable bool groupsAllow_ = true;
  mutable std::uint64_t groupsKey_[2] = {0, 0};
  mutable bool groupsKnown_ = false;
};

}  // namespace spire
