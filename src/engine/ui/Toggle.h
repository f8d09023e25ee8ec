#pragma once
// An on/off control. A click flips isOn; every change of isOn invokes onValueChanged with the
// new value (bindings without a fixed argument receive it). The `graphic` (a check mark) is
// shown only while on. In a ToggleGroup, turning one on turns the others off.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace spire {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  UIEvent<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);  // notifies when the value changes
  void SetIsOnWithoutNotify(bool on);

  std::uint32_t PointerEventMask() const override;
  void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void UpdateGraphic();

  bool isOn_ = true;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;  // may every toggle of the group be off?

  bool AnyTogglesOn() const;
  void SetAllTogglesOff();  // notifies each toggle that changes
  void VisitFields(FieldVisitor& v) override;

 private:
  friend class Toggle;
  void Add(Toggle* t);
  void Remove(Toggle* t);
  void NotifyToggleOn(Toggle* t);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace spire
