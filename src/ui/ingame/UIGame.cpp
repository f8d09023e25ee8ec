#include "ui/ingame/UIGame.h"

#include "run/GameManager.h"
#include "ui/framework/ScreenHelpers.h"

void UIGame::OnClick_Start() {
  PlayClick();
  if (GameManager* gm = GameManager::Find()) gm->StartGame();
}
