/*
 * Builds the rows of the achievements list from the CTblAchievements table and the claims recorded
 * in GameData. Start launches an endless sequence that rewrites both balances, while each showing
 * plays the "Shown" animation and rebuilds the rows through RefreshUI. The screen changes no row
 * in place, so a new claim alters the list only at the next rebuild.
 */
#include "ui/meta/UIAchievements.h"

#include "data/CTblAchievements.h"
#include "data/GameData.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/framework/widgets/UIScrollView.h"
#include "ui/meta/UIAchievementItem.h"

void UIAchievements::VisitFields(spire::FieldVisitor& v) {
  UIBaseV3::VisitFields(v);
  v.Field("scrollView", scrollView);
  v.Field("coinText", coinText);
  v.Field("ticketText", ticketText);
}

void UIAchievements::Start() { StartSequence(Refresh()); }

spire::Sequence UIAchievements::Refresh() {
  while (true) {
    ShowBalance();
    co_await spire::Wait(kRefreshSeconds);
  }
}

void UIAchievements::ShowBalance() {
  const GameData& data = GameData::Instance();
  if (spire::Text* t = coinText.Get()) t->text = std::to_string(data.coin);
  if (spire::Text* t = ticketText.Get()) t->text = std::to_string(data.ticket);
}

void UIAchievements::OnShow() {
  if (spire::Animator* a = GetComponent<spire::Animator>()) a->Play("Shown");
  RefreshUI();
}

void UIAchievements::RefreshUI() {
  Brenvik::Core::UIScrollViewEx* list = scrollView.Get();
  if (!list) return;
  // Emptied first, since the loop below only adds rows and a second call would list them twice.
  list->RemvoeAllItem();
  const GameData& data = GameData::Instance();
  const auto& table = CTblAchievements::Instance().Data;
  if (table.begin() == table.end()) spire::Log::Warning("achievements: the table has no rows");
  for (const auto& [id, record] : table) {
    if (data.HasAchievementClaimed(record.ID)) continue;
    // A ParentID of 0 means no parent. A record with ParentID 4 is skipped until achievement 4 has
    // been claimed.
    if (record.ParentID != 0 && !data.HasAchievementClaimed(record.ParentID)) continue;
    spire::GameObject* row = list->CreateItem();
    // A list that cannot create a row ends the fill here, and the balances are left to the Refresh
    // loop.
    if (!row) return;
    if (auto* item = row->GetComponent<UIAchievementItem>()) item->InitItem(record);
  }
  ShowBalance();
}

void UIAchievements::OnClick_Close() {
  PlayClick();
  Hide();
}

void UIAchievements::OnClick_Claim() { PlayClick(); }

void UIAchievements::Register() {
  RegisterScreen("UIAchievements")
      .Method("OnClick_Close", &UIAchievements::OnClick_Close)
      .Method("OnClick_Claim", &UIAchievements::OnClick_Claim)
      .Method("RefreshUI", &UIAchievements::RefreshUI);
}
