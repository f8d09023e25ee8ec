#pragma once
// UIShopItem: one row of the hero shop. Its button shows the row's hero in the shop.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UIShopItem : public spire::Component {
 public:
  spire::Ref<spire::GameObject> hero;  // the hero template of this row

  void SetItemData(spire::GameObject* heroObject, int itemIndex);  // does nothing
  void OnClick_Item();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};
