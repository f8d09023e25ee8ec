#pragma once
// UIGameWin: the win screen: the stars earned and the way on to the next level.

#include "ui/framework/UIBaseV3.h"

class UIGameWin : public Brenvik::Core::UIBaseV3<UIGameWin> {
 public:
  void OnShow() override;
  void OnClick_Next();
  void OnClick_TryAgain();  // the same level again, rebuilt in place
};
