/*
 * Asks for consent, remembers it under one preference key and opens linked pages in a web view.
 * Show keeps the listener and subscribes to the text's links; the button handlers then finish the
 * dialog and destroy its object, and OnDestroy drops the subscription. ShowWebView is static and
 * its callbacks hold nothing of the screen, so an open page does not depend on the dialog.
 */
#include "services/UIPrivacyPolicy.h"

#include "data/CTblString.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflection.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeRegistry.h"
#include "platform/Application.h"

#include <memory>

using namespace spire;

bool UIPrivacyPolicy::Agreed() { return PlayerPrefs::HasKey(kAgreedKey); }

void UIPrivacyPolicy::Show(AgreedListener onAgreed) {
  if (Agreed()) {
    gameObject()->SetActive(false);
    spire::Destroy(gameObject());
    Log::Info("PrivacyPolicy has been agreed");
    return;
  }
  gameObject()->SetActive(true);
  listener = std::move(onAgreed);
  // An id of 0 means "not subscribed", so a second Show adds no second handler and a link opens
  // one page per tap. The lambda captures this, which is why OnDestroy has to remove it.
  if (HyperlinkText* text = contentText.Get(); text && hrefSubscription_ == 0)
    hrefSubscription_ = text->onHrefClick.Add([this](const std::string& name) { OnClick_Href(name); });
}

void UIPrivacyPolicy::OnClick_BtnAgree() {
  // Stored before the listener runs, so a listener that asks Agreed() already gets true.
  PlayerPrefs::SetInt(kAgreedKey, 1);
  if (listener) listener();
  spire::Destroy(gameObject());
}

void UIPrivacyPolicy::OnClick_BtnRefuse() {
  spire::Destroy(gameObject());
  Application::Quit();
}

void UIPrivacyPolicy::OnClick_Href(const std::string& name) {
  Log::Info("privacy policy: link {}", name);
  ShowWebView(Brenvik::Core::CTblString::Instance().GetValue(name));
}

WebView* UIPrivacyPolicy::ShowWebView(const std::string& address) {
  WebView* view = WebView::Create();
  if (!view) return nullptr;
  view->SetFrame(0, 0, Screen::Width(), Screen::Height());
  Ref<WebView> ref(view);
  // The back action and the page messages each hold a copy of close. They share this one flag, so
  // whichever comes second finds it true and does nothing.
  auto closed = std::make_shared<bool>(false);
  auto close = [ref, closed] {
    WebView* v = ref.Get();
    if (!v || *closed) return;
    *closed = true;
    v->Hide(kFadeSeconds);
    v->CleanCache();
    // The fade plays on the surface until the view's object goes.
    spire::Destroy(v->gameObject(), kFadeSeconds);
  };
  view->onPageFinished = [](int, const std::string&) {};
  view->onShouldClose = [close] {
    close();
    return true;
  };
  // "close" and "showShop" both just close the page, "shopHongBao" is only logged, and other
  // messages are ignored.
  view->onMessageReceived = [close](const std::string& path) {
    if (path == "close" || path == "showShop") {
      close();
    } else if (path == "shopHongBao") {
      Log::Info("shopHongBao");
    }
  };
  view->Load(address);
  view->Show(kFadeSeconds);
  return view;
}

void UIPrivacyPolicy::OnDestroy() {
  if (HyperlinkText* text = contentText.Get(); text && hrefSubscription_ != 0)
    text->onHrefClick.Remove(hrefSubscription_);
  hrefSubscription_ = 0;
}

void UIPrivacyPolicy::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("contentText", contentText);
  v.Field("userAgreementUrl", userAgreementUrl);
  v.Field("privacyPolicyUrl", privacyPolicyUrl);
}

void UIPrivacyPolicy::Register() {
  // Show takes the listener here, so the screen's bindings are listed by hand.
  spire::TypeRegistry::Register<UIPrivacyPolicy, Component>("UIPrivacyPolicy")
      .Method("Show", static_cast<void (UIBaseV3::*)()>(&UIBaseV3::Show))
      .Method("Hide", &UIPrivacyPolicy::Hide)
      .Method("HideImmediate", &UIPrivacyPolicy::HideImmediate)
      .Method("OnClick_BtnAgree", &UIPrivacyPolicy::OnClick_BtnAgree)
      .Method("OnClick_BtnRefuse", &UIPrivacyPolicy::OnClick_BtnRefuse);
}
