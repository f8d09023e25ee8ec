#pragma once
// UIUnlockLevel: skip the level in front of the player for a watched video. Opened from the
// pre-start screen's skip button in the game scene. Watch opens a rewarded ad (RewardedAdOffer)
// and keeps the panel up while it plays; watched to the end, the next level is selected and the
// tower rebuilt for it (OnAdRewarded). A skipped ad, no ad ready (toast "AdNotReady") or Close
// just close the panel. The last level has nothing to skip to: the offer is refused there.

#include "services/RewardedAdOffer.h"
#include "ui/framework/UIBaseV3.h"

class UIUnlockLevel : public Brenvik::Core::UIBaseV3<UIUnlockLevel> {
 public:
  // True when there is a level after the selected one to skip to.
  static bool CanSkip();

  void OnShow() override;
  void OnClick_WatchAdVideo();
  void OnClick_Close();
  void OnAdRewarded(bool reward);

  static void Register();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  RewardedAdOffer offer_{[this] { OnAdRewarded(true); }};
  bool watching_ = false;  // an ad this panel opened is on screen
};
