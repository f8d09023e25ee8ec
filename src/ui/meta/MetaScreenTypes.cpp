#include "ui/meta/MetaScreenTypes.h"

#include "ui/meta/UIHome.h"
#include "ui/meta/UILuckySpin.h"
#include "ui/meta/UIQuitGame.h"
#include "ui/meta/UITutorialHome.h"

void RegisterMetaScreens() {
  UIHome::Register();
  UITutorialHome::Register();
  UIQuitGame::Register();
  UILuckySpin::RegisterScreen("UILuckySpin");
}
