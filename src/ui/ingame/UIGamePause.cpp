/*
 * Connects the three pause buttons to the run: each lets time run again through the shared Resume
 * helper, and two of them then leave by RunExits.
 */
#include "ui/ingame/UIGamePause.h"

#include "run/GameManager.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/ingame/RunExits.h"

void UIGamePause::Register() {
  RegisterScreen("UIGamePause")
      .Method("OnClick_Resume", &UIGamePause::OnClick_Resume)
      .Method("OnClick_Home", &UIGamePause::OnClick_Home)
      .Method("OnClick_TryAgain", &UIGamePause::OnClick_TryAgain);
}

namespace {
void Resume() {
  if (GameManager* gm = GameManager::Find()) gm->ResumeGame();
}
}  // namespace

void UIGamePause::OnClick_Resume() {
  PlayClick();
  Hide();
  Resume();
}

void UIGamePause::OnClick_Home() {
  PlayClick();
  // Resumed before leaving, so that the scene change does not start from a run that is still
  // frozen.
  Resume();
  RunExits::Home();
}

void UIGamePause::OnClick_TryAgain() {
  PlayClick();
  Resume();
  RunExits::TryAgain();
}
