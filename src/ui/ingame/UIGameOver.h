#pragma once
// UIGameOver: the game-over screen: why the run ended, and a way to try again or go home.

#include "ui/framework/UIBaseV3.h"

class UIGameOver : public Brenvik::Core::UIBaseV3<UIGameOver> {
 public:
  void OnShow() override;
  void OnClick_TryAgain();  // the same run again, through the loading overlay
  void OnClick_Home();
};
