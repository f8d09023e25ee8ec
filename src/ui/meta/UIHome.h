#pragma once
// UIHome: the hub of the home scene. Shows coins, tickets and the next level, starts a run in
// the levels or the endless mode or the tutorial scene, and opens the meta screens. Every
// handler but OnClick_ExitGame plays the click sound first.
//
// On the first frame it shows the remove-ads button exactly when ads are not removed and starts
// the refresh loop (coins and tickets every 0.5 s); every Show does the button again and the
// level label ("MyLevels" with the next level, hidden until a level is completed). A tap on the
// level label opens the level select; the achievements button the achievements list.
// Buttons whose screens are still to come say "FeatureNotOpen" through NotOpenYet.

#include "engine/core/GameObject.h"
#include "ui/framework/UIBaseV3.h"

namespace spire {
class Text;
}

class UIHome : public Brenvik::Core::UIBaseV3<UIHome> {
 public:
  static constexpr int kLevelsForEndless = 10;  // completed levels that open the endless mode
  static constexpr float kToastSeconds = 3;
  static constexpr float kRefreshSeconds = 0.5f;

  spire::Ref<spire::Text> publishText;              // not written here
  spire::Ref<spire::Text> levelText;                // the next level
  spire::Ref<spire::GameObject> adRemoveButton;     // shown while ads are not removed
  spire::Ref<spire::GameObject> achievementNotify;  // not used here
  spire::Ref<spire::Text> coinText;
  spire::Ref<spire::Text> ticketText;

  void OnShow() override;

  void OnClick_StartGame_Levels();
  void OnClick_StartGame_Infinite();
  void OnClick_StartGame_PVP();
  void OnClick_Shop();
  void OnClick_Tutorial();
  void OnClick_Settings();
  void OnClick_Achievements();
  void OnClick_Levels();  // the level label: the level select
  void OnClick_LuckySpin();
  void OnClick_WatchAd();
  void OnClick_AdRemove();
  void OnClick_MoreGames();
  void OnClick_Rate();
  void OnClick_Share();
  void OnClick_ExitGame();
  void OnClick_Quit();  // the exit button on desktop: asks with the quit dialog

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;

 private:
  spire::Sequence Refresh();
  // Shows a balance; a change after the first showing rolls when the text carries a rolling counter.
  static void ShowBalance(spire::Text* text, int value, int& shown);

  int shownCoin_ = -1;  // the balances on screen, -1 before the first refresh
  int shownTicket_ = -1;
  void UpdateAdRemoveButton();
  // The toast of a button whose screen comes later ("FeatureNotOpen" with 10).
  static void NotOpenYet();
};
