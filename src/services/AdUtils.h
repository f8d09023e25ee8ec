#pragma once
// AdUtils: the game's thin layer over the ad mediation facade (platform/ads/AdMediation.h).
//
// Interstitial and rewarded ads go to the primary network (2) first and to the fallback (9)
// second, always with the default placement; the banner sits at the bottom. While ads are
// removed no interstitial is loaded or shown and no banner is shown; rewarded ads are not
// affected. Without an installed facade every call does nothing (IsAdRemoved answers false).
//
// Screens that pay for a watched video use RewardedAdOffer (RewardedAdOffer.h).

#include "platform/ads/AdMediation.h"

class AdUtils {
 public:
  static constexpr int kPrimaryNetwork = 2;
  static constexpr int kFallbackNetwork = 9;
  static constexpr int kNetworks[] = {kPrimaryNetwork, kFallbackNetwork};  // the order tried

  static void LoadInterstitialAd();
  static void ShowInterstitialAd();  // the first ready network, or nothing
  static void LoadRewardedAd();      // on each network that has none ready
  static void ShowBannerAd();
  static void HideBannerAd();  // also when ads are removed
  static bool IsAdRemoved();
  // The first network with a rewarded ad ready, or 0.
  static int ReadyRewardedNetwork();
};
