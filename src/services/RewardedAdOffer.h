#pragma once
// RewardedAdOffer: the "watch a video for a reward" pattern, one piece for every screen that
// pays for a watched ad (game over's free revive, the prize wheel's free spin, ...).
//
//   class UIGameOver : ... {
//     RewardedAdOffer reviveOffer{[this] { Revive(); }};
//     void OnEnable() override { reviveOffer.Subscribe(); }
//     void OnDisable() override { reviveOffer.Unsubscribe(); }
//     void OnClick_ReviveByAd() { reviveOffer.Show(); }
//   };
//
// Show opens a rewarded ad on the primary network if one is ready there, else on the fallback;
// with none ready it shows the toast "AdNotReady" for 3 s and answers false. When the ad is
// watched to the end the offer logs it, runs the reward and counts the ad
// (GameData::AddWatchAds, which also reports it to Analytics); a skipped ad is logged and pays
// and counts nothing. Only the offer that opened the ad reacts to its outcome, so two screens
// subscribed at once never both pay for one video. Rewarded ads are shown also when ads are
// removed.

#include "platform/ads/AdMediation.h"

#include <functional>

class RewardedAdOffer {
 public:
  using Reward = std::function<void()>;

  explicit RewardedAdOffer(Reward reward);
  ~RewardedAdOffer();
  RewardedAdOffer(const RewardedAdOffer&) = delete;
  RewardedAdOffer& operator=(const RewardedAdOffer&) = delete;

  void Subscribe();    // listen to the facade's completed and skipped events (when enabled)
  void Unsubscribe();  // stop listening (when disabled); an ad still open then pays nothing
  bool Show();         // true when an ad opened; false after the "AdNotReady" toast
  bool IsWaiting() const { return waiting_; }  // an ad this offer opened is on screen

 private:
  void OnCompleted(int network, spire::AdPlacement placement);
  void OnSkipped(int network, spire::AdPlacement placement);

  Reward reward_;
  spire::AdMediation* subscribedTo_ = nullptr;
  int completedId_ = 0, skippedId_ = 0;
  bool waiting_ = false;
};
