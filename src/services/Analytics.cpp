/*
 * Gives the game a fixed set of reporting calls that send nothing: the events write to the debug
 * log, and the set-up and release calls are empty. No state is kept, so the calls may come in any
 * order and need no initialisation first.
 */
#include "services/Analytics.h"

#include "engine/core/Log.h"

void Analytics::InitMessaging() {}
void Analytics::InitRemoteConfig() {}
// The key is left unnamed because it has no effect: a caller cannot tell an unknown key from one
// that is really false, so a feature switched by this answer stays off.
bool Analytics::GetBool(const std::string&) { return false; }
std::string Analytics::GetString(const std::string&) { return {}; }
void Analytics::FreeMessaging() {}
void Analytics::EventLogin(const std::string& channel) { spire::Log::Debug("analytics: login {}", channel); }
void Analytics::EventSignUp(const std::string& accountType) {
  spire::Log::Debug("analytics: sign-up {}", accountType);
}
void Analytics::EventPlayTime() { spire::Log::Debug("analytics: play time"); }
void Analytics::EventAppOpen() { spire::Log::Debug("analytics: app open"); }
void Analytics::EventMessageReceived() { spire::Log::Debug("analytics: message received"); }
void Analytics::EventShare() { spire::Log::Debug("analytics: share"); }
void Analytics::EventTutorialBegin() { spire::Log::Debug("analytics: tutorial begin"); }
void Analytics::EventLevelUp(const std::string& levelName) {
  spire::Log::Debug("analytics: level up {}", levelName);
}
void Analytics::EventLevelStart(const std::string& levelName) {
  spire::Log::Debug("analytics: level start {}", levelName);
}
void Analytics::EventLevelEnd(const std::string& levelName) {
  spire::Log::Debug("analytics: level end {}", levelName);
}
// The one event that takes a number; the level events expect text that the caller has already
// formatted.
void Analytics::EventVipLevel(std::uint32_t vipLevel) {
  spire::Log::Debug("analytics: vip level {}", vipLevel);
}
void Analytics::EventWatchAds() { spire::Log::Debug("analytics: watch ads"); }

void Analytics::Register() { spire::TypeRegistry::Register<Analytics, spire::Component>("Analytics"); }
