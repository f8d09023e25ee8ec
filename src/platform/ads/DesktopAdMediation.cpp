/*
 * Simulates ad networks with one slot per ad kind and network, each going from empty to loading to
 * ready and back. Load sets the due time and settles the outcome in advance, but a slot leaves the
 * loading state only when IsReady is asked. Show goes through IsReady, hands a request to the
 * presenter and empties the slot. The presenter's callback ends in OnClosed, which reloads a
 * rewarded slot and raises its event.
 */
#include "platform/ads/DesktopAdMediation.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace spire {

namespace {
const char* KindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }
}  // namespace

DesktopAdMediation::DesktopAdMediation(AdSettings settings, Clock clock)
    : settings_(settings), clock_(std::move(clock)) {
  // The world is looked up at each call, so the facade can be built before one exists.
  if (!clock_) clock_ = [] { return World::Current() ? static_cast<double>(Time::UnscaledTime()) : 0.0; };
  for (const AdNetworkSettings* n : {&settings_.primary, &settings_.fallback}) {
    // Slots must exist before Load runs, because Load gives up when Find returns null.
    slots_[{static_cast<int>(AdKind::Interstitial), n->network}] = {};
    slots_[{static_cast<int>(AdKind::Rewarded), n->network}] = {};
    Load(AdKind::Rewarded, n->network);
  }
}

DesktopAdMediation::~DesktopAdMediation() = default;

void DesktopAdMediation::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
  presenter_ = std::move(presenter);
  // Brings a presenter attached late into line with a banner that was shown or hidden before it
  // arrived.
  if (presenter_) presenter_->SetBannerVisible(bannerShowing_);
}

bool DesktopAdMediation::IsAdsRemoved() const { return PlayerPrefs::GetInt(kAdsRemovedKey, 0) != 0; }

void DesktopAdMediation::RemoveAds() {
  PlayerPrefs::SetInt(kAdsRemovedKey, 1);
  PlayerPrefs::Save();
  HideBanner();
  Log::Info("ads: removed for good");
}

DesktopAdMediation::Slot* DesktopAdMediation::Find(AdKind kind, int network) {
  auto it = slots_.find({static_cast<int>(kind), network});
  return it == slots_.end() ? nullptr : &it->second;
}

void DesktopAdMediation::Load(AdKind kind, int network) {
  Slot* slot = Find(kind, network);
  const AdNetworkSettings* n = settings_.Network(network);
  if (!slot || !n) {
    Log::Warning("ads: no network {} to load a {} ad from", network, KindName(kind));
    return;
  }
  // A repeated request neither restarts the wait nor draws the failure again.
  if (slot->state != SlotState::Empty) return;  // already loading or ready
  slot->state = SlotState::Loading;
  // At clock 10 with loadSeconds 4 the ad is due at 14; a negative duration counts as 0 and is due
  // at the first poll.
  slot->readyAt = clock_() + std::max(0.0f, n->loadSeconds);
  slot->fails = !n->fills || (n->failChance > 0 && Random::Value() < n->failChance);
}

bool DesktopAdMediation::IsReady(AdKind kind, int network) {
  Slot* slot = Find(kind, network);
  if (!slot) return false;
  if (slot->state == SlotState::Loading && clock_() >= slot->readyAt) {
    // A failed load returns the slot to empty, and it takes another Load before it can become
    // ready.
    slot->state = slot->fails ? SlotState::Empty : SlotState::Ready;
    if (slot->fails) Log::Debug("ads: loading a {} ad on network {} failed", KindName(kind), network);
  }
  return slot->state == SlotState::Ready;
}

void DesktopAdMediation::LoadInterstitial(int network, AdPlacement) { Load(AdKind::Interstitial, network); }
bool DesktopAdMediation::IsInterstitialReady(int network, AdPlacement) {
  return IsReady(AdKind::Interstitial, network);
}
bool DesktopAdMediation::ShowInterstitial(int network, AdPlacement placement) {
  return Show(AdKind::Interstitial, network, placement);
}

void DesktopAdMediation::LoadRewarded(int network, AdPlacement) { Load(AdKind::Rewarded, network); }
bool DesktopAdMediation::IsRewardedReady(int network, AdPlacement) {
  return IsReady(AdKind::Rewarded, network);
}
bool DesktopAdMediation::ShowRewarded(int network, AdPlacement placement) {
  return Show(AdKind::Rewarded, network, placement);
}

bool DesktopAdMediation::Show(AdKind kind, int network, AdPlacement placement) {
  if (showing_ || !IsReady(kind, network)) return false;
  if (!presenter_) {
    Log::Warning("ads: nothing can draw a {} ad; it stays loaded", KindName(kind));
    return false;
  }
  AdShowRequest request;
  request.kind = kind;
  request.network = network;
  request.countdownSeconds =
      kind == AdKind::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  // Expires when the facade is destroyed, which lets a late callback return before it touches
  // `this`.
  std::weak_ptr<int> alive = alive_;
  // One report per show, however often the presenter calls.
  auto reported = std::make_shared<bool>(false);
  auto closed = [this, alive, reported, kind, network, placement](bool watchedToEnd) {
    if (alive.expired() || *reported) return;
    *reported = true;
    OnClosed(kind, network, placement, watchedToEnd);
  };
  // A refusal leaves the loaded ad in its slot for another try.
  if (!presenter_->Present(request, closed)) return false;
  // Find cannot return null here, since IsReady has already found this slot.
  Find(kind, network)->state = SlotState::Empty;
  showing_ = true;
  Log::Info("ads: showing a {} ad of network {}", KindName(kind), network);
  return true;
}

void DesktopAdMediation::OnClosed(AdKind kind, int network, AdPlacement placement, bool watchedToEnd) {
  // Cleared before the listeners run, so that one of them may show another ad straight away.
  showing_ = false;
  if (kind != AdKind::Rewarded) return;
  // Loading comes before the event: with loadSeconds 0 and a load that does not fail, a listener
  // already finds the next ad ready.
  Load(AdKind::Rewarded, network);  // the next one starts loading at once
  if (watchedToEnd)
    rewardedCompleted.Raise(network, placement);
  else
    rewardedSkipped.Raise(network, placement);
}

// The position is ignored, and the state is kept even when no presenter is attached.
void DesktopAdMediation::ShowBanner(BannerPosition) {
  bannerShowing_ = true;
  if (presenter_) presenter_->SetBannerVisible(true);
}

void DesktopAdMediation::HideBanner() {
  bannerShowing_ = false;
  if (presenter_) presenter_->SetBannerVisible(false);
}

}  // namespace spire
