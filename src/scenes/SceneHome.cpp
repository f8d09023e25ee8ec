#include "scenes/SceneHome.h"

#include "data/CTblAchievements.h"
#include "data/CTblConfig.h"
#include "data/CTblString.h"
#include "data/GameData.h"
#include "run/SoundManager.h"
#include "ui/meta/UIHome.h"
#include "ui/meta/UITutorialHome.h"

void SceneHome::Start() {
  Brenvik::Core::CTblString::Instance().Load();
  Brenvik::Core::CTblConfig::Instance().LoadAsync("Data/Config.csv", true);
  CTblAchievements::Instance().LoadAsync("Data/Achievements.csv", true);
  GameData& data = GameData::Instance();
  data.Load();
  SoundManager::Instance();  // the music starts with the first scene that has menus
  UITutorialHome* tutorial = data.TutorialCompleted() ? nullptr : UITutorialHome::Instance();
  if (tutorial) tutorial->Show();
  if (UIHome* home = UIHome::Instance()) home->Show();
  // The prompt is shown first but drawn over the home screen (and catches the taps first).
  if (tutorial) tutorial->transform()->SetAsLastSibling();
}
