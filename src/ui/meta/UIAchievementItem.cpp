/*
 * Shows one achievement as a list row and pays out its reward. InitItem stores the achievement and
 * sets the row to its progress or claim state; OnClick_Claim records the claim and starts Reward,
 * which launches a flying icon, waits, pays and shows the list again. The claim is stored before
 * the payout, so payPending_ carries the debt in between. Both Reward and OnDisable settle it
 * through Pay, whichever comes first.
 */
#include "ui/meta/UIAchievementItem.h"

#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "run/MoveObject.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/meta/UIAchievements.h"

#include <fmt/format.h>

using Brenvik::Core::CTblString;

namespace {

constexpr float kFlySeconds = 0.6f;  // the icon's flight to the balance

// The index is an enum value cast to int, so the sprite lists must follow the order of their
// enums. An index outside the list gives no sprite: with three entries, 2 is the last that works
// and 3 yields null.
std::shared_ptr<spire::Sprite> Entry(const std::vector<std::shared_ptr<spire::Sprite>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                             : nullptr;
}

}  // namespace

// Must run before a claim, since OnClick_Claim does nothing without a stored achievement. The row
// works on its own copy, and widgets that are not set are skipped one by one.
void UIAchievementItem::InitItem(const SAchievement& _achievement) {
  achievement = _achievement;
  const SAchievement& a = *achievement;
  if (spire::Text* t = nameText.Get())
    t->text = CTblString::Instance().GetValue("Achievement_" + ToString(a.Type), a.Target);
  if (spire::Text* t = rewardAmountText.Get()) t->text = std::to_string(a.RewardAmount);
  if (spire::Image* i = rewardTypeImage.Get())
    i->sprite = Entry(itemSpriteList, static_cast<int>(a.RewardItem));
  if (spire::Image* i = achievementTypeImage.Get())
    i->sprite = Entry(achievementSpriteList, static_cast<int>(a.Type));
  const int progress = GameData::Instance().GetAchievementData(a.Type);
  if (spire::Text* t = progressText.Get()) t->text = fmt::format("{}/{}", progress, a.Target);
  // The caption is looked up on the button's first child and stays null when there is none, hence
  // the checks before it is written.
  spire::Text* label = nullptr;
  if (spire::Button* b = claimButton.Get()) {
    if (spire::Transform* first = b->transform()->GetChild(0))
      label = first->gameObject()->GetComponent<spire::Text>();
  }
  if (progress < a.Target) {
    // With 3 of 10 done the text reads "3/10" and the slider stands at 0.3. Past the target the
    // text keeps the real count, such as "12/10", while the slider is held at 1. Setting it
    // without notify keeps its change listeners from running.
    if (spire::Slider* s = progressSlider.Get())
      s->SetValueWithoutNotify(a.Target > 0 ? static_cast<float>(progress) / static_cast<float>(a.Target)
                                            : 0.0f);
    if (spire::Button* b = claimButton.Get()) b->interactable = false;
    if (label) label->text = CTblString::Instance().GetValue("Doing");
  } else {
    if (spire::Slider* s = progressSlider.Get()) s->SetValueWithoutNotify(1);
    if (spire::Button* b = claimButton.Get()) b->interactable = true;
    if (label) label->text = CTblString::Instance().GetValue("Claim");
    if (auto* background = GetComponent<spire::Image>(); background && completedSprite)
      background->sprite = completedSprite;
  }
}

void UIAchievementItem::OnClick_Claim() {
  PlayClick();
  if (!achievement) return;
  GameData& data = GameData::Instance();
  if (data.HasAchievementClaimed(achievement->ID)) return;
  // The button is off until the target is reached; a call from elsewhere must not pay early.
  if (data.GetAchievementData(achievement->Type) < achievement->Target) return;
  data.ClaimAchievementReward(*achievement);
  // Set before the sequence starts, so the reward is already owed if the row is disabled at any
  // point of the wait.
  payPending_ = true;
  StartSequence(Reward());
}

// Just tickets and coins have an icon to fly; for other rewards this returns early and the payout
// goes on without one.
void UIAchievementItem::LaunchIcon() {
  spire::GameObject* original = nullptr;
  spire::Text* target = nullptr;
  if (achievement->RewardItem == EItemType::Ticket) {
    original = flyTicket.Get();
    target = ticketText.Get();
  } else if (achievement->RewardItem == EItemType::Coin) {
    original = flyCoin.Get();
    target = coinText.Get();
  }
  if (!original) return;
  // The copy shares the original's parent, then is moved onto the row's reward picture so that the
  // flight starts there.
  spire::Transform* parent = original->transform()->Parent();
  spire::GameObject* icon = spire::Instantiate(original, parent, false);
  icon->SetActive(true);
  if (spire::Image* from = rewardTypeImage.Get())
    icon->transform()->SetPosition(from->transform()->Position());
  if (auto* mover = icon->GetComponent<MoveObject>()) {
    mover->isMove = true;  // the template's mover flies it to the balance and removes it
  } else {
    // Without a balance text there is no flight: the icon stays on the reward picture and is
    // removed after the same 0.6 s.
    if (target)
      spire::Tweens::Move(icon->transform(), target->transform()->Position(), kFlySeconds)->SetUnscaled();
    spire::Destroy(icon, kFlySeconds);
  }
}

spire::Sequence UIAchievementItem::Reward() {
  LaunchIcon();
  co_await spire::Wait(kPayDelay);
  // Paid before the list is shown again; should that disable this row, OnDisable finds nothing
  // left to pay.
  Pay();
  if (UIAchievements* list = UIAchievements::Instance()) list->Show();
}

void UIAchievementItem::Pay() {
  if (!payPending_ || !achievement) return;
  // Cleared before the item is added, so the two callers together pay once per claim.
  payPending_ = false;
  GameData::Instance().AddItem(achievement->RewardItem, achievement->RewardAmount);
}

void UIAchievementItem::OnDisable() {
  // Closed (or rebuilt) before the payout: the claim is stored, so the reward is paid now.
  Pay();
}

void UIAchievementItem::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("nameText", nameText);
  v.Field("rewardAmountText", rewardAmountText);
  v.Field("progressText", progressText);
  v.Field("achievementTypeImage", achievementTypeImage);
  v.Field("rewardTypeImage", rewardTypeImage);
  v.Field("progressSlider", progressSlider);
  v.Field("claimButton", claimButton);
  v.Field("itemSpriteList", itemSpriteList);
  v.Field("achievementSpriteList", achievementSpriteList);
  v.Field("completedSprite", completedSprite);
  v.Field("coinText", coinText);
  v.Field("ticketText", ticketText);
  v.Field("flyCoin", flyCoin);
  v.Field("flyTicket", flyTicket);
}

// Registered as a plain component because it is a row inside a screen; the claim click is the one
// operation reachable by name.
void UIAchievementItem::Register() {
  spire::TypeRegistry::Register<UIAchievementItem, spire::Component>("UIAchievementItem")
      .Method("OnClick_Claim", &UIAchievementItem::OnClick_Claim);
}
