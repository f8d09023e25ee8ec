/*
 * Handles the two answers of the quit prompt: accepting saves the progress and then asks the
 * platform to quit, while declining closes only the prompt.
 */
#include "ui/meta/UIQuitGame.h"

#include "data/GameData.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "platform/Application.h"

void UIQuitGame::OnClick_Accept() {
  spire::Log::Info("quit: leaving the game");
  // Saved before the quit request, so the write does not depend on anything that runs after it.
  GameData::Instance().Save();
  spire::Application::Quit();
}

void UIQuitGame::OnClick_Decline() {
  if (spire::Animator* a = GetComponent<spire::Animator>())
    a->Play("PanelHide");
  else
    HideImmediate();  // a template without the animation still closes
}

void UIQuitGame::Register() {
  RegisterScreen("UIQuitGame")
      .Method("OnClick_Accept", &UIQuitGame::OnClick_Accept)
      .Method("OnClick_Decline", &UIQuitGame::OnClick_Decline);
}
