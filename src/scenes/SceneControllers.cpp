/*
 * Starts up the splash, home and game scenes. The splash runs as a timed sequence that ends by
 * loading scene 1; the home scene loads its tables and the progress data before it shows its
 * screen; the game scene hides the banner and creates the sound facade.
 */
#include "scenes/SceneControllers.h"

#include "data/CTblAchievements.h"
#include "data/CTblConfig.h"
#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "run/SoundManager.h"
#include "scenes/YardScene.h"
#include "services/AdUtils.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/meta/UIHome.h"

using namespace spire;

void SceneStart::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("analyticsAppId", analyticsAppId);
  v.Field("companyText", companyText);
  v.Field("warningText", warningText);
}

void SceneGame::Start() {
  AdUtils::HideBannerAd();
  SoundManager::Instance();
}

void SceneStart::Start() { StartSequence(LoadSceneHome(3)); }

// The delay applies to each notice: with 3, the splash lasts about 3 seconds, or 6 in Simplified
// Chinese, where the warning replaces the company text.
Sequence SceneStart::LoadSceneHome(float delayTime) {
  ShowWithClip(companyText.Get(), "");
  co_await Wait(delayTime);
  if (Brenvik::Core::CTblString::Instance().GetLanguage() == "ChineseSimplified") {
    if (companyText) companyText->SetActive(false);
    ShowWithClip(warningText.Get(), "FadeIn");
    co_await Wait(delayTime);
  }
  co_await EndOfFrame();
  GetWorld()->Scenes().LoadScene(1);
}

void SceneHome::Start() {
  Brenvik::Core::CTblString::Instance().Load();
  Brenvik::Core::CTblConfig::Instance().LoadAsync("Data/Config.csv", true);
  CTblAchievements::Instance().LoadAsync("Data/Achievements.csv", true);
  GameData::Instance().Load();
  SoundManager::Instance();  // the music starts with the first scene that has menus
  if (UIHome* home = UIHome::Instance()) home->Show();
}

// The three controllers have no Register of their own, so they are registered here directly, under
// the names scene data uses.
void RegisterSceneTypes() {
  YardControls::Register();
  TypeRegistry::Register<SceneStart, Component>("SceneStart");
  TypeRegistry::Register<SceneHome, Component>("SceneHome");
  TypeRegistry::Register<SceneGame, Component>("SceneGame");
}
