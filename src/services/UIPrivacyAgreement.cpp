/*
 * Puts the product and company names into the agreement's title and body text. Showing the screen
 * applies both templates in full; afterwards LateUpdate repeats the step every frame through
 * Refresh.
 */
#include "services/UIPrivacyAgreement.h"

#include "engine/core/Reflection.h"
#include "platform/Application.h"

using Brenvik::Core::FormatArg;

void UIPrivacyAgreement::Fill(bool onlyChanged) {
  const FormatArg title[] = {FormatArg(spire::Application::ProductName())};
  // Order matters: the body template receives the company first and the product second, while the
  // title receives only the product.
  const FormatArg content[] = {FormatArg(spire::Application::CompanyName()),
                               FormatArg(spire::Application::ProductName())};
  if (onlyChanged) {
    title_.Refresh(titleText.Get(), title);
    content_.Refresh(contentText.Get(), content);
  } else {
    title_.Apply(titleText.Get(), title);
    content_.Apply(contentText.Get(), content);
  }
}

void UIPrivacyAgreement::OnShow() { Fill(false); }

// A language change re-reads the labels' templates; they are filled in again before drawing.
void UIPrivacyAgreement::LateUpdate() { Fill(true); }

// Closes through HideImmediate and plays no click sound here.
void UIPrivacyAgreement::OnClick_BtnClose() { HideImmediate(); }

void UIPrivacyAgreement::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("titleText", titleText);
  v.Field("contentText", contentText);
}

void UIPrivacyAgreement::Register() {
  RegisterScreen("UIPrivacyAgreement").Method("OnClick_BtnClose", &UIPrivacyAgreement::OnClick_BtnClose);
}
