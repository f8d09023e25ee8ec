#pragma once
// The ad mediation facade: the one door through which the game reaches advertisements.
//
//   Networks     an int, as the mediation layer numbers them (the game uses 2 and 9).
//   Placement    always AdPlacement::Default in this game.
//   Interstitial LoadInterstitial starts a load (never blocks); IsInterstitialReady tells when
//                it has arrived; ShowInterstitial shows and uses it up (false when none ready).
//   Rewarded     loaded by the facade on its own (and again after each show); LoadRewarded asks
//                for one now. ShowRewarded shows one; afterwards exactly one of the two events
//                is raised: completed when the player watched it to the end, skipped otherwise.
//                A show that cannot start (nothing ready, another ad on screen) returns false
//                and raises nothing.
//   Banner       ShowBanner/HideBanner; IsBannerShowing reads the state.
//   Ads removed  IsAdsRemoved/RemoveAds: a flag the facade keeps for good. The facade itself
//                does not refuse ads when it is set; the game's AdUtils does.
//
// Install an implementation with AdMediation::Install (the desktop one in DesktopAdMediation.h,
// a scripted fake in tests); Current() is none until then. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spire {

enum class AdPlacement : int { Default = 0 };
enum class BannerPosition : int { Top = 0, Bottom = 1 };

const char* ToString(AdPlacement placement);  // "Default"

// Listeners of one rewarded event, told (network, placement).
class AdEvent {
 public:
  using Listener = std::function<void(int network, AdPlacement placement)>;
  int Add(Listener listener);  // an id for Remove
  void Remove(int id);         // unknown ids are ignored
  // Calls every listener present when the call starts; listeners may remove themselves.
  void Raise(int network, AdPlacement placement) const;
  int Count() const { return static_cast<int>(listeners_.size()); }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual bool IsAdsRemoved() const = 0;
  virtual void RemoveAds() = 0;

  virtual void LoadInterstitial(int network, AdPlacement placement) = 0;
  virtual bool IsInterstitialReady(int network, AdPlacement placement) = 0;
  virtual bool ShowInterstitial(int network, AdPlacement placement) = 0;

  virtual void LoadRewarded(int network, AdPlacement placement) = 0;
  virtual bool IsRewardedReady(int network, AdPlacement placement) = 0;
  virtual bool ShowRewarded(int network, AdPlacement placement) = 0;

  virtual void ShowBanner(BannerPosition position) = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerShowing() const = 0;

  AdEvent rewardedCompleted;  // watched to the end
  AdEvent rewardedSkipped;    // closed early, or could not be watched

  // The installed facade, or none. Install takes ownership and replaces the previous one.
  static AdMediation* Current();
  static void Install(std::unique_ptr<AdMediation> facade);
};

}  // namespace spire
