#include "ui/ingame/ScreenTypes.h"

#include "ui/ingame/UIGame.h"
#include "ui/ingame/UIGameOver.h"
#include "ui/ingame/UIGamePlay.h"
#include "ui/ingame/UIGameWin.h"
#include "ui/ingame/UILoadLevel.h"
#include "ui/ingame/UITutorial.h"

void RegisterInGameScreens() {
  UILoadLevel::RegisterScreen("UILoadLevel");
  UIGame::RegisterScreen("UIGame")
      .Method("OnClick_Start", &UIGame::OnClick_Start)
      .Method("OnClick_Levels", &UIGame::OnClick_Levels)
      .Method("OnClick_SkipLevel", &UIGame::OnClick_SkipLevel);
  UIGamePlay::RegisterScreen("UIGamePlay");
  UIGameOver::RegisterScreen("UIGameOver")
      .Method("OnClick_TryAgain", &UIGameOver::OnClick_TryAgain)
      .Method("OnClick_Home", &UIGameOver::OnClick_Home);
  UIGameWin::RegisterScreen("UIGameWin")
      .Method("OnClick_Next", &UIGameWin::OnClick_Next)
      .Method("OnClick_TryAgain", &UIGameWin::OnClick_TryAgain);
  UITutorial::RegisterScreen("UITutorial")
      .Method("BeginTutorial", &UITutorial::BeginTutorial)
      .Method("OnClick_Start", &UITutorial::OnClick_Start);
}
