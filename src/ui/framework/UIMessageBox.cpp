/*
 * The static Show fetches the one screen through Instance, makes it visible and lets Init write
 * the texts and store the callbacks. The screen is reused between questions, so each Init
 * overwrites what the previous one left. The button handlers only play the sound and run the
 * stored callback.
 */
#include "ui/framework/UIMessageBox.h"

#include "engine/ui/Text.h"
#include "run/SoundManager.h"

namespace Brenvik::Core {

namespace {
void PlayClickSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
}
// Looks at direct children only and stops at the first one with this name, whether or not it has a
// text.
void SetDirectChildText(spire::GameObject* screen, const std::string& name, const std::string& text) {
  for (spire::Transform* child : screen->transform()->Children()) {
    if (child->Name() != name) continue;
    if (auto* label = child->gameObject()->GetComponent<spire::Text>()) label->text = text;
    return;
  }
}
}  // namespace

spire::GameObject* UIMessageBox::Show(const std::string& title, const std::string& message,
                                      Action _confirmAction, Action _cancelAction) {
  UIMessageBox* box = Instance();
  if (!box) return nullptr;
  // Without arguments this is the base class's Show, not a recursive call.
  box->Show();
  box->Init(title, message, std::move(_confirmAction), std::move(_cancelAction));
  return box->gameObject();
}

void UIMessageBox::Init(const std::string& title, const std::string& message, Action _confirmAction,
                        Action _cancelAction) {
  SetDirectChildText(gameObject(), "Title", title);
  SetDirectChildText(gameObject(), "Message", message);
  // An omitted action is empty and clears the one from the previous question.
  confirmAction = std::move(_confirmAction);
  cancelAction = std::move(_cancelAction);
}

void UIMessageBox::OnClick_Close() { PlayClickSound(); }

void UIMessageBox::OnClick_Confirm() {
  PlayClickSound();
  if (confirmAction) confirmAction();
}

void UIMessageBox::OnClick_Cancel() {
  PlayClickSound();
  if (cancelAction) cancelAction();
}

void UIMessageBox::Register() {
  RegisterScreen("UIMessageBox")
      .Method("OnClick_Close", &UIMessageBox::OnClick_Close)
      .Method("OnClick_Confirm", &UIMessageBox::OnClick_Confirm)
      .Method("OnClick_Cancel", &UIMessageBox::OnClick_Cancel);
}

}  // namespace Brenvik::Core
