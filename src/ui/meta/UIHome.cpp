#include "ui/meta/UIHome.h"

#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "ui/framework/ScreenHelpers.h"

#include <fmt/format.h>

namespace {
constexpr int kLevelsForEndless = 10;  // completed levels that unlock the endless mode
}  // namespace

void UIHome::OnShow() {
  GameData& data = GameData::Instance();
  SetChildText(gameObject(), "Coins", fmt::format("{}", data.coin));
  SetChildText(gameObject(), "Level",
               Brenvik::Core::CTblString::Instance().GetValue("MyLevels", data.levelCompeleted + 1));
}

void UIHome::OnClick_StartGame_Levels() {
  PlayClick();
  GameData& data = GameData::Instance();
  data.levelSelected = data.levelCompeleted + 1;
  data.gameMode = EGameMode::Levels;
  GetWorld()->Scenes().LoadScene("Game");
}

void UIHome::OnClick_StartGame_Infinite() {
  PlayClick();
  GameData& data = GameData::Instance();
  if (data.levelCompeleted > kLevelsForEndless - 1) {
    data.gameMode = EGameMode::Infinite;
    GetWorld()->Scenes().LoadScene("Game");
    return;
  }
  // Until toasts exist, the refusal shows where the level label is.
  SetChildText(gameObject(), "Level",
               Brenvik::Core::CTblString::Instance().GetValue("Game_InfiniteDisable", kLevelsForEndless));
}
