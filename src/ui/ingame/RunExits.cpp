/*
 * Turns the exits shared by the run's screens into single calls on the scene loader and the
 * leaderboard.
 */
#include "ui/ingame/RunExits.h"

#include "data/GameData.h"
#include "run/GameManager.h"
#include "scenes/SceneLoading.h"
#include "services/Leaderboard.h"

namespace RunExits {

void TryAgain() {
  const GameData& data = GameData::Instance();
  // Requested before the reload, so that the new visit finds its mode and level waiting.
  GameManager::RequestRun(data.gameMode, data.levelSelected);
  SceneLoading::ReloadScene();
}

void Home() { SceneLoading::LoadScene("Home"); }

void OpenLeaderboard() { Leaderboard::OpenOrSignIn(); }

}  // namespace RunExits
