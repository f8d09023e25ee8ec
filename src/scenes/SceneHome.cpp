#include "scenes/SceneHome.h"

#include "data/CTblAchievements.h"
#include "data/CTblConfig.h"
#include "data/CTblString.h"
#include "data/GameData.h"
#include "run/SoundManager.h"
#include "ui/meta/UIHome.h"

using namespace spire;

void SceneHome::Start() {
  Brenvik::Core::CTblString::Instance().Load();
  Brenvik::Core::CTblConfig::Instance().LoadAsync("Data/Config.csv", true);
  CTblAchievements::Instance().LoadAsync("Data/Achievements.csv", true);
  GameData::Instance().Load();
  SoundManager::Instance();  // the music starts with the first scene that has menus
  if (UIHome* home = UIHome::Instance()) home->Show();
}
