#include "scenes/SceneTypes.h"

#include "engine/core/TypeRegistry.h"
#include "scenes/SceneGame.h"
#include "scenes/SceneHome.h"
#include "scenes/SceneStart.h"
#include "scenes/YardScene.h"

using namespace spire;

void RegisterSceneTypes() {
  YardControls::Register();
  TypeRegistry::Register<SceneStart, Component>("SceneStart");
  TypeRegistry::Register<SceneHome, Component>("SceneHome");
  TypeRegistry::Register<SceneGame, Component>("SceneGame");
}
