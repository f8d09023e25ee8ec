#pragma once
// UIGame: the pre-start screen; its start button sends the hero walking in. Beside it, the
// level select (Levels) and, in the levels mode before the last level, the offer to skip the
// level for a video (SkipLevel, the child "SkipButton").

#include "ui/framework/UIBaseV3.h"

class UIGame : public Brenvik::Core::UIBaseV3<UIGame> {
 public:
  void OnShow() override;
  void OnClick_Start();
  void OnClick_Levels();
  void OnClick_SkipLevel();
};
