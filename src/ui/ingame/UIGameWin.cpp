#include "ui/ingame/UIGameWin.h"

#include "data/CTblString.h"
#include "data/GameData.h"
#include "run/GameManager.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/meta/UILuckySpin.h"

#include <string>

void UIGameWin::OnShow() {
  GameManager* gm = GameManager::Find();
  int stars = gm ? gm->rewardLife : 0;
  std::string shown;
  for (int i = 0; i < 3; ++i) shown += i < stars ? "★" : "☆";
  SetChildText(gameObject(), "Panel/Stars", shown);
  SetChildText(
      gameObject(), "Panel/Level",
      Brenvik::Core::CTblString::Instance().GetValue("MyLevels", GameData::Instance().levelSelected));
}

void UIGameWin::OnClick_Next() {
  PlayClick();
  HideImmediate();
  if (auto* spin = UILuckySpin::Instance()) spin->HideImmediate();
  GameData& data = GameData::Instance();
  if (data.gameMode != EGameMode::Infinite && data.levelSelected < GameData::TotalLevel)
    data.levelSelected += 1;
  if (GameManager* gm = GameManager::Find()) gm->BuildGame();
}

void UIGameWin::OnClick_TryAgain() {
  PlayClick();
  HideImmediate();
  if (auto* spin = UILuckySpin::Instance()) spin->HideImmediate();
  if (GameManager* gm = GameManager::Find()) gm->BuildGame();
}
