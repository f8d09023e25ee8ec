#pragma once
// Analytics: the game's analytics hook. Every event operation records nothing (it writes one
// debug line, so a run's log shows what would have been reported); GetBool answers false and
// GetString the empty text. One per scene, reached through Instance (none without a world).
//
// Raised by the game: EventLevelStart (a level run is built), EventLevelEnd (game over, level
// won), EventLevelUp (a higher level completed, with the previous one), EventWatchAds (a
// rewarded ad watched to the end). Levels are passed as decimal text.

#include "ui/framework/SingletonMono.h"

#include <cstdint>
#include <string>

class Analytics : public Brenvik::Core::SingletonMono<Analytics> {
 public:
  void InitMessaging();
  void InitRemoteConfig();
  bool GetBool(const std::string& key);
  std::string GetString(const std::string& key);
  void FreeMessaging();
  void EventLogin(const std::string& channel);
  void EventSignUp(const std::string& accountType);
  void EventPlayTime();
  void EventAppOpen();
  void EventMessageReceived();
  void EventShare();
  void EventTutorialBegin();
  void EventLevelUp(const std::string& levelName);
  void EventLevelStart(const std::string& levelName);
  void EventLevelEnd(const std::string& levelName);
  void EventVipLevel(std::uint32_t vipLevel);
  void EventWatchAds();

  static void Register();
};
