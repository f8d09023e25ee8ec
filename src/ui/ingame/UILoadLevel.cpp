/*
 * Writes the cover's caption whenever it is shown: the "MyLevels" text with the selected level
 * number in levels mode, the "Home_Endless" text in other modes, and nothing when the caption is
 * not set.
 */
#include "ui/ingame/UILoadLevel.h"

#include "data/CTblString.h"
#include "data/GameData.h"

void UILoadLevel::Register() { RegisterScreen("UILoadLevel"); }

void UILoadLevel::VisitFields(spire::FieldVisitor& v) {
  UIBaseV3::VisitFields(v);
  v.Field("levelText", levelText);
}

void UILoadLevel::OnShow() {
  spire::Text* caption = levelText.Get();
  if (!caption) return;
  const GameData& data = GameData::Instance();
  auto& table = Brenvik::Core::CTblString::Instance();
  caption->text = data.gameMode == EGameMode::Levels ? table.GetValue("MyLevels", data.levelSelected)
                                                     : table.GetValue("Home_Endless");
}
