#include "services/ServiceTypes.h"

#include "platform/ads/DesktopAdMediation.h"
#include "services/Analytics.h"
#include "services/HouseAdOverlay.h"
#include "services/UIAdRemove.h"

void RegisterServiceTypes() {
  Analytics::Register();
  UIAdRemove::Register();
  HouseAdOverlay::Register();
}

bool InstallDesktopAds(const std::string& profile) {
  std::optional<spire::AdSettings> settings = spire::AdSettings::FromProfile(profile);
  if (!settings) return false;
  auto ads = std::make_unique<spire::DesktopAdMediation>(*settings);
  ads->SetPresenter(std::make_shared<HouseAdPresenter>());
  spire::AdMediation::Install(std::move(ads));
  return true;
}
