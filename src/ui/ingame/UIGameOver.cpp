#include "ui/ingame/UIGameOver.h"

#include "data/CTblString.h"
#include "data/GameData.h"
#include "run/GameManager.h"
#include "scenes/SceneLoading.h"
#include "ui/framework/ScreenHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

void UIGameOver::OnShow() {
  GameManager* gm = GameManager::Find();
  if (!gm) return;
  // The reason's name picks the title ("GameOver_Ocean" ...).
  std::string title =
      Brenvik::Core::CTblString::Instance().GetValue("GameOver_" + std::string(ToString(gm->gameOverReason)));
  SetChildText(gameObject(), "Panel/Title", title);
  SetChildText(gameObject(), "Panel/Height", fmt::format("{:.0f}M", std::max(0.0f, gm->GetCurrentHeight())));
}

void UIGameOver::OnClick_TryAgain() {
  PlayClick();
  HideImmediate();
  // A fresh attempt is a fresh scene visit (nothing of the lost run carries over); the same
  // level is asked for again, since loading the progress would pick the next unplayed one.
  const GameData& data = GameData::Instance();
  GameManager::RequestRun(data.gameMode, data.levelSelected);
  SceneLoading::ReloadScene();
}

void UIGameOver::OnClick_Home() {
  PlayClick();
  HideImmediate();
  SceneLoading::LoadScene("Home");
}
