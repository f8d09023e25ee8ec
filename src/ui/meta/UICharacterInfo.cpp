/*
 * Copies two GameData values into labels by polling, with Update as the timer and Refresh as the
 * writer, so nothing has to notify the screen of a change.
 */
#include "ui/meta/UICharacterInfo.h"

#include "data/GameData.h"
#include "engine/core/Time.h"
#include "ui/framework/ScreenHelpers.h"

#include <charconv>

using namespace spire;

std::string UICharacterInfo::HeightText(float metres) {
  char buffer[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same float: 35.5
  // becomes "35.5" and 12 becomes "12".
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, metres);
  std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0");
  return text + "M";
}

void UICharacterInfo::Refresh() {
  const GameData& data = GameData::Instance();
  // The rank counts from 0 and is shown from 1. It is widened before the addition, so the largest
  // int cannot overflow.
  if (Text* t = trainLevelText.Get()) t->text = std::to_string(static_cast<long long>(data.rank) + 1);
  if (Text* t = maxLifeText.Get()) t->text = HeightText(data.maxHeight);
}

void UICharacterInfo::Update() {
  untilRefresh_ -= Time::UnscaledDeltaTime();
  if (untilRefresh_ > 0) return;
  untilRefresh_ = 0.5f;
  Refresh();
}

void UICharacterInfo::OnClick_Close() {
  PlayClick();
  Hide();
}

void UICharacterInfo::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("trainLevelText", trainLevelText);
  v.Field("maxLifeText", maxLifeText);
}

void UICharacterInfo::Register() {
  RegisterScreen("UICharacterInfo").Method("OnClick_Close", &UICharacterInfo::OnClick_Close);
}
