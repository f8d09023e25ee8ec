#include "scenes/TutorialRun.h"

#include "engine/core/Reflection.h"
#include "run/GameManager.h"

void TutorialRun::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("level", level);
}

// Awake runs when the scene is built, before the run controller's first frame reads the request.
void TutorialRun::Awake() { GameManager::RequestRun(EGameMode::Levels, level > 0 ? level : 1); }
