#include "services/ServiceTypes.h"

#include "platform/ads/DesktopAdMediation.h"
#include "platform/services/DesktopGameServices.h"
#include "services/Analytics.h"
#include "services/ApplyPermissions.h"
#include "services/HouseAdOverlay.h"
#include "services/Leaderboard.h"
#include "services/UIAdRemove.h"
#include "services/UILeaderboard.h"

void RegisterServiceTypes() {
  Analytics::Register();
  UIAdRemove::Register();
  HouseAdOverlay::Register();
  Leaderboard::Register();
  ApplyPermissions::Register();
  UILeaderboard::Register();
}

bool InstallDesktopAds(const std::string& profile) {
  std::optional<spire::AdSettings> settings = spire::AdSettings::FromProfile(profile);
  if (!settings) return false;
  auto ads = std::make_unique<spire::DesktopAdMediation>(*settings);
  ads->SetPresenter(std::make_shared<HouseAdPresenter>());
  spire::AdMediation::Install(std::move(ads));
  return true;
}

void InstallDesktopGameServices() {
  auto games = std::make_unique<spire::DesktopGameServices>();
  games->SetPresenter(std::make_unique<LeaderboardScreenPresenter>());
  spire::GameServices::Install(std::move(games));
}
