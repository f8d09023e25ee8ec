#pragma once
// UIPrivacyPolicy: the consent screen. Its text (a HyperlinkText) names the user agreement and
// the privacy policy as links; a tap opens the page whose address the language table keeps
// under the link's name, in the full-screen web view. Agreeing stores "privacyPolicyAgreed" = 1
// for good, calls the listener (when one was given) and removes the screen; refusing removes
// it and quits the game. A player who has agreed never sees it again: Show removes the screen
// at once and calls no listener.
//
// Nothing in the game flow opens it at the first start; the about screen opens it so that the
// player can read what they agreed to.

#include "platform/webview/WebView.h"
#include "services/HyperlinkText.h"
#include "ui/framework/UIBaseV3.h"

#include <functional>
#include <string>

class UIPrivacyPolicy : public Brenvik::Core::UIBaseV3<UIPrivacyPolicy> {
 public:
  static constexpr const char* kAgreedKey = "privacyPolicyAgreed";
  static constexpr float kFadeSeconds = 0.4f;
  using AgreedListener = std::function<void()>;

  spire::Ref<HyperlinkText> contentText;
  std::string userAgreementUrl;  // template settings, not read by the code
  std::string privacyPolicyUrl;
  AgreedListener listener;

  static bool Agreed();
  using UIBaseV3::Show;  // shows without asking (the about screen's way in)
  void Show(AgreedListener onAgreed);

  void OnClick_BtnAgree();
  void OnClick_BtnRefuse();
  void OnClick_Href(const std::string& name);

  // Opens the full-screen web view on `address`: 0.4 s fade, closed by the back action or by the
  // page's "close" and "showShop" messages. The view, or none without a world.
  static spire::WebView* ShowWebView(const std::string& address);

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void OnDestroy() override;

 private:
  int hrefSubscription_ = 0;
};
