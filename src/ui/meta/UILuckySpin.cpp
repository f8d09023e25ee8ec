/*
 * Runs a prize wheel whose result is drawn before it moves and paid once it stops. Spin picks the
 * segment and its stop angle, Update turns the wheel at full speed and then slows it onto that
 * angle, and OnFinishedSpin starts ClaimReward. isSpinning and isSpinningFianl select the phase,
 * and the code here sets only one of them at a time. OnShow loads spinNum with the spins to use;
 * at zero the same button leads on to the next level.
 */
#include "ui/meta/UILuckySpin.h"

#include "data/CTblString.h"
#include "data/CompositeFormat.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "run/GameManager.h"
#include "run/MoveObject.h"
#include "run/SoundManager.h"
#include "scenes/SceneLoading.h"
#include "services/AdUtils.h"
#include "ui/framework/Toast.h"
#include "ui/meta/UITutorialHome.h"

#include <cmath>

using namespace spire;
using Brenvik::Core::CTblString;

namespace {
constexpr int kFallbackSegment = 7;   // chosen when a draw reaches no segment (r = 1 exactly)
constexpr int kFullSpeedLaps = 2;     // laps short of spinRounds that end the full-speed phase
constexpr float kPointerSwing = 45;   // degrees the pointer swings over each segment
constexpr int kMaxFlyingCoins = 5;    // coins that fly, whatever the amount
constexpr float kFlyInterval = 0.1f;  // seconds between two flying icons
constexpr float kToastSeconds = 3;

std::string N0(int value) { return Brenvik::Core::FormatValue(value, "N0"); }
}  // namespace

void UILuckySpin::SSpinItem::VisitFields(FieldVisitor& v) {
  v.Field("type", type);
  v.Field("icon", icon);
  v.Field("text", text);
  v.Field("amount", amount);
  v.Field("chance", chance);
}

void UILuckySpin::Start() {
  rotationSpin = 0;
  finalRotation = 0;
  // Eight items give 45 degrees each. An empty list is given the full circle to avoid dividing by
  // zero.
  itemDegree = items.empty() ? 360.0f : 360.0f / static_cast<float>(items.size());
  AutoGenerateSpin();
}

void UILuckySpin::AutoGenerateSpin() {
  if (!wheel) return;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    // Child i of the wheel shows item i. The order has to match, because the stop angle is worked
    // out from the item's index.
    Transform* child = wheel->GetChild(i);
    if (!child) break;
    child->SetLocalScale({1, 1, 1});
    if (items[i].icon)
      if (Image* image = child->gameObject()->GetComponentInChildren<Image>()) image->sprite = items[i].icon;
    if (Text* text = child->gameObject()->GetComponentInChildren<Text>()) text->text = items[i].text;
  }
}

void UILuckySpin::OnShow() {
  GameManager* gm = GameManager::Find();
  // Without a GameManager there are no spins, so a tap on the spin button goes straight to the
  // game.
  spinNum = gm ? gm->rewardLife : 0;
  ShowBalances();
  SetSpinLabel(CTblString::Instance().GetValue("ClaimRewardX", spinNum));
}

void UILuckySpin::OnHide() { AdUtils::HideBannerAd(); }

void UILuckySpin::OnEnable() { freeSpinOffer_.Subscribe(); }

void UILuckySpin::OnDisable() {
  freeSpinOffer_.Unsubscribe();
  GameData::Instance().Save();
}

void UILuckySpin::ShowBalances() {
  GameData& data = GameData::Instance();
  if (ticketText) ticketText->text = N0(data.ticket);
  if (coinText) coinText->text = N0(data.coin);
}

void UILuckySpin::SetSpinLabel(const std::string& text) {
  if (!spinButton) return;
  if (Text* label = spinButton->gameObject()->GetComponentInChildren<Text>()) label->text = text;
}

void UILuckySpin::OnClick_Spin() {
  // No spins left: the button now acts as "Next" and loads the game scene with the next level
  // selected.
  if (spinNum == 0) {
    GameData& data = GameData::Instance();
    data.levelSelected = data.levelCompeleted + 1;
    AdUtils::ShowInterstitialAd();
    SceneLoading::LoadScene("Game");
    return;
  }
  --spinNum;
  // The last spin already changes the label to "Next". That tap has to wait, since Spin disables
  // the button until the wheel stops.
  SetSpinLabel(spinNum == 0 ? CTblString::Instance().GetValue("Next")
                            : CTblString::Instance().GetValue("ClaimRewardX", spinNum));
  Spin();
}

// Weighted draw with r from 0 to 1; the chances need not add up to 100. With chances 10, 30 and
// 60, r = 0.25 gives t = 25, and the running sums 10 and 40 choose index 1. An item with chance 0
// is never chosen by the loop.
int UILuckySpin::ChooseSegment(float r) const {
  int total = 0;
  for (const SSpinItem& item : items) total += item.chance;
  const int t = static_cast<int>(r * static_cast<float>(total));
  int sum = 0;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    sum += items[i].chance;
    if (sum > t) return i;
  }
  // Also reached when the list is empty or all chances are 0. The index may lie outside the list,
  // which OnFinishedSpin checks before paying.
  return kFallbackSegment;
}

void UILuckySpin::Spin() {
  if (IsWheelSpinning()) {
    Brenvik::Core::Toast::Instance()->Show("DoSpinning", kToastSeconds);
    return;
  }
  selectedItem = ChooseSegment(Random::Value());
  if (spinButton) spinButton->interactable = false;
  if (wheel) wheel->SetLocalEulerAngles({0, 0, 0});
  if (arrow) arrow->SetLocalEulerAngles({0, 0, 0});
  tickSFXPlayed = false;
  mSpinCount = 0;
  // Goes on from the angle of the last stop, so after an earlier spin the first lap can be shorter
  // than a full turn.
  rotationSpin = finalRotation;
  // Angles run downwards from 0 to -360, so the target is negative: with 45 degree segments,
  // segment 3 stops at 135 - 360 = -225 and segment 0 at -360.
  finalRotation = itemDegree * static_cast<float>(selectedItem) - 360;
  isSpinning = true;
  isSpinningFianl = false;
}

void UILuckySpin::Update() {
  const float dir = reverseRotation ? -1.0f : 1.0f;
  const float dt = Time::DeltaTime();
  if (isSpinning) {
    rotationSpin -= spinSpeed * dt;
    if (rotationSpin <= -360) {
      rotationSpin += 360;
      ++mSpinCount;
      // With spinRounds at 10 the full-speed phase ends after 8 laps. The count is compared for
      // equality after it was raised, so spinRounds has to be at least 3 for the phase to end.
      if (mSpinCount == spinRounds - kFullSpeedLaps) {
        // The slowing phase starts from exactly 0, which the distance formula below relies on.
        rotationSpin = 0;
        isSpinning = false;
        isSpinningFianl = true;
        mFinalSpinSpeed = spinSpeed;
      }
    }
    if (wheel) wheel->SetLocalEulerAngles({0, 0, dir * rotationSpin});
    UpdatePointer(dir);
  } else if (isSpinningFianl) {
    // Degrees covered since slowing began: 0 at the start, and 450 after one lap and 90 degrees
    // more. `whole` is the full way, two laps plus the target: 720 + 225 = 945 for a stop at -225.
    const float done = static_cast<float>(mSpinCount - spinRounds) * 360 + 720 - rotationSpin;
    const float whole = 720 - finalRotation;
    // Falls in a straight line with distance, from spinSpeed at the start to minSpinSpeed at the
    // target. minSpinSpeed must be above 0, or the wheel would creep ever more slowly and not
    // arrive.
    const float v = minSpinSpeed + (spinSpeed - minSpinSpeed) * (1 - done / whole);
    mFinalSpinSpeed = v;
    rotationSpin -= v * dt;
    bool finished = false;
    // The remaining laps are used up before the target is compared; otherwise the wheel would stop
    // the first time it passed that angle.
    if (mSpinCount < spinRounds) {
      if (rotationSpin <= -360) {
        ++mSpinCount;
        rotationSpin += 360;
      }
    } else if (rotationSpin <= finalRotation) {
      isSpinningFianl = false;
      finished = true;
    }
    if (wheel) wheel->SetLocalEulerAngles({0, 0, dir * rotationSpin});
    if (arrow) UpdatePointer(dir);
    // Called after the wheel has been given its last angle, so the payout starts with the wheel at
    // rest.
    if (finished) OnFinishedSpin();
  }
}

void UILuckySpin::UpdatePointer(float dir) {
  if (itemDegree <= 0) return;
  float phi = -Mathf::FloatRemainder(rotationSpin, -itemDegree);
  if (phi > itemDegree / 2) {
    // Past the middle of a segment the value is held at half, which puts the pointer back at 0 and
    // lets the next segment tick again.
    phi = itemDegree / 2;
    tickSFXPlayed = false;
  }
  const float q = itemDegree / 4;
  // With 45 degree segments q is 11.25: the pointer swings out from 0 to 45 degrees over the first
  // quarter and back to 0 over the second.
  if (phi > q) {
    pointerAngle_ = dir * (kPointerSwing - (phi - q) / q * kPointerSwing);
  } else {
    pointerAngle_ = dir * (phi / q * kPointerSwing);
    // The flag keeps the beep to once per swing, although this branch can run on several frames in
    // a row.
    if (!tickSFXPlayed) {
      if (beepAudio && SoundManager::Instance()->SoundOn()) beepAudio->Play();
      tickSFXPlayed = true;
    }
  }
  if (arrow) arrow->SetLocalEulerAngles({0, 0, pointerAngle_});
}

void UILuckySpin::OnFinishedSpin() {
  // An index outside the list, such as the fallback 7 with fewer than 8 items, pays nothing.
  if (selectedItem >= 0 && selectedItem < static_cast<int>(items.size()))
    StartSequence(ClaimReward(items[selectedItem]));
  // Enabled as the payout starts, not when it ends, so the icons may still be flying at the next
  // tap.
  if (spinButton) spinButton->interactable = true;
  const bool soundOn = SoundManager::Instance()->SoundOn();
  if (winAudio && soundOn) winAudio->Play();
  if (happyParticle) happyParticle->Play();
}

// Takes the item by value, so the sequence keeps its own copy across the waits.
Sequence UILuckySpin::ClaimReward(SSpinItem spinItem) {
  GameData& data = GameData::Instance();
  ++payouts_;
  Log::Debug("lucky spin: segment {} pays {} ({})", selectedItem, spinItem.amount,
             static_cast<int>(spinItem.type));
  if (spinItem.type == EItemType::Coin) {
    // An amount of 3 sends 3 icons and 500 sends 5. The whole amount is credited in one step after
    // the last wait.
    for (int k = 0; k < kMaxFlyingCoins && k < spinItem.amount; ++k) {
      LaunchFlying(flyCoin.Get());
      co_await Wait(kFlyInterval);
    }
    data.AddCoin(spinItem.amount);
    if (coinText) coinText->text = N0(data.coin);
    co_await NextFrame();
  } else if (spinItem.type == EItemType::Ticket) {
    // One icon for each ticket with no upper limit, so 8 tickets delay the credit by about 0.8 s.
    for (int k = 0; k < spinItem.amount; ++k) {
      LaunchFlying(flyTicket.Get());
      co_await Wait(kFlyInterval);
    }
    data.AddTicket(spinItem.amount);
    if (ticketText) ticketText->text = N0(data.ticket);
    co_await NextFrame();
  } else {
    co_await NextFrame();
  }
}

void UILuckySpin::LaunchFlying(GameObject* original) {
  if (!original) return;
  GameObject* copy = Instantiate(original, original->transform()->Parent(), false);
  // Set on the copy only, so the template stays in place for the next launch.
  if (auto* mover = copy->GetComponent<MoveObject>()) mover->isMove = true;
  copy->SetActive(true);
  copy->transform()->SetLocalScale({1, 1, 1});
  // The copy starts from the template's position, but its scale is always 1.
  copy->transform()->SetLocalPosition(original->transform()->LocalPosition());
}

void UILuckySpin::OnClick_FreeSpin() {
  // When the offer opens, nothing more is done. Otherwise a player still in the tutorial is moved
  // on to its next step.
  if (freeSpinOffer_.Show()) return;
  if (!GameData::Instance().TutorialCompleted())
    if (UITutorialHome* tutorial = UITutorialHome::Instance()) tutorial->NextTutorial();
}

void UILuckySpin::OnClick_Home() { SceneLoading::LoadScene("Home"); }

void UILuckySpin::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("items", items);
  v.Field("wheel", wheel);
  v.Field("arrow", arrow);
  v.Field("spinButton", spinButton);
  v.Field("happyParticle", happyParticle);
  v.Field("beepAudio", beepAudio);
  v.Field("winAudio", winAudio);
  v.Field("reverseRotation", reverseRotation);
  v.Field("spinSpeed", spinSpeed);
  v.Field("minSpinSpeed", minSpinSpeed);
  v.Field("spinRounds", spinRounds);
  v.Field("spinNum", spinNum);
  v.Field("coinText", coinText);
  v.Field("ticketText", ticketText);
  v.Field("flyCoin", flyCoin);
  v.Field("flyTicket", flyTicket);
}

void UILuckySpin::Register() {
  RegisterScreen("UILuckySpin")
      .Method("OnClick_Spin", &UILuckySpin::OnClick_Spin)
      .Method("OnClick_FreeSpin", &UILuckySpin::OnClick_FreeSpin)
      .Method("OnClick_Home", &UILuckySpin::OnClick_Home);
}
