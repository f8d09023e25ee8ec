#include "ui/ingame/UIGamePlay.h"

#include "data/GameData.h"
#include "run/GameManager.h"
#include "ui/framework/ScreenHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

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
