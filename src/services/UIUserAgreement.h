#pragma once
// UIUserAgreement: the user agreement screen (see AgreementScreen).

#include "services/AgreementScreen.h"

class UIUserAgreement : public AgreementScreen<UIUserAgreement> {
 public:
  static void Register() { RegisterAgreement("UIUserAgreement"); }
};
