#pragma once
// UILoadLevel: the cover shown while a tower is built. It names what is being built: the
// level ("Level 5") or the endless tower.

#include "engine/ui/Text.h"
#include "ui/framework/UIBaseV3.h"

class UILoadLevel : public Brenvik::Core::UIBaseV3<UILoadLevel> {
 public:
  spire::Ref<spire::Text> levelText;  // may be none

  void OnShow() override;
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};
