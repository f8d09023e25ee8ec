#include "ui/ingame/UIGamePlay.h"

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "run/GameManager.h"
#include "run/MoveObject.h"
#include "ui/framework/ScreenHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

void UIGamePlay::OnCollectCoin(int amount, spire::Vector2) {
  // Picked-up coins are banked at once, so that leaving the run never loses them.
  GameData::Instance().AddCoin(amount);
  if (flyCoin) StartSequence(FlyCoins(std::min(amount, kMaxFlyingCoins)));
}

void UIGamePlay::OnCollectLife(float amount, spire::Vector2 screenPosition) {
  spire::Log::Info("增加生命时间：{}", amount);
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

spire::Sequence UIGamePlay::FlyCoins(int count) {
  for (int i = 0; i < count; ++i) {
    if (spire::GameObject* original = flyCoin.Get()) Launch(original, original->transform()->LocalPosition());
    co_await spire::Wait(kFlyingCoinGap);
  }
}

void UIGamePlay::Launch(spire::GameObject* original, spire::Vector3 localPosition) {
  spire::GameObject* copy = spire::Instantiate(original, original->transform()->Parent(), false);
  if (auto* mover = copy->GetComponent<MoveObject>()) mover->isMove = true;
  copy->SetActive(true);
  copy->transform()->SetLocalScale({1, 1, 1});
  copy->transform()->SetLocalPosition(localPosition);
}

void UIGamePlay::VisitFields(spire::FieldVisitor& v) {
  UIBaseV3::VisitFields(v);
  v.Field("flyCoin", flyCoin);
  v.Field("flyLife", flyLife);
}

void UIGamePlay::Update() {
  GameManager* gm = GameManager::Find();
  if (!gm) return;
  int seconds = static_cast<int>(std::ceil(gm->life));
  SetChildText(gameObject(), "Time", fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
  SetChildText(gameObject(), "Height",
               fmt::format("{:.0f}M / {:.0f}M", std::max(0.0f, gm->GetCurrentHeight()), towerHeight));
  SetChildText(gameObject(), "Coins", fmt::format("{}", gm->rewardCoin));
}
