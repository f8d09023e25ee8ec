#include "ui/meta/MetaScreenTypes.h"

#include "ui/meta/UIHome.h"
#include "ui/meta/UILuckySpin.h"

void RegisterMetaScreens() {
  UIHome::RegisterScreen("UIHome")
      .Method("OnClick_StartGame_Levels", &UIHome::OnClick_StartGame_Levels)
      .Method("OnClick_StartGame_Infinite", &UIHome::OnClick_StartGame_Infinite);
  UILuckySpin::RegisterScreen("UILuckySpin");
}
