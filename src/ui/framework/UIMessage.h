#pragma once
// UIMessage: a throw-away dialog with a title, a message and either one Ok button (Alter) or a
// Confirm and a Cancel button (Confirm). The listener hears which button was pressed, with the
// param it was given; then the dialog destroys itself (also without a listener).
//
//   UIMessage* m = UIMessage::Create();            // "Prefabs/UI/UIMessage" at the scene root
//   m->SetTitle("RemoveAds_Title", true);          // true: a language key (missing: empty text)
//   m->SetMessage("RemoveAds_Text", true);
//   m->Confirm([](UIMessageButton b, const std::any&) { if (b == UIMessageButton::Confirm) ...; });
//
// The template carries its own canvas, so the dialog draws over the scene's screens.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace Brenvik::Core {

enum class UIMessageButton : std::int32_t { Ok = 0, Confirm = 1, Cancel = 2 };

class UIMessage : public spire::Component {
 public:
  using UIMessageListener = std::function<void(UIMessageButton button, const std::any& param)>;
  static constexpr const char* kDefaultTemplate = "Prefabs/UI/UIMessage";

  // Builds the dialog from `templatePath` (the default one when empty); none when it is missing.
  static UIMessage* Create(const std::string& templatePath = "");

  void SetTitle(const std::string& title, bool isKey = false);
  void SetMessage(const std::string& message, bool isKey = false);
  // The label of one button (the first Text below it); another value changes nothing.
  void SetButtonText(UIMessageButton button, const std::string& buttonText, bool isKey = false);

  void Alter(UIMessageListener _listener = {}, std::any _param = {});    // Ok only
  void Confirm(UIMessageListener _listener = {}, std::any _param = {});  // Confirm and Cancel

  void OnClick_BtnOk();
  void OnClick_BtnConfirm();
  void OnClick_BtnCancel();

  spire::Ref<spire::Text> titleText;
  spire::Ref<spire::Text> messageText;
  spire::Ref<spire::GameObject> btnOk;
  spire::Ref<spire::GameObject> btnCancel;
  spire::Ref<spire::GameObject> btnConfirm;
  UIMessageListener listener;
  std::any param;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;  // the buttons' default labels from the language table

 private:
  void Pressed(UIMessageButton button);
  void ShowButtons(bool ok, bool confirm, bool cancel);
};

}  // namespace Brenvik::Core
