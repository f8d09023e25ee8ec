/*
 * Fills the about screen's labels from the application data and routes its buttons to the legal
 * pages or the consent screen. Labels are written when the screen is shown, and each button plays
 * the click sound before acting. The web pages open through UIPrivacyPolicy, which also tells
 * whether consent has been given.
 */
#include "services/UIAboutUs.h"

#include "data/CTblString.h"
#include "engine/core/Reflection.h"
#include "platform/Application.h"
#include "services/UIPrivacyPolicy.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/framework/Toast.h"

using Brenvik::Core::CTblString;

// Each label is optional: an unset reference is skipped and the others are still filled.
void UIAboutUs::OnShow() {
  if (spire::Text* t = productText.Get()) t->text = spire::Application::ProductName();
  if (spire::Text* t = versionText.Get())
    t->text = CTblString::Instance().GetValue("AboutUs_Version", spire::Application::Version());
  if (spire::Text* t = companyText.Get()) t->text = spire::Application::CompanyName();
}

void UIAboutUs::OnClick_Close() {
  PlayClick();
  Hide();
}

void UIAboutUs::OnClick_UserAgreement() {
  PlayClick();
  // The address is looked up at the moment of the click, so it comes from the language table as it
  // stands then.
  UIPrivacyPolicy::ShowWebView(CTblString::Instance().GetValue(kUserAgreementLink));
}

void UIAboutUs::OnClick_PrivacyPolicy() {
  PlayClick();
  UIPrivacyPolicy::ShowWebView(CTblString::Instance().GetValue(kPrivacyPolicyLink));
}

void UIAboutUs::OnClick_Consent() {
  PlayClick();
  if (UIPrivacyPolicy::Agreed()) {
    // Once agreed the consent screen removes itself; the pages above stay readable.
    if (auto* toast = Brenvik::Core::Toast::Instance()) toast->Show("AboutUs_AlreadyAgreed", 3);
    return;
  }
  // Reached only while consent is still open. The listener is default-constructed, so this screen
  // attaches no follow-up of its own to the player's answer.
  if (UIPrivacyPolicy* consent = UIPrivacyPolicy::Instance())
    consent->Show(UIPrivacyPolicy::AgreedListener());
}

void UIAboutUs::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("productText", productText);
  v.Field("versionText", versionText);
  v.Field("companyText", companyText);
}

void UIAboutUs::Register() {
  RegisterScreen("UIAboutUs")
      .Method("OnClick_Close", &UIAboutUs::OnClick_Close)
      .Method("OnClick_UserAgreement", &UIAboutUs::OnClick_UserAgreement)
      .Method("OnClick_PrivacyPolicy", &UIAboutUs::OnClick_PrivacyPolicy)
      .Method("OnClick_Consent", &UIAboutUs::OnClick_Consent);
}
