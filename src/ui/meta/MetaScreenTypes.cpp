/*
 * Calls the Register method of sixteen meta classes in one place, so that a single call makes them
 * known to the engine.
 */
#include "ui/meta/MetaScreenTypes.h"

#include "ui/meta/UIAchievementItem.h"
#include "ui/meta/UIAchievements.h"
#include "ui/meta/UICharacterInfo.h"
#include "ui/meta/UIDailyBonus.h"
#include "ui/meta/UIHome.h"
#include "ui/meta/UILevelsPage.h"
#include "ui/meta/UILuckySpin.h"
#include "ui/meta/UIQuitGame.h"
#include "ui/meta/UISettings.h"
#include "ui/meta/UISettings_Language.h"
#include "ui/meta/UISettings_Language2.h"
#include "ui/meta/UIShop.h"
#include "ui/meta/UIShopItem.h"
#include "ui/meta/UITutorialHome.h"
#include "ui/meta/UIUnlockLevel.h"
#include "ui/meta/UIWatchVideo.h"

// A new class needs both its include above and a call here. Row components count too:
// UIAchievementItem, for one, is registered as a plain component and not as a screen.
void RegisterMetaScreens() {
  UIHome::Register();
  UITutorialHome::Register();
  UIQuitGame::Register();
  UILuckySpin::Register();
  UILevelsPage::Register();
  UIUnlockLevel::Register();
  UIAchievements::Register();
  UIAchievementItem::Register();
  UIDailyBonus::Register();
  UISettings::Register();
  UISettings_Language::Register();
  UISettings_Language2::Register();
  UIWatchVideo::Register();
  UIShop::Register();
  UIShopItem::Register();
  UICharacterInfo::Register();
}
