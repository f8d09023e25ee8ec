#pragma once
// UIWatchVideo: the offer of a rewarded video for coins, opened from the home screen (and from
// the hero shop when coins are short). Watch plays a rewarded ad through RewardedAdOffer and
// hides the offer; an ad watched to the end pays `rewardCoins` (shown on the offer), a skipped
// one nothing; with no ad ready the player sees "AdNotReady" and the offer stays. Close hides it.

#include "engine/ui/Text.h"
#include "services/RewardedAdOffer.h"
#include "ui/framework/UIBaseV3.h"

#include <cstdint>

class UIWatchVideo : public Brenvik::Core::UIBaseV3<UIWatchVideo> {
 public:
  std::int32_t rewardCoins = 100;
  spire::Ref<spire::Text> rewardText;

  void OnShow() override;
  void OnClick_WatchAdVideo();
  void OnClick_Close();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void OnEnable() override { offer_.Subscribe(); }
  void OnDisable() override;

 private:
  void Reward();
  RewardedAdOffer offer_{[this] { Reward(); }};
};
