/*
 * Calls the static Register of nine run screens, one after another and with no condition, so a new
 * screen joins them by adding its header and one line here.
 */
#include "ui/ingame/ScreenTypes.h"

#include "ui/ingame/UICountDown.h"
#include "ui/ingame/UIGame.h"
#include "ui/ingame/UIGameOver.h"
#include "ui/ingame/UIGamePause.h"
#include "ui/ingame/UIGamePlay.h"
#include "ui/ingame/UIGameWin.h"
#include "ui/ingame/UILoadLevel.h"
#include "ui/ingame/UITutorial.h"
#include "ui/ingame/UITutorialStep.h"

void RegisterInGameScreens() {
  UILoadLevel::Register();
  UIGame::Register();
  UIGamePlay::Register();
  UIGamePause::Register();
  UICountDown::Register();
  UIGameOver::Register();
  UIGameWin::Register();
  UITutorial::Register();
  UITutorialStep::Register();
}
