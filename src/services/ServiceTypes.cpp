/*
 * Connects the service components and desktop back ends to the engine at start-up. Registration
 * makes the component types known to the engine by name, while the Install functions put a desktop
 * implementation behind each facade and give it a presenter that does the drawing. Game code then
 * reaches ads and game services through their Current() lookup.
 */
#include "services/ServiceTypes.h"

#include "platform/ads/DesktopAdMediation.h"
#include "platform/services/DesktopGameServices.h"
#include "platform/webview/WebView.h"
#include "services/Analytics.h"
#include "services/ApplyPermissions.h"
#include "services/HouseAdOverlay.h"
#include "services/HyperlinkText.h"
#include "services/Leaderboard.h"
#include "services/PromoMgr.h"
#include "services/UIAboutUs.h"
#include "services/UIAdRemove.h"
#include "services/UILeaderboard.h"
#include "services/UIPrivacyAgreement.h"
#include "services/UIPrivacyPolicy.h"
#include "services/UIPromo.h"
#include "services/UIUserAgreement.h"
#include "services/WebPageView.h"

void RegisterServiceTypes() {
  Analytics::Register();
  UIAdRemove::Register();
  PromoMgr::Register();
  UIPromo::Register();
  HouseAdOverlay::Register();
  HyperlinkText::Register();
  UIPrivacyPolicy::Register();
  UIPrivacyAgreement::Register();
  UIUserAgreement::Register();
  UIAboutUs::Register();
  spire::WebView::Register();
  WebPageView::Register();
  Leaderboard::Register();
  ApplyPermissions::Register();
  UILeaderboard::Register();
}

void InstallDesktopWebView() { spire::WebView::SetPresenter(std::make_shared<WebPagePresenter>()); }

bool InstallDesktopAds(const std::string& profile) {
  std::optional<spire::AdSettings> settings = spire::AdSettings::FromProfile(profile);
  // An unrecognised profile leaves before anything is built, so an ad facade installed earlier
  // stays in place.
  if (!settings) return false;
  auto ads = std::make_unique<spire::DesktopAdMediation>(*settings);
  ads->SetPresenter(std::make_shared<HouseAdPresenter>());
  // Ownership passes to AdMediation here and the local pointer is empty afterwards, so the
  // presenter has to be set first.
  spire::AdMediation::Install(std::move(ads));
  return true;
}

void InstallDesktopGameServices() {
  auto games = std::make_unique<spire::DesktopGameServices>();
  // The presenter goes in before the move for the same reason; it forwards the board to the
  // UILeaderboard screen.
  games->SetPresenter(std::make_unique<LeaderboardScreenPresenter>());
  spire::GameServices::Install(std::move(games));
}
