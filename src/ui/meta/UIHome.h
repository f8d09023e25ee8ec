#pragma once
// UIHome: the home screen: the next level, the endless mode, the coin balance.

#include "ui/framework/UIBaseV3.h"

class UIHome : public Brenvik::Core::UIBaseV3<UIHome> {
 public:
  void OnShow() override;
  void OnClick_StartGame_Levels();
  void OnClick_StartGame_Infinite();
};
