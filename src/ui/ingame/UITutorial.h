#pragma once
// UITutorial: the guided overlay of level 1; its start step starts the run.

#include "ui/framework/UIBaseV3.h"

class UITutorial : public Brenvik::Core::UIBaseV3<UITutorial> {
 public:
  void BeginTutorial() { Show(); }
  void OnClick_Start();
};
