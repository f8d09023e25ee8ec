/*
 * Ties one reward callback to the rewarded-ad events of the mediation facade. Subscribe must come
 * before Show for an outcome to arrive; Show then marks this offer as waiting, and the completed
 * or skipped handler clears the mark. Handlers of offers that are not waiting ignore the event.
 */
#include "services/RewardedAdOffer.h"

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "services/AdUtils.h"
#include "ui/framework/Toast.h"

using spire::AdMediation;
using spire::AdPlacement;

RewardedAdOffer::RewardedAdOffer(Reward reward) : reward_(std::move(reward)) {}

RewardedAdOffer::~RewardedAdOffer() { Unsubscribe(); }

void RewardedAdOffer::Subscribe() {
  AdMediation* ads = AdMediation::Current();
  // A repeated call on the same facade adds no second pair of listeners. A different facade gets
  // fresh ones, after the old state is cleared.
  if (!ads || subscribedTo_ == ads) return;
  Unsubscribe();
  subscribedTo_ = ads;
  // The listeners hold a raw this, which is why the destructor unsubscribes and copying is
  // disabled.
  completedId_ = ads->rewardedCompleted.Add([this](int n, AdPlacement p) { OnCompleted(n, p); });
  skippedId_ = ads->rewardedSkipped.Add([this](int n, AdPlacement p) { OnSkipped(n, p); });
}

void RewardedAdOffer::Unsubscribe() {
  // A facade replaced since (tests install fresh ones) took its listeners with it.
  if (subscribedTo_ && subscribedTo_ == AdMediation::Current()) {
    subscribedTo_->rewardedCompleted.Remove(completedId_);
    subscribedTo_->rewardedSkipped.Remove(skippedId_);
  }
  subscribedTo_ = nullptr;
  waiting_ = false;
}

bool RewardedAdOffer::Show() {
  AdMediation* ads = AdMediation::Current();
  int network = AdUtils::ReadyRewardedNetwork();
  if (!ads || network == 0 || !ads->ShowRewarded(network, AdPlacement::Default)) {
    if (auto* toast = Brenvik::Core::Toast::Instance()) toast->Show("AdNotReady", 3);
    return false;
  }
  waiting_ = true;
  return true;
}

void RewardedAdOffer::OnCompleted(int network, AdPlacement placement) {
  if (!waiting_) return;
  // Cleared before the reward runs, so a reward that opens another ad through this offer keeps its
  // new waiting mark.
  waiting_ = false;
  spire::Log::Info(
      "The rewarded ad has completed, this is when you should reward the user. Network: {}, Placement: {}",
      network, spire::ToString(placement));
  if (reward_) reward_();
  GameData::Instance().AddWatchAds();
}

void RewardedAdOffer::OnSkipped(int network, AdPlacement placement) {
  if (!waiting_) return;
  waiting_ = false;
  spire::Log::Info(
      "The rewarded ad was skipped, and the user shouldn't get the reward. Network: {}, Placement: {}",
      network, spire::ToString(placement));
}
