#pragma once
// UIGamePause: the pause screen the heads-up display's pause button opens over the frozen run
// (time scale 0). Resume closes it and lets time run again; Home and Try again let time run
// again and leave the scene. Its template animates in unscaled time, since game time stands
// still while it is open.

#include "ui/framework/UIBaseV3.h"

class UIGamePause : public Brenvik::Core::UIBaseV3<UIGamePause> {
 public:
  void OnClick_Resume();
  void OnClick_Home();
  void OnClick_TryAgain();

  static void Register();
};
