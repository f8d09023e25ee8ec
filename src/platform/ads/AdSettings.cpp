/*
 * Builds a named profile by changing only what differs from the default settings, and finds a
 * network's settings by number.
 */
#include "platform/ads/AdSettings.h"

namespace spire {

std::optional<AdSettings> AdSettings::FromProfile(const std::string& name) {
  AdSettings s;
  if (name == "ready") return s;
  if (name == "slow") {
    s.primary.loadSeconds = 4;
    s.fallback.loadSeconds = 6;
    return s;
  }
  if (name == "none") {
    s.primary.fills = false;
    s.fallback.fills = false;
    return s;
  }
  return std::nullopt;
}

// The pointer leads into this object and must not outlive it.
const AdNetworkSettings* AdSettings::Network(int network) const {
  if (network == primary.network) return &primary;
  if (network == fallback.network) return &fallback;
  return nullptr;
}

}  // namespace spire
