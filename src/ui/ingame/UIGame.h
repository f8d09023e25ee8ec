#pragma once
// UIGame: the pre-start screen; its start button sends the hero walking in.

#include "ui/framework/UIBaseV3.h"

class UIGame : public Brenvik::Core::UIBaseV3<UIGame> {
 public:
  void OnClick_Start();
};
