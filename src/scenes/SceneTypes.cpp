/*
 * Enters the scene components in the type registry under their names, with Component as the base
 * of each. YardControls, UILoading and Version bring their own Register; the other four are
 * entered directly here.
 */
#include "scenes/SceneTypes.h"

#include "engine/core/TypeRegistry.h"
#include "scenes/SceneGame.h"
#include "scenes/SceneHome.h"
#include "scenes/SceneStart.h"
#include "scenes/TutorialRun.h"
#include "scenes/UILoading.h"
#include "scenes/Version.h"
#include "scenes/YardScene.h"

using namespace spire;

void RegisterSceneTypes() {
  YardControls::Register();
  TypeRegistry::Register<SceneStart, Component>("SceneStart");
  TypeRegistry::Register<SceneHome, Component>("SceneHome");
  TypeRegistry::Register<SceneGame, Component>("SceneGame");
  TypeRegistry::Register<TutorialRun, Component>("TutorialRun");
  UILoading::Register();
  Brenvik::Version::Register();
}
