#pragma once
// UIUserAgreement: the user agreement, with the product ({0} of the title; {1} of the text) and the company
// ({0} of the text) filled into the template texts each time it is shown. Close hides it at once.

#include "engine/ui/Text.h"
#include "services/FormattedLabel.h"
#include "ui/framework/UIBaseV3.h"

class UIUserAgreement : public Brenvik::Core::UIBaseV3<UIUserAgreement> {
 public:
  spire::Ref<spire::Text> titleText;
  spire::Ref<spire::Text> contentText;

  void OnShow() override;
  void OnClick_BtnClose();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void LateUpdate() override;

 private:
  void Fill(bool onlyChanged);
  FormattedLabel title_, content_;
};
