/*
 * Shows a run's state by two routes. Height and progress are polled from GameManager in every
 * Update, and the timer once a second by a sequence that OnShow starts. Pick-ups arrive as calls:
 * they show a popup, launch flying copies of a template and, for coins, start a sequence that
 * banks the amount after the flight. The sum still to be banked is kept in unbanked_, which
 * OnDisable settles when the screen closes early.
 */
#include "ui/ingame/UIGamePlay.h"

#include "data/CTblString.h"
#include "data/CompositeFormat.h"
#include "data/GameData.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "run/GameManager.h"
#include "run/MoveObject.h"
#include "run/SoundManager.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/ingame/RunExits.h"
#include "ui/ingame/UIGame.h"
#include "ui/ingame/UIGamePause.h"

#include <algorithm>
#include <cmath>

using Brenvik::Core::CTblString;
using Brenvik::Core::FormatValue;

namespace {
constexpr spire::Color kTimerWhite{1, 1, 1, 1};
constexpr spire::Color kTimerYellow{1, 0.84f, 0.2f, 1};
constexpr spire::Color kTimerRed{1, 0.3f, 0.25f, 1};
}  // namespace

void UIGamePlay::Register() {
  RegisterScreen("UIGamePlay")
      .Method("OnClick_Pause", &UIGamePlay::OnClick_Pause)
      .Method("OnClick_Leadboard", &UIGamePlay::OnClick_Leadboard);
}

// The run state, totalHeight and rewardCoin, is left out: only what the template supplies is
// visited. The strings are the names the visitor sees, unusual spelling included.
void UIGamePlay::VisitFields(spire::FieldVisitor& v) {
  UIBaseV3::VisitFields(v);
  v.Field("coinText", coinText);
  v.Field("addCoinText", addCoinText);
  v.Field("heightSilder", heightSilder);
  v.Field("levelText", levelText);
  v.Field("currentHeightText", currentHeightText);
  v.Field("totalHeightText", totalHeightText);
  v.Field("timerImage", timerImage);
  v.Field("timerText", timerText);
  v.Field("addLifeText", addLifeText);
  v.Field("flyCoin", flyCoin);
  v.Field("flyLife", flyLife);
}

// Depends on nothing but `life`. 75.9 gives a white "01:15", 14.2 a yellow "00:14" and 0.5 a red
// "00:00" that still ticks; at 0 the look is hidden and silent. The limits themselves belong to
// the calmer colour: exactly 15 is white and exactly 5 is yellow.
UIGamePlay::TimerLook UIGamePlay::LookOfTimer(float life) {
  TimerLook look;
  look.visible = life > 0;
  const int whole = static_cast<int>(life);  // truncated, as the clock counts whole seconds
  look.text = Brenvik::Core::Format("{0:00}:{1:00}", whole / 60, whole % 60);
  if (life < kRedBelow) {
    look.color = kTimerRed;
    // No tick once the time is up: the timer is hidden and the run is over.
    look.tick = look.visible;
  } else if (life < kYellowBelow) {
    look.color = kTimerYellow;
  } else {
    look.color = kTimerWhite;
  }
  return look;
}

void UIGamePlay::OnShow() {
  const GameData& data = GameData::Instance();
  if (spire::Text* caption = levelText.Get()) {
    const bool levels = data.gameMode == EGameMode::Levels;
    caption->gameObject()->SetActive(levels);
    if (levels) SetText(caption, CTblString::Instance().GetValue("MyLevels", data.levelSelected));
  }
  // Without the stop, a second showing would leave two loops running and the tick would sound
  // twice a second.
  timerSequence_.Stop();
  timerSequence_ = StartSequence(RefreshTimer());
}

// Draws first and waits afterwards, so the timer need not wait a second for its first value. The
// loop has no end of its own and relies on being stopped. Without a GameManager it counts as no
// time left, which hides the timer.
spire::Sequence UIGamePlay::RefreshTimer() {
  while (true) {
    const GameManager* gm = GameManager::Find();
    const TimerLook look = LookOfTimer(gm ? gm->life : 0);
    if (spire::Text* t = timerText.Get()) {
      t->gameObject()->SetActive(look.visible);
      t->color = look.color;
      SetText(t, look.text);
    }
    if (spire::Image* icon = timerImage.Get()) {
      icon->gameObject()->SetActive(look.visible);
      icon->color = look.color;
    }
    if (look.tick) {
      if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio("CountDown");
    }
    co_await spire::Wait(1);
  }
}

void UIGamePlay::OnStartGame(float height) {
  rewardCoin = 0;
  totalHeight = height;
  SetText(totalHeightText.Get(), FormatValue(height, "") + "M");
  // Until the first pick-up the counter shows the stored balance, not the run's count of 0.
  ShowBalance();
}

void UIGamePlay::ShowBalance() { SetText(coinText.Get(), FormatValue(GameData::Instance().coin, "N0")); }

void UIGamePlay::Update() {
  const GameManager* gm = GameManager::Find();
  if (!gm) return;
  const float h = std::max(0.0f, gm->GetCurrentHeight());
  // Compared in tenths because that is what the text shows: 12.31 and 12.34 both round to 123 and
  // leave the label alone. The start value −1 can't match a height of 0 or more, so the first
  // update writes the text.
  const float tenths = std::round(h * 10);
  if (tenths != shownHeight_) {  // the text is laid out again only when it changes
    shownHeight_ = tenths;
    SetText(currentHeightText.Get(), FormatValue(h, "F1") + "M");
  }
  const float t = gm->GetTotalHeight();
  // The bar moves every frame, unlike the text; the test on t keeps a tower without height from
  // dividing by zero.
  if (spire::Slider* bar = heightSilder.Get(); bar && t > 0) bar->SetValueWithoutNotify(h / t);
}

void UIGamePlay::OnCollectCoin(int amount, spire::Vector2) {
  rewardCoin += amount;
  SetText(coinText.Get(), std::to_string(rewardCoin));
  ShowPopup(addCoinText.Get(), amount);
  if (!flyCoin) {
    // Nothing to fly: bank at once, so that the pick-up is never lost.
    GameData::Instance().AddCoin(amount);
    return;
  }
  // Raised before the sequence starts, because the sequence lowers it again when it banks.
  unbanked_ += amount;
  // Finished handles are dropped at each pick-up, so the list holds little more than the flights
  // still under way.
  std::erase_if(banking_, [](const spire::SequenceHandle& s) { return !s.IsRunning(); });
  banking_.push_back(StartSequence(BankCoins(amount)));
}

// The gap follows each coin, the last one too: 8 coins fly as 5 copies and are banked as 8 after
// about 0.5 s, 2 coins after about 0.2 s. The full amount is banked even though fewer copies fly.
spire::Sequence UIGamePlay::BankCoins(int amount) {
  for (int i = 0; i < kMaxFlyingCoins && i < amount; ++i) {
    if (spire::GameObject* original = flyCoin.Get()) Launch(original, original->transform()->LocalPosition());
    co_await spire::Wait(kFlyingCoinGap);
  }
  // No wait stands between these two lines, so OnDisable can't find the amount both banked and
  // still counted as open.
  unbanked_ -= amount;
  GameData::Instance().AddCoin(amount);
  ShowBalance();
}

void UIGamePlay::OnDisable() {
  // The banking sequences stop with the screen; what they had not banked yet is banked now.
  for (const spire::SequenceHandle& s : banking_) s.Stop();
  banking_.clear();
  if (unbanked_ > 0) GameData::Instance().AddCoin(unbanked_);
  unbanked_ = 0;
  // Makes the first update after reopening write the height again, even if it has not changed.
  shownHeight_ = -1;
}

void UIGamePlay::OnCollectLife(int amount, spire::Vector2 screenPosition) {
  spire::Log::Info("增加生命时间：{}", amount);
  ShowPopup(addLifeText.Get(), amount);
  spire::GameObject* original = flyLife.Get();
  if (!original) return;
  // The clock rises from where the pick-up showed on the screen.
  spire::Vector3 at = original->transform()->LocalPosition();
  auto* parent = original->transform()->Parent();
  auto* rect = parent ? parent->gameObject()->GetComponent<spire::RectTransform>() : nullptr;
  spire::Vector2 local;
  if (rect && rect->ScreenPointToLocal(screenPosition, local)) at = {local.x, local.y, 0};
  Launch(original, at);
}

void UIGamePlay::ShowPopup(spire::Text* popup, int amount) {
  if (!popup) return;
  popup->text = "+" + std::to_string(amount);
  ShowWithClip(popup->gameObject(), "");
}

void UIGamePlay::Launch(spire::GameObject* original, spire::Vector3 localPosition) {
  spire::GameObject* copy = spire::Instantiate(original, original->transform()->Parent(), false);
  // Set before the copy is activated, so the flag is already there when the copy gets its first
  // update.
  if (auto* mover = copy->GetComponent<MoveObject>()) mover->isMove = true;
  copy->SetActive(true);
  copy->transform()->SetLocalScale({1, 1, 1});
  copy->transform()->SetLocalPosition(localPosition);
}

// A missing label is ignored, which lets callers pass a Ref's result unchecked; an equal text is
// not assigned again.
void UIGamePlay::SetText(spire::Text* label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}

void UIGamePlay::OnClick_Pause() {
  PlayClick();
  // The pre-start screen may still be fading out; with the time stopped it would stay there.
  if (auto* start = UIGame::Instance(); start && start->gameObject()->ActiveSelf()) start->HideImmediate();
  if (auto* pause = UIGamePause::Instance()) pause->Show();
  if (GameManager* gm = GameManager::Find()) gm->PauseGame();
}

void UIGamePlay::OnClick_Leadboard() {
  PlayClick();
  RunExits::OpenLeaderboard();
}
