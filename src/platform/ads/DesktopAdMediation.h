#pragma once
// The desktop form of the ad mediation facade: two simulated networks and a bottom banner,
// offline and never blocking. A load becomes ready `loadSeconds` after it was asked for (read
// lazily from the clock, so nothing ticks), or fails with the network's failChance; a network
// that does not fill never gets ready. Rewarded ads load by themselves at start and after each
// show. Showing an ad hands it to the AdPresenter (the house-ad overlay); the presenter's one
// "closed" report decides the event: completed only for a rewarded ad whose countdown ran to
// the end, skipped for every other rewarded close. One overlay at a time: a show while one is
// open returns false. The ads-removed flag lives in the preferences under "AdsRemoved" and is
// never cleared; removing ads also takes the banner down.

#include "platform/ads/AdMediation.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ads/AdSettings.h"

#include <functional>
#include <map>
#include <memory>

namespace spire {

class DesktopAdMediation final : public AdMediation {
 public:
  using Clock = std::function<double()>;  // seconds, never going back

  // `clock` defaults to the current world's unscaled time (0 without a world).
  explicit DesktopAdMediation(AdSettings settings, Clock clock = {});
  ~DesktopAdMediation() override;

  void SetPresenter(std::shared_ptr<AdPresenter> presenter);
  const AdSettings& Settings() const { return settings_; }
  bool IsShowing() const { return showing_; }  // an overlay is open

  bool IsAdsRemoved() const override;
  void RemoveAds() override;
  void LoadInterstitial(int network, AdPlacement placement) override;
  bool IsInterstitialReady(int network, AdPlacement placement) override;
  bool ShowInterstitial(int network, AdPlacement placement) override;
  void LoadRewarded(int network, AdPlacement placement) override;
  bool IsRewardedReady(int network, AdPlacement placement) override;
  bool ShowRewarded(int network, AdPlacement placement) override;
  void ShowBanner(BannerPosition position) override;
  void HideBanner() override;
  bool IsBannerShowing() const override { return bannerShowing_; }

  static constexpr const char* kAdsRemovedKey = "AdsRemoved";

 private:
  enum class SlotState { Empty, Loading, Ready };
  struct Slot {
    SlotState state = SlotState::Empty;
    double readyAt = 0;
    bool fails = false;  // decided when the load starts
  };

  Slot* Find(AdKind kind, int network);  // none for an unknown network
  void Load(AdKind kind, int network);
  bool IsReady(AdKind kind, int network);
  bool Show(AdKind kind, int network, AdPlacement placement);
  void OnClosed(AdKind kind, int network, AdPlacement placement, bool watchedToEnd);

  AdSettings settings_;
  Clock clock_;
  std::shared_ptr<AdPresenter> presenter_;
  std::map<std::pair<int, int>, Slot> slots_;  // (kind, network)
  bool showing_ = false;
  bool bannerShowing_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // presenters' callbacks check it
};

}  // namespace spire
