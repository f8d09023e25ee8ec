#pragma once
// UIShopItem: one row of the hero shop. Its button shows the row's hero in the shop; the row
// wears the hero's icon (rendered from the hero by the build), or, when the hero has none, the
// coloured tile with its number (logged once per row).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace spire {
class Image;
}

class UIShopItem : public spire::Component {
 public:
  spire::Ref<spire::GameObject> hero;    // the hero template of this row
  spire::Ref<spire::Image> icon;         // shows the hero's icon
  spire::Ref<spire::GameObject> number;  // the tile's number, shown without an icon

  void SetItemData(spire::GameObject* heroObject, int itemIndex);  // does nothing
  void OnClick_Item();
  // Puts the hero's icon on the row, or the numbered tile when there is none.
  void ShowIcon();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override { ShowIcon(); }
};
