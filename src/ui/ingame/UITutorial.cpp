#include "ui/ingame/UITutorial.h"

#include "run/GameManager.h"
#include "ui/framework/ScreenHelpers.h"

void UITutorial::OnClick_Start() {
  PlayClick();
  Hide();
  if (GameManager* gm = GameManager::Find()) gm->StartGame();
}
