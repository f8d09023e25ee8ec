#pragma once
// How the desktop ad facade behaves: per simulated network whether it ever fills, how long a
// load takes and how often one fails; the overlay countdowns. The profiles match the
// command-line flag --ads: "ready" (loads arrive at once, rewarded ads are there from the
// start), "slow" (each load takes a few seconds), "none" (no network ever fills).

#include <optional>
#include <string>

namespace spire {

struct AdNetworkSettings {
  int network = 0;
  bool fills = true;      // false: every load fails
  float loadSeconds = 0;  // unscaled seconds from a load request to a ready ad; >= 0
  float failChance = 0;   // 0..1: share of loads that fail although the network fills
};

struct AdSettings {
  AdNetworkSettings primary{2, true, 0, 0};
  AdNetworkSettings fallback{9, true, 0, 0};
  float interstitialSeconds = 5;  // countdown of an interstitial; it closes by itself at 0
  float rewardedSeconds = 15;     // countdown a rewarded ad must run to pay

  // "ready", "slow" or "none"; none for another name.
  static std::optional<AdSettings> FromProfile(const std::string& name);
  const AdNetworkSettings* Network(int network) const;  // none for an unknown network
};

}  // namespace spire
