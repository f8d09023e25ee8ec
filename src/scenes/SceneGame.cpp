#include "scenes/SceneGame.h"

#include "run/SoundManager.h"
#include "services/AdUtils.h"

void SceneGame::Start() {
  AdUtils::HideBannerAd();
  SoundManager::Instance();
}
