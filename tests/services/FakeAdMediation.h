#pragma once
// A scripted ad facade for tests: readiness per network is set by the test, every call is
// recorded ("ShowRewarded 2"), and the test decides how a shown rewarded ad ends.

#include "platform/ads/AdMediation.h"

#include <set>
#include <string>
#include <vector>

class FakeAdMediation final : public spire::AdMediation {
 public:
  std::set<int> interstitialReady, rewardedReady;
  bool adsRemoved = false;
  bool bannerShowing = false;
  std::vector<std::string> calls;

  bool IsAdsRemoved() const override { return adsRemoved; }
  void RemoveAds() override {
    calls.push_back("RemoveAds");
    adsRemoved = true;
  }
  void LoadInterstitial(int network, spire::AdPlacement) override { Record("LoadInterstitial", network); }
  bool IsInterstitialReady(int network, spire::AdPlacement) override {
    return interstitialReady.count(network) > 0;
  }
  bool ShowInterstitial(int network, spire::AdPlacement) override {
    Record("ShowInterstitial", network);
    return interstitialReady.erase(network) > 0;
  }
  void LoadRewarded(int network, spire::AdPlacement) override { Record("LoadRewarded", network); }
  bool IsRewardedReady(int network, spire::AdPlacement) override { return rewardedReady.count(network) > 0; }
  bool ShowRewarded(int network, spire::AdPlacement) override {
    Record("ShowRewarded", network);
    return rewardedReady.count(network) > 0;
  }
  void ShowBanner(spire::BannerPosition) override {
    calls.push_back("ShowBanner");
    bannerShowing = true;
  }
  void HideBanner() override {
    calls.push_back("HideBanner");
    bannerShowing = false;
  }
  bool IsBannerShowing() const override { return bannerShowing; }

  // How the last shown rewarded ad ends.
  void Complete(int network) { rewardedCompleted.Raise(network, spire::AdPlacement::Default); }
  void Skip(int network) { rewardedSkipped.Raise(network, spire::AdPlacement::Default); }

 private:
  void Record(const char* call, int network) {
    calls.push_back(std::string(call) + " " + std::to_string(network));
  }
};

// Installs a fresh fake for one test and takes it away afterwards.
class InstalledFakeAds {
 public:
  InstalledFakeAds() {
    auto fake = std::make_unique<FakeAdMediation>();
    ads = fake.get();
    spire::AdMediation::Install(std::move(fake));
  }
  ~InstalledFakeAds() { spire::AdMediation::Install(nullptr); }
  FakeAdMediation* operator->() { return ads; }
  FakeAdMediation* ads = nullptr;
};
