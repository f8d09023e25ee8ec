#include "scenes/TutorialRun.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "run/GameManager.h"
#include "scenes/SceneLoading.h"

void TutorialRun::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("level", level);
  v.Field("homeDelay", homeDelay);
}

// Awake runs when the scene is built, before the run controller's first frame reads the request.
void TutorialRun::Awake() { GameManager::RequestRun(EGameMode::Levels, level > 0 ? level : 1); }

void TutorialRun::Start() { StartSequence(HomeAfterWin()); }

spire::Sequence TutorialRun::HomeAfterWin() {
  // A run is won when it is over with stars; the build leaves gameOver set until it is done.
  co_await spire::Until([] {
    GameManager* gm = GameManager::Find();
    return gm && !gm->IsBuilding() && gm->gameOver && gm->rewardLife > 0;
  });
  co_await spire::Wait(homeDelay);
  spire::Log::Info("tutorial run won: back to the home scene");
  SceneLoading::LoadScene("Home");
}
