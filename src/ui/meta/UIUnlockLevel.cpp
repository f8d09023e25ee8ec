/*
 * Trades a watched ad for the next level. Enabling the panel subscribes the offer and disabling
 * unsubscribes it, so the panel has to stay active while the ad plays. The exchange ends either in
 * OnAdRewarded, called by the offer, or in Update, which polls for an ad that closed without a
 * reward.
 */
#include "ui/meta/UIUnlockLevel.h"

#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "run/GameManager.h"
#include "ui/framework/ScreenHelpers.h"

bool UIUnlockLevel::CanSkip() {
  const GameData& data = GameData::Instance();
  // If TotalLevel were 50, level 49 could be skipped and level 50 could not.
  return data.gameMode == EGameMode::Levels && data.levelSelected < GameData::TotalLevel;
}

void UIUnlockLevel::OnEnable() { offer_.Subscribe(); }

void UIUnlockLevel::OnDisable() {
  offer_.Unsubscribe();
  watching_ = false;
}

void UIUnlockLevel::OnShow() {
  // "Level 6": the level a watched video leads to.
  if (spire::Transform* label = transform()->Find("Panel/Level")) {
    if (auto* text = label->gameObject()->GetComponent<spire::Text>())
      text->text =
          Brenvik::Core::CTblString::Instance().GetValue("MyLevels", GameData::Instance().levelSelected + 1);
  }
}

void UIUnlockLevel::OnClick_WatchAdVideo() {
  PlayClick();
  if (!CanSkip()) {
    gameObject()->SetActive(false);
    return;
  }
  watching_ = offer_.Show();
  if (!watching_) gameObject()->SetActive(false);
}

void UIUnlockLevel::Update() {
  // The ad closed without paying (skipped): nothing to skip to, close the panel.
  if (watching_ && !offer_.IsWaiting()) {
    watching_ = false;
    gameObject()->SetActive(false);
  }
}

void UIUnlockLevel::OnClick_Close() {
  PlayClick();
  gameObject()->SetActive(false);
}

void UIUnlockLevel::OnAdRewarded(bool reward) {
  GameData& data = GameData::Instance();
  // The bound is tested again at payout, so this step cannot carry levelSelected past TotalLevel.
  if (reward && data.levelSelected < GameData::TotalLevel) {
    data.levelSelected += 1;
    data.Save();
  }
  watching_ = false;
  gameObject()->SetActive(false);
  // Comes after the level change so that the tower is built for the new level; without a run
  // controller only the selection changes.
  if (GameManager* run = GameManager::Find()) run->BuildGame();
}

void UIUnlockLevel::Register() {
  RegisterScreen("UIUnlockLevel")
      .Method("OnClick_WatchAdVideo", &UIUnlockLevel::OnClick_WatchAdVideo)
      .Method("OnClick_Close", &UIUnlockLevel::OnClick_Close);
}
