#pragma once
// UIPromo: the promotion screen, one record's picture; tapping it opens the record's address,
// Close destroys the screen. "UIPromo" for full-screen records, "UIPromo_Banner" for banners,
// built from "Prefabs/<name>" under the screens when no object of that name exists.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "services/PromoMgr.h"

class UIPromo : public spire::Component {
 public:
  SPromoInfo m_promoInfo;
  spire::Ref<spire::Image> m_Pic;

  static spire::GameObject* Show(const SPromoInfo& info);
  bool ShowPromo(const SPromoInfo& info);
  void OnClick_Close();
  void OnClick_Pic();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  bool shown_ = false;
};
