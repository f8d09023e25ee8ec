#pragma once
// AgreementScreen: the screen of one legal text (the user agreement, the privacy agreement), with
// the product ({0} of the title; {1} of the text) and the company ({0} of the text) filled into the
// template texts each time it is shown, and again after a language change. Close hides it at once.

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "platform/Application.h"
#include "services/FormattedLabel.h"
#include "ui/framework/UIBaseV3.h"

#include <string>

template <class T>
class AgreementScreen : public Brenvik::Core::UIBaseV3<T> {
 public:
  spire::Ref<spire::Text> titleText;
  spire::Ref<spire::Text> contentText;

  void OnShow() override { Fill(false); }
  void OnClick_BtnClose() { this->HideImmediate(); }

  void VisitFields(spire::FieldVisitor& v) override {
    spire::Component::VisitFields(v);
    v.Field("titleText", titleText);
    v.Field("contentText", contentText);
  }

 protected:
  static void RegisterAgreement(const std::string& name) {
    Brenvik::Core::UIBaseV3<T>::RegisterScreen(name).Method("OnClick_BtnClose", &T::OnClick_BtnClose);
  }
  // A language change re-reads the labels' templates; they are filled in again before drawing.
  void LateUpdate() override { Fill(true); }

 private:
  void Fill(bool onlyChanged) {
    using Brenvik::Core::FormatArg;
    const FormatArg title[] = {FormatArg(spire::Application::ProductName())};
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
  FormattedLabel title_, content_;
};
