#include "ui/meta/LevelStart.h"

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "run/GameManager.h"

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

void LoadScene(const char* name) {
  if (spire::World* world = spire::World::Current()) {
    if (!world->Scenes().LoadScene(name)) spire::Log::Warning("levels: no scene {}", name);
  }
}

}  // namespace LevelStart
