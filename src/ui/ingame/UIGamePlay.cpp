#include "ui/ingame/UIGamePlay.h"

#include "data/GameData.h"

void UIGamePlay::OnCollectCoin(int amount, spire::Vector2) {
  // Picked-up coins are banked at once, so that leaving the run never loses them.
  GameData::Instance().AddCoin(amount);
}

void UIGamePlay::OnCollectLife(float, spire::Vector2) {}
