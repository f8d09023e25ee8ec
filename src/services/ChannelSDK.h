#pragma once
// The distribution channel: its constants (ChannelInfo) and the hooks the game scene calls
// (ChannelSDK). On desktop there is no store activity; the hooks only log.

#include <cstdint>
#include <string>

namespace ChannelInfo {
inline const std::string Name = "谷歌";
constexpr std::int32_t ID = 3;  // shown in the version label
inline const std::string Code = "googleplay";
inline const std::string AdNetwork = "network2,network9";
inline const std::string HomePage = "";
}  // namespace ChannelInfo

// The leaderboard of best heights, as the game-services facade names it.
inline const std::string kLeaderboardClimbHeight = "Leadboard_ClimbHeight";

class ChannelSDK {
 public:
  static void* GetActivity();  // the platform activity, fetched on first use and kept (none on desktop)
  static void UserAgreed();    // fetches the platform activity once (none on desktop)
  static void Login();         // no effect
  // Asks the maker's Android class to request its permissions (nothing calls it; on desktop it
  // only logs).
  static void RequestPermission();
  static bool HasAgreed() { return agreed_; }

 private:
  static inline bool agreed_ = false;
  static inline bool activityFetched_ = false;
  static inline void* activity_ = nullptr;
};
