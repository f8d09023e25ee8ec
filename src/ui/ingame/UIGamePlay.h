#pragma once
// UIGamePlay: the heads-up display of a run: level caption, height climbed against the tower's
// height with a progress bar, the time left, the coin counter, "+n" popups and the flying coin
// and clock icons of pick-ups, and the pause and leaderboard buttons.
//
// Timer: refreshed once a second of game time while the screen is active (so it stops while
// the game is paused). "mm:ss" of the whole seconds left, white from 15 s, yellow from 5 s, red
// below 5 s with the "CountDown" tick each second; hidden once the time is up.
//
// Coins: a pick-up of n coins shows the run's coin count and "+n", flies min(n, 5) copies of
// `flyCoin` 0.1 s apart, then adds n to the stored balance and shows the balance again. Coins
// whose banking has not finished when the screen goes inactive (the run ended, the scene
// changes) are banked then, so a pick-up is never lost. Without `flyCoin` they are banked at
// once.

#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBaseV3.h"

#include <cstdint>
#include <string>
#include <vector>

class UIGamePlay : public Brenvik::Core::UIBaseV3<UIGamePlay> {
 public:
  // ---- template data
  spire::Ref<spire::Text> coinText;           // coin counter
  spire::Ref<spire::Text> addCoinText;        // "+n" popup of coins; may carry a ClipPlayer
  spire::Ref<spire::Slider> heightSilder;     // hero height / tower height
  spire::Ref<spire::Text> levelText;          // level caption, levels mode only
  spire::Ref<spire::Text> currentHeightText;  // hero height, "12.5M"
  spire::Ref<spire::Text> totalHeightText;    // tower height, "100M"
  spire::Ref<spire::Image> timerImage;        // clock icon, coloured with the timer
  spire::Ref<spire::Text> timerText;          // time left, "mm:ss"
  spire::Ref<spire::Text> addLifeText;        // "+n" popup of extra time; may carry a ClipPlayer
  // Inactive templates of the flying coin and clock (each carries a MoveObject that flies and
  // removes the copy); none: no flight.
  spire::Ref<spire::GameObject> flyCoin;
  spire::Ref<spire::GameObject> flyLife;

  // ---- state
  float totalHeight = 0;        // the tower's height, from OnStartGame
  std::int32_t rewardCoin = 0;  // coins picked up since OnStartGame

  void OnShow() override;
  void OnStartGame(float totalHeight);
  void OnCollectCoin(int amount, spire::Vector2 screenPosition);
  void OnCollectLife(int amount, spire::Vector2 screenPosition);
  void OnClick_Pause();
  void OnClick_Leadboard();

  // What the timer shows with `life` seconds left.
  struct TimerLook {
    std::string text;  // "mm:ss"
    spire::Color color;
    bool visible = true;
    bool tick = false;  // play the countdown tick
  };
  static TimerLook LookOfTimer(float life);
  static constexpr float kRedBelow = 5;          // seconds
  static constexpr float kYellowBelow = 15;      // seconds
  static constexpr int kMaxFlyingCoins = 5;      // per pick-up
  static constexpr float kFlyingCoinGap = 0.1f;  // seconds between two flying coins

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  spire::Sequence RefreshTimer();
  spire::Sequence BankCoins(int amount);
  void ShowBalance();
  static void SetText(spire::Text* label, const std::string& text);
  // A launched copy of `original` (a flying icon) at `localPosition` under the same parent.
  static void Launch(spire::GameObject* original, spire::Vector3 localPosition);
  static void ShowPopup(spire::Text* popup, int amount);

  spire::SequenceHandle timerSequence_;
  std::vector<spire::SequenceHandle> banking_;
  int unbanked_ = 0;        // coins picked up whose banking has not finished
  float shownHeight_ = -1;  // the height the text shows, tenths of a unit
};
