/*
 * Fills the pre-start screen from the stored game data each time it is shown, then passes each
 * button on to the screen or manager that does the work. OnShow decides which offers are visible;
 * the click handlers look their target up at the moment of the press and do nothing more than
 * click when it is absent.
 */
#include "ui/ingame/UIGame.h"

#include "data/CompositeFormat.h"
#include "data/GameData.h"
#include "engine/core/Transform.h"
#include "run/GameManager.h"
#include "services/AdUtils.h"
#include "services/UIAdRemove.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/meta/UILevelsPage.h"
#include "ui/meta/UIShop.h"
#include "ui/meta/UIUnlockLevel.h"

void UIGame::Register() {
  RegisterScreen("UIGame")
      .Method("OnClick_StartGame", &UIGame::OnClick_StartGame)
      .Method("OnClick_Levels", &UIGame::OnClick_Levels)
      .Method("OnClick_SkipLevel", &UIGame::OnClick_SkipLevel)
      .Method("OnClick_AdRemove", &UIGame::OnClick_AdRemove)
      .Method("OnClick_Shop", &UIGame::OnClick_Shop);
}

void UIGame::VisitFields(spire::FieldVisitor& v) {
  UIBaseV3::VisitFields(v);
  v.Field("coinText", coinText);
  v.Field("ticketText", ticketText);
  v.Field("adRemoveButton", adRemoveButton);
}

void UIGame::OnShow() {
  // Set on every showing, in both directions, so the button follows the current state and not the
  // one it had last time.
  if (spire::GameObject* button = adRemoveButton.Get()) button->SetActive(!AdUtils::IsAdRemoved());
  const GameData& data = GameData::Instance();
  // Both balances are read once per showing; a label the template leaves out is skipped.
  if (spire::Text* t = ticketText.Get()) t->text = Brenvik::Core::FormatValue(data.ticket, "N0");
  if (spire::Text* t = coinText.Get()) t->text = Brenvik::Core::FormatValue(data.coin, "N0");
  // Found by its child name and not through a field, so renaming the child in the template would
  // leave the button as it is there.
  if (spire::Transform* skip = transform()->Find("SkipButton"))
    skip->gameObject()->SetActive(UIUnlockLevel::CanSkip());
}

void UIGame::OnClick_Levels() {
  PlayClick();
  if (UILevelsPage* page = UILevelsPage::Instance()) page->Show();
}

void UIGame::OnClick_SkipLevel() {
  PlayClick();
  if (UIUnlockLevel* offer = UIUnlockLevel::Instance()) offer->Show();
}

void UIGame::OnClick_StartGame() {
  PlayClick();
  if (GameManager* gm = GameManager::Find()) gm->StartGame();
}

void UIGame::OnClick_AdRemove() {
  PlayClick();
  if (auto* offer = UIAdRemove::Instance()) offer->Show();
}

void UIGame::OnClick_Shop() {
  PlayClick();
  if (auto* shop = UIShop::Instance()) shop->Show();
}
