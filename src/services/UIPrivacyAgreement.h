#pragma once
// UIPrivacyAgreement: the privacy agreement screen (see AgreementScreen).

#include "services/AgreementScreen.h"

class UIPrivacyAgreement : public AgreementScreen<UIPrivacyAgreement> {
 public:
  static void Register() { RegisterAgreement("UIPrivacyAgreement"); }
};
