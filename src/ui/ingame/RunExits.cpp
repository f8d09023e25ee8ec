#include "ui/ingame/RunExits.h"

#include "data/GameData.h"
#include "run/GameManager.h"
#include "scenes/SceneLoading.h"
#include "ui/framework/Toast.h"

namespace RunExits {

void TryAgain() {
  const GameData& data = GameData::Instance();
  GameManager::RequestRun(data.gameMode, data.levelSelected);
  SceneLoading::ReloadScene();
}

void Home() { SceneLoading::LoadScene("Home"); }

void OpenLeaderboard() {
  if (auto* toast = Brenvik::Core::Toast::Instance()) toast->Show("Hud_Leaderboard_Soon");
}

}  // namespace RunExits
