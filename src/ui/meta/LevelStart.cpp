#include "ui/meta/LevelStart.h"

#include "data/GameData.h"
#include "run/GameManager.h"
#include "scenes/SceneLoading.h"

namespace LevelStart {

void Play(int level) {
  GameData& data = GameData::Instance();
  data.levelSelected = level;
  // A level chosen here is a level of the levels mode, also when the last run was endless.
  data.gameMode = EGameMode::Levels;
  if (GameManager* run = GameManager::Find()) {
    run->BuildGame();
    return;
  }
  GameManager::RequestRun(EGameMode::Levels, level);
  LoadScene("Game");
}

void LoadScene(const char* name) { SceneLoading::LoadScene(name); }

}  // namespace LevelStart
