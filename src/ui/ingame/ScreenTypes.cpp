#include "ui/ingame/ScreenTypes.h"

#include "ui/ingame/UIGame.h"
#include "ui/ingame/UIGameOver.h"
#include "ui/ingame/UIGamePlay.h"
#include "ui/ingame/UIGameWin.h"
#include "ui/ingame/UILoadLevel.h"
#include "ui/ingame/UITutorial.h"
#include "ui/meta/UILuckySpin.h"

void RegisterInGameScreens() {
  UILoadLevel::RegisterScreen("UILoadLevel");
  UIGame::RegisterScreen("UIGame");
  UIGamePlay::RegisterScreen("UIGamePlay");
  UIGameOver::RegisterScreen("UIGameOver");
  UIGameWin::RegisterScreen("UIGameWin");
  UITutorial::RegisterScreen("UITutorial").Method("BeginTutorial", &UITutorial::BeginTutorial);
  UILuckySpin::RegisterScreen("UILuckySpin");
}
