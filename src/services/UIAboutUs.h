#pragma once
// UIAboutUs: the about screen, opened from the settings: product, version and company, the
// user agreement and the privacy policy (pages in the web view; their addresses are the
// language table's texts of the link keys) and the consent screen, so that a player can read
// what they agree to.

#include "engine/ui/Text.h"
#include "ui/framework/UIBaseV3.h"

class UIAboutUs : public Brenvik::Core::UIBaseV3<UIAboutUs> {
 public:
  static constexpr const char* kUserAgreementLink = "UserAgreementUrl";
  static constexpr const char* kPrivacyPolicyLink = "PrivacyPolicyUrl";

  spire::Ref<spire::Text> productText;
  spire::Ref<spire::Text> versionText;
  spire::Ref<spire::Text> companyText;

  void OnShow() override;
  void OnClick_Close();
  void OnClick_UserAgreement();
  void OnClick_PrivacyPolicy();
  void OnClick_Consent();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};
