/*
 * Both setters and a click end in one routine, which ignores an unchanged value, lets the group
 * refuse a switch-off, stores the state, updates the graphic, has the group turn the others off
 * and only then tells listeners. Toggles join their group's list when enabled and leave it when
 * disabled. When one goes on, the group writes the others' state directly instead of going through
 * their setters.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <algorithm>

namespace spire {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group.Get();
  // The last toggle on in a group that forbids switching off stays on.
  if (!on && g && !g->allowSwitchOff && IsActiveAndEnabled()) {
    bool othersOn = false;
    for (auto& ref : g->toggles_)
      if (Toggle* t = ref.Get(); t && t != this && t->isOn_) othersOn = true;
    if (!othersOn) return;
  }
  // The state is stored before the group and the listeners run, so a listener that reads IsOn sees
  // the new value, and one that sets the same value again returns at the first test.
  isOn_ = on;
  UpdateGraphic();
  if (on && g && IsActiveAndEnabled()) g->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get()) {
    Color t = g->Tint();
    t.a = isOn_ ? 1.0f : 0.0f;
    g->SetTint(t);
  }
}

std::uint32_t Toggle::PointerEventMask() const {
  return Selectable::PointerEventMask() | PointerEventBit(PointerEventType::Click);
}

void Toggle::OnPointerEvent(PointerEventType type, PointerEventData& data) {
  Selectable::OnPointerEvent(type, data);
  if (type == PointerEventType::Click && IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group.Get()) {
    g->Add(this);
    // Of two toggles that are both on, the one enabled later wins: it turns the earlier one off
    // here.
    if (isOn_) g->NotifyToggleOn(this);
  }
  UpdateGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group.Get()) g->Remove(this);
  Selectable::OnDisable();
}

void Toggle::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  // A visitor that writes isOn goes past Set and notifies nobody; OnEnable later brings the group
  // and the graphic in line.
  v.Field("isOn", isOn_);
  v.Field("graphic", graphic);
  v.Field("group", group);
  v.Field("onValueChanged", onValueChanged.calls);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
  bool allow = allowSwitchOff;
  allowSwitchOff = true;
  // SetIsOn runs listeners, and these may enable or disable toggles and so change toggles_ during
  // the loop.
  auto copy = toggles_;
  for (auto& ref : copy)
    if (Toggle* t = ref.Get()) t->SetIsOn(false);
  allowSwitchOff = allow;
}

void ToggleGroup::Add(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::Remove(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  auto copy = toggles_;
  for (auto& ref : copy) {
    Toggle* t = ref.Get();
    if (t && t != on && t->IsOn()) {
      t->isOn_ = false;
      t->UpdateGraphic();
      // The others notify even when the toggle that went on was set without notification.
      t->onValueChanged.Invoke(false);
    }
  }
}

void ToggleGroup::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("allowSwitchOff", allowSwitchOff);
}

}  // namespace spire
