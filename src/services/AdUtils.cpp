/*
 * Looks the mediation facade up afresh on each call and keeps no state of its own, so a facade
 * installed later is picked up by the next call. The interstitial and rewarded calls walk
 * kNetworks in order: loading goes through both networks, while showing and querying stop at the
 * first one that is ready.
 */
#include "services/AdUtils.h"

using spire::AdMediation;
using spire::AdPlacement;

void AdUtils::LoadInterstitialAd() {
  AdMediation* ads = AdMediation::Current();
  if (!ads || ads->IsAdsRemoved()) return;
  for (int network : kNetworks) ads->LoadInterstitial(network, AdPlacement::Default);
}

void AdUtils::ShowInterstitialAd() {
  AdMediation* ads = AdMediation::Current();
  if (!ads || ads->IsAdsRemoved()) return;
  for (int network : kNetworks) {
    if (ads->IsInterstitialReady(network, AdPlacement::Default)) {
      ads->ShowInterstitial(network, AdPlacement::Default);
      // Ends the walk after one ad; without it both networks' ads would be shown when both are
      // ready.
      return;
    }
  }
}

void AdUtils::LoadRewardedAd() {
  AdMediation* ads = AdMediation::Current();
  if (!ads) return;
  for (int network : kNetworks)
    if (!ads->IsRewardedReady(network, AdPlacement::Default))
      ads->LoadRewarded(network, AdPlacement::Default);
}

void AdUtils::ShowBannerAd() {
  AdMediation* ads = AdMediation::Current();
  if (!ads || ads->IsAdsRemoved()) return;
  ads->ShowBanner(spire::BannerPosition::Bottom);
}

void AdUtils::HideBannerAd() {
  if (AdMediation* ads = AdMediation::Current()) ads->HideBanner();
}

bool AdUtils::IsAdRemoved() {
  AdMediation* ads = AdMediation::Current();
  return ads && ads->IsAdsRemoved();
}

int AdUtils::ReadyRewardedNetwork() {
  AdMediation* ads = AdMediation::Current();
  if (!ads) return 0;
  for (int network : kNetworks)
    if (ads->IsRewardedReady(network, AdPlacement::Default)) return network;
  // 0 is neither of the two network numbers, so callers can tell "none ready" from a real answer.
  return 0;
}
