#include "ui/meta/UIShopItem.h"

#include "engine/core/TypeRegistry.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/meta/UIShop.h"

using namespace spire;

void UIShopItem::SetItemData(GameObject* /*heroObject*/, int /*itemIndex*/) {}

void UIShopItem::OnClick_Item() {
  PlayClick();
  if (UIShop* shop = UIShop::Find()) shop->UpdateHeroSelect(hero.Get());
}

void UIShopItem::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("hero", hero);
}

void UIShopItem::Register() {
  TypeRegistry::Register<UIShopItem, Component>("UIShopItem")
      .Method("OnClick_Item", &UIShopItem::OnClick_Item);
}
