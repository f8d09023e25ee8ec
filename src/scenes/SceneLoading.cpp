/*
 * Forwards both kinds of scene change to the loading overlay and returns its pointer, which is
 * null when no overlay could be built.
 */
#include "scenes/SceneLoading.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "scenes/UILoading.h"

UILoading* SceneLoading::LoadScene(const std::string& _nextScene) {
  nextScene = _nextScene;
  return UILoading::LoadScene(_nextScene);
}

UILoading* SceneLoading::ReloadScene() {
  spire::World* world = spire::World::Current();
  return UILoading::LoadScene(world ? world->Scenes().ActiveSceneName() : std::string());
}
