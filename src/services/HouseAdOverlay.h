#pragma once
// HouseAdOverlay: draws the desktop ad facade's advertisements with the interface toolkit: a
// full-screen house advertisement of this game with a visible countdown and a close button,
// and the banner strip at the bottom of the screen.
//
// One overlay per process (its own overlay canvas, kept across scene loads, drawn over the
// screens and under the toast). Its countdown runs in unscaled time, so a paused game does not
// hold it. When the countdown reaches 0 the ad has been watched and the overlay closes by
// itself; the close button closes it at any time, before the end as "not watched". The facade
// hears exactly one report per opened ad (also when the overlay is destroyed while open).
//
// While the banner shows, the screens under the scene's "Canvas" are raised above its strip
// (ScreenRoot::SetBottomInset), so nothing of the HUD or a screen lies under it.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdPresenter.h"

class HouseAdOverlay : public spire::Component {
 public:
  static constexpr float kBannerHeight = 110;  // canvas units of the overlay (reference 1080 x 1920)
  static constexpr int kSortingOrder = 200;

  // The overlay of the current world, built when missing; none without a world.
  static HouseAdOverlay* Instance();

  bool Open(const spire::AdShowRequest& request, spire::AdPresenter::Closed closed);
  void SetBannerVisible(bool visible);

  bool IsOpen() const { return open_; }
  bool IsBannerVisible() const { return bannerVisible_; }
  float SecondsLeft() const { return secondsLeft_; }
  spire::AdKind Kind() const { return request_.kind; }

  void OnClick_Close();  // the close button

  static void Register();

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Build();
  void Finish(bool watchedToEnd);
  void RefreshCountdown();
  void ApplyInset();

  spire::Ref<spire::GameObject> fullScreen_, banner_;
  spire::Ref<spire::GameObject> screensCanvas_;  // the scene's "Canvas" the inset was applied to
  spire::Ref<spire::Text> countdownText_;
  spire::AdShowRequest request_;
  spire::AdPresenter::Closed closed_;
  float secondsLeft_ = 0;
  int shownSeconds_ = -1;
  bool open_ = false;
  bool bannerVisible_ = false;
  float appliedInset_ = 0;
};

// The desktop facade's presenter: hands each request to the current world's overlay.
class HouseAdPresenter final : public spire::AdPresenter {
 public:
  bool Present(const spire::AdShowRequest& request, Closed closed) override;
  void SetBannerVisible(bool visible) override;
};
