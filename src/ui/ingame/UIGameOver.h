#pragma once
// UIGameOver: the screen a lost run opens. It names what happened and the height reached, and
// offers a revive, paid in coins (20 × level − 20, granted only while the price is below the
// balance; otherwise a dialog offers a video instead) or, after a fall or when the time ran out
// and while a rewarded video is ready, for watching one (a button that counts 9 … 0 and goes
// after 10 s). It also leads to a fresh attempt (the scene again, then an interstitial), home,
// more games and the remove-ads offer.
//
// A video completed while the screen is not enabled revives nothing (the offer only listens
// while enabled). A touch that was already down when the screen opened (a swipe at the moment
// of the fall) presses none of its buttons: they take the pointer again only after it is
// released. Leaving the screen saves the progress.

#include "engine/core/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "services/RewardedAdOffer.h"
#include "ui/framework/UIBaseV3.h"
#include "ui/framework/UIMessage.h"

#include <any>
#include <cstdint>

class UIGameOver : public Brenvik::Core::UIBaseV3<UIGameOver> {
 public:
  // ---- template data
  spire::Ref<spire::Text> titleText;                  // the reason
  spire::Ref<spire::Text> tipText;                    // the video offer line
  spire::Ref<spire::GameObject> tryAgainByAdsButton;  // its child text shows the countdown
  spire::Ref<spire::GameObject> adRemoveButton;
  spire::Ref<spire::Text> heightText;       // the height reached; may be none
  spire::Ref<spire::Text> revivePriceText;  // the coin revive's price; may be none
  spire::Ref<spire::CanvasGroup> buttons;   // what a touch begun before the screen opened must not press

  static constexpr int kAdSeconds = 10;  // how long the video revive is offered

  // Coins a revive costs on `level`: 0 on level 1, 20 more for each level after.
  static std::int32_t RevivePrice(std::int32_t level) { return 20 * level - 20; }

  void OnShow() override;
  void OnClick_ReviveByCoin();
  void OnClick_ReviveByAds();
  void OnClick_TryAgain();
  void OnClick_Home();
  void OnClick_MoreGames();
  void OnClick_AdRemove();
  void OnRewardedAdCompleted();
  void OnMessageButton_Click(Brenvik::Core::UIMessageButton button, const std::any& param);

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  spire::Sequence AdCountDown();
  void SetAdOffer(bool shown);
  void SetButtonsTakePointer(bool take);

  RewardedAdOffer reviveOffer_{[this] { OnRewardedAdCompleted(); }};
  spire::SequenceHandle countDown_;
  bool waitForRelease_ = false;  // a touch from before the screen opened is still down
};
