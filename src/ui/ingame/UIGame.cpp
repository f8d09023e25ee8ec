#include "ui/ingame/UIGame.h"

#include "engine/core/Transform.h"
#include "run/GameManager.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/meta/UILevelsPage.h"
#include "ui/meta/UIUnlockLevel.h"

void UIGame::OnClick_Start() {
  PlayClick();
  if (GameManager* gm = GameManager::Find()) gm->StartGame();
}

void UIGame::OnShow() {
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
