#pragma once
// UILuckySpin: the prize wheel. After a won level it is shown with the win screen and grants one
// spin per star (the run controller's rewardLife); the home screen opens it too (no star spins
// there). A spin picks its segment first, by weighted chance over the segments' `chance`, then
// turns the wheel at full speed through three lap boundaries and slows it linearly with the
// distance left (spinSpeed down to minSpinSpeed) over two more laps onto that segment, ticking
// the pointer ("SpinGear") once per segment. When it stops, the segment's coins or tickets fly
// to their counter and are paid once. A watched rewarded advertisement gives one more spin
// (not counted in spinNum). When the spins are used up the spin button reads "Next": it sets
// the next level, shows an interstitial and loads the game scene.
//
// Template: `wheel`'s children are the segment visuals in the order of `items` (segment k sits
// k × itemDegree clockwise from the pointer at the top, so the wheel turned by k × itemDegree
// brings it under the pointer); `flyCoin`/`flyTicket` are inactive icons with a MoveObject that
// carries them to the balance.

#include "data/GameEnums.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "services/RewardedAdOffer.h"
#include "ui/framework/UIBaseV3.h"

#include <memory>
#include <string>
#include <vector>

class UILuckySpin : public Brenvik::Core::UIBaseV3<UILuckySpin> {
 public:
  struct SSpinItem {
    EItemType type = EItemType::Coin;     // Coin and Ticket pay; Food and Life pay nothing
    std::shared_ptr<spire::Sprite> icon;  // drawn on the segment
    std::string text;                     // label drawn on the segment
    std::int32_t amount = 0;              // coins or tickets
    std::int32_t chance = 1;              // selection weight
    void VisitFields(spire::FieldVisitor& v);
  };

  // ---- template data
  std::vector<SSpinItem> items;
  spire::Ref<spire::Transform> wheel;
  spire::Ref<spire::Transform> arrow;
  spire::Ref<spire::Button> spinButton;  // its first text shows the spins left
  spire::Ref<spire::ParticleBurst> happyParticle;
  spire::Ref<spire::AudioSource> beepAudio;  // the ratchet tick, once per segment
  spire::Ref<spire::AudioSource> winAudio;
  bool reverseRotation = false;
  float spinSpeed = 400;    // degrees per second at full speed
  float minSpinSpeed = 40;  // degrees per second when it stops
  int spinRounds = 5;
  spire::Ref<spire::Text> coinText, ticketText;
  spire::Ref<spire::GameObject> flyCoin, flyTicket;

  // ---- state
  bool isSpinning = false;       // full-speed phase
  bool isSpinningFianl = false;  // slow-down phase
  float itemDegree = 0;          // 360 / segments, set on the first frame
  int mSpinCount = 0;            // laps of the current spin
  float rotationSpin = 0;        // wheel angle, degrees, 0 or below within one lap
  bool tickSFXPlayed = false;
  float finalRotation = 0;  // where the current spin stops
  float mFinalSpinSpeed = 0;
  int selectedItem = 0;  // the segment chosen for the current spin
  int spinNum = 1;       // spins left

  void OnShow() override;
  void OnHide() override;
  void OnClick_Spin();
  void Spin();
  void OnClick_FreeSpin();
  void OnClick_Home();
  bool IsWheelSpinning() const { return isSpinning || isSpinningFianl; }
  void AutoGenerateSpin();
  // The segment for a uniform r in [0, 1] (r = 1 exactly reaches none: the fallback 7).
  int ChooseSegment(float r) const;
  float PointerAngle() const { return pointerAngle_; }
  int Payouts() const { return payouts_; }  // segments paid so far (tests)

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnFinishedSpin();

 private:
  spire::Sequence ClaimReward(SSpinItem spinItem);
  void LaunchFlying(spire::GameObject* original);
  void UpdatePointer(float dir);
  void SetSpinLabel(const std::string& text);
  void ShowBalances();

  RewardedAdOffer freeSpinOffer_{[this] { Spin(); }};
  float pointerAngle_ = 0;
  int payouts_ = 0;
};
