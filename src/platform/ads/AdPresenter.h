#pragma once
// What the desktop ad facade asks of whoever draws its house advertisements. The platform
// layer decides which ad is shown and which event it earns; the game's interface code (which
// the platform may not include) implements this to put the full-screen overlay and the banner
// strip on screen.

#include <functional>

namespace spire {

enum class AdKind : int { Interstitial = 0, Rewarded = 1 };

struct AdShowRequest {
  AdKind kind = AdKind::Interstitial;
  int network = 0;
  float countdownSeconds = 5;  // how long the overlay counts down before the ad counts as watched
};

class AdPresenter {
 public:
  // Told once, when the overlay closes: true when its countdown had run to the end.
  using Closed = std::function<void(bool watchedToEnd)>;

  virtual ~AdPresenter() = default;
  // Opens the full-screen overlay. False when it cannot (then `closed` is never called).
  virtual bool Present(const AdShowRequest& request, Closed closed) = 0;
  virtual void SetBannerVisible(bool visible) = 0;
};

}  // namespace spire
