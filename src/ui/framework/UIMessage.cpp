/*
 * Create builds a dialog from a template; the caller then sets the texts and calls Alter or
 * Confirm, which choose the visible buttons and store the listener with its param. The three click
 * handlers all end in Pressed, which calls the listener and then destroys the object. A dialog is
 * therefore not reusable: the next question needs a new Create.
 */
#include "ui/framework/UIMessage.h"

#include "data/CTblString.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace Brenvik::Core {

namespace {
// A literal text passes through unchanged; only a key is looked up.
std::string Resolve(const std::string& text, bool isKey) {
  return isKey ? CTblString::Instance().GetValue(text) : text;
}
// A label the template lacks is skipped.
void SetLabel(spire::Text* label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

UIMessage* UIMessage::Create(const std::string& templatePath) {
  const std::string path = templatePath.empty() ? kDefaultTemplate : templatePath;
  spire::GameObject* original = spire::Resources::LoadPrefab(path);
  if (!original) {
    spire::Log::Error("message: no dialog template at {}", path);
    return nullptr;
  }
  spire::GameObject* copy = spire::Instantiate(original);
  // Stretches the dialog over its whole parent: with anchors at (0,0) and (1,1), zero offsets put
  // each edge on the parent's edge. The offsets are measured from the anchors and so are set after
  // them.
  if (auto* rect = copy->GetComponent<spire::RectTransform>()) {
    rect->SetAnchoredPosition({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetAnchorMin({0, 0});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
  copy->transform()->SetLocalScale({1, 1, 1});
  auto* message = copy->GetComponent<UIMessage>();
  if (!message) spire::Log::Error("message: the template {} has no UIMessage component", path);
  return message;
}

// Writes defaults only; a SetButtonText made after Awake replaces them.
void UIMessage::Awake() {
  SetButtonText(UIMessageButton::Ok, "Ok", true);
  SetButtonText(UIMessageButton::Confirm, "Confirm", true);
  SetButtonText(UIMessageButton::Cancel, "Cancel", true);
}

void UIMessage::SetTitle(const std::string& title, bool isKey) {
  SetLabel(titleText.Get(), Resolve(title, isKey));
}

void UIMessage::SetMessage(const std::string& message, bool isKey) {
  SetLabel(messageText.Get(), Resolve(message, isKey));
}

void UIMessage::SetButtonText(UIMessageButton button, const std::string& buttonText, bool isKey) {
  // Stays null for an unassigned button or a value outside the enum, and then no label is changed.
  spire::GameObject* target = nullptr;
  switch (button) {
    case UIMessageButton::Cancel:
      target = btnCancel.Get();
      break;
    case UIMessageButton::Confirm:
      target = btnConfirm.Get();
      break;
    case UIMessageButton::Ok:
      target = btnOk.Get();
      break;
  }
  if (target) SetLabel(target->GetComponentInChildren<spire::Text>(true), Resolve(buttonText, isKey));
}

void UIMessage::ShowButtons(bool ok, bool confirm, bool cancel) {
  if (auto* b = btnOk.Get()) b->SetActive(ok);
  if (auto* b = btnConfirm.Get()) b->SetActive(confirm);
  if (auto* b = btnCancel.Get()) b->SetActive(cancel);
}

// Replaces the listener and param of an earlier call, so the last of Alter and Confirm decides
// both the buttons and who hears the answer.
void UIMessage::Alter(UIMessageListener _listener, std::any _param) {
  ShowButtons(true, false, false);
  listener = std::move(_listener);
  param = std::move(_param);
}

void UIMessage::Confirm(UIMessageListener _listener, std::any _param) {
  ShowButtons(false, true, true);
  listener = std::move(_listener);
  param = std::move(_param);
}

void UIMessage::Pressed(UIMessageButton button) {
  // The listener runs while the dialog still exists; it goes at the end of the frame.
  if (listener) {
    UIMessageListener call = listener;  // the listener may replace itself
    call(button, param);
  }
  // Runs whatever the listener did: calling Alter or Confirm on this dialog from inside the
  // listener does not keep it alive.
  spire::Destroy(gameObject());
}

void UIMessage::OnClick_BtnOk() { Pressed(UIMessageButton::Ok); }
void UIMessage::OnClick_BtnConfirm() { Pressed(UIMessageButton::Confirm); }
void UIMessage::OnClick_BtnCancel() { Pressed(UIMessageButton::Cancel); }

void UIMessage::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("titleText", titleText);
  v.Field("messageText", messageText);
  v.Field("btnOk", btnOk);
  v.Field("btnCancel", btnCancel);
  v.Field("btnConfirm", btnConfirm);
}

void UIMessage::Register() {
  // The handlers are registered by name for templates to bind their buttons to.
  spire::TypeRegistry::Register<UIMessage, spire::Component>("UIMessage")
      .Method("OnClick_BtnOk", &UIMessage::OnClick_BtnOk)
      .Method("OnClick_BtnConfirm", &UIMessage::OnClick_BtnConfirm)
      .Method("OnClick_BtnCancel", &UIMessage::OnClick_BtnCancel);
}

}  // namespace Brenvik::Core
