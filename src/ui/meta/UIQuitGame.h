#pragma once
// UIQuitGame: "leave the game?". Accept ends the game (the host saves the progress on its way
// out); Decline plays the screen's "PanelHide" state. The home screen's exit button opens it
// (UIHome::OnClick_Quit).

#include "ui/framework/UIBaseV3.h"

class UIQuitGame : public Brenvik::Core::UIBaseV3<UIQuitGame> {
 public:
  void OnClick_Accept();
  void OnClick_Decline();

  static void Register();
};
