// Behaviour of the screens a run opens: start, heads-up display, game over, win, tutorial.

#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "run/GameManager.h"
#include "run/SoundManager.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/ingame/UIGame.h"
#include "ui/ingame/UIGameOver.h"
#include "ui/ingame/UIGamePlay.h"
#include "ui/ingame/UIGameWin.h"
#include "ui/ingame/UITutorial.h"
#include "ui/meta/UILuckySpin.h"

#include <fmt/format.h>

#include <cmath>

namespace {
void PlayClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
}
}  // namespace

void UIGame::OnClick_Start() {
  PlayClick();
  if (GameManager* gm = GameManager::Find()) gm->StartGame();
}

void UIGamePlay::OnCollectCoin(int amount, spire::Vector2) {
  // Picked-up coins are banked at once, so that leaving the run never loses them.
  GameData::Instance().AddCoin(amount);
}

void UIGamePlay::OnCollectLife(float, spire::Vector2) {}

void UIGamePlay::Update() {
  GameManager* gm = GameManager::Find();
  if (!gm) return;
  int seconds = static_cast<int>(std::ceil(gm->life));
  SetChildText(gameObject(), "Time", fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
  SetChildText(gameObject(), "Height",
               fmt::format("{:.0f}M / {:.0f}M", std::max(0.0f, gm->GetCurrentHeight()), towerHeight));
  SetChildText(gameObject(), "Coins", fmt::format("{}", gm->rewardCoin));
}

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
  if (spire::World* world = GetWorld()) world->Scenes().LoadScene(world->Scenes().ActiveSceneName());
}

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

void UITutorial::OnClick_Start() {
  PlayClick();
  Hide();
  if (GameManager* gm = GameManager::Find()) gm->StartGame();
}
