/*
 * Turns a tap on a row into a hero selection in the shop and, when the row starts, decides whether
 * it shows its hero's icon or its number.
 */
#include "ui/meta/UIShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "run/Hero.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/meta/UIShop.h"

using namespace spire;

void UIShopItem::SetItemData(GameObject* /*heroObject*/, int /*itemIndex*/) {}

void UIShopItem::OnClick_Item() {
  PlayClick();
  if (UIShop* shop = UIShop::Find()) shop->UpdateHeroSelect(hero.Get());
}

void UIShopItem::ShowIcon() {
  GameObject* original = hero.Get();
  Hero* h = original ? original->GetComponent<Hero>() : nullptr;
  // The tests run left to right, so a row without a hero, a template without a Hero component and
  // an icon without a texture all come out false before anything null is followed.
  const bool has = h && h->icon && h->icon->texture;
  if (Image* image = icon.Get()) {
    image->sprite = has ? h->icon : nullptr;
    image->gameObject()->SetActive(has);
  }
  // A hero with an icon still gets the number when the row has no Image to draw it on.
  if (GameObject* n = number.Get()) n->SetActive(!has || !icon);
  if (!has)
    Log::Warning(
        "shop: hero {} has no icon (the build renders them into UI/HeroIcons); its row shows the numbered "
        "tile",
        original ? original->Name() : std::string("(none)"));
}

void UIShopItem::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("hero", hero);
  v.Field("icon", icon);
  v.Field("number", number);
}

void UIShopItem::Register() {
  TypeRegistry::Register<UIShopItem, Component>("UIShopItem")
      .Method("OnClick_Item", &UIShopItem::OnClick_Item);
}
