#pragma once
// UICharacterInfo: the player's rank and best height, refreshed twice a second from the first
// frame. Opened from the hero shop.

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBaseV3.h"

#include <string>

class UICharacterInfo : public Brenvik::Core::UIBaseV3<UICharacterInfo> {
 public:
  spire::Ref<spire::Text> trainLevelText;
  spire::Ref<spire::Text> maxLifeText;

  // "35.5M": the height in its shortest decimal form and "M".
  static std::string HeightText(float metres);
  void Refresh();
  void OnClick_Close();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Update() override;

 private:
  float untilRefresh_ = 0;
};
