/*
 * Pays coins for a watched ad, and keeps the offer able to pay after its own screen is hidden.
 */
#include "ui/meta/UIWatchVideo.h"

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "ui/framework/ScreenHelpers.h"

#include <string>

void UIWatchVideo::OnShow() {
  // Reads "+100" with the default rewardCoins; Reward pays from the same field.
  if (spire::Text* t = rewardText.Get()) t->text = "+" + std::to_string(rewardCoins);
}

void UIWatchVideo::OnClick_WatchAdVideo() {
  PlayClick();
  // Show comes first, so OnDisable finds the offer waiting and keeps the subscription; hiding
  // first would drop it, and the reward with it.
  if (offer_.Show()) HideImmediate();
}

// The offer stays subscribed while its ad plays, though the screen is hidden by then.
void UIWatchVideo::OnDisable() {
  if (!offer_.IsWaiting()) offer_.Unsubscribe();
}

void UIWatchVideo::Reward() {
  GameData& data = GameData::Instance();
  data.AddCoin(rewardCoins);
  data.Save();
  spire::Log::Info("watch video: +{} coins", rewardCoins);
}

void UIWatchVideo::OnClick_Close() {
  PlayClick();
  Hide();
}

void UIWatchVideo::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("rewardCoins", rewardCoins);
  v.Field("rewardText", rewardText);
}

void UIWatchVideo::Register() {
  RegisterScreen("UIWatchVideo")
      .Method("OnClick_WatchAdVideo", &UIWatchVideo::OnClick_WatchAdVideo)
      .Method("OnClick_Close", &UIWatchVideo::OnClick_Close);
}
