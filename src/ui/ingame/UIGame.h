#pragma once
// UIGame: the pre-start screen over the built tower: the player's coins and tickets, the start
// button (sends the hero walking in), the level select (Levels) and, in the levels mode before
// the last level, the offer to skip the level for a video (SkipLevel, the child "SkipButton"),
// the remove-ads offer (only while ads are shown) and the hero button (the hero shop; a "coming
// soon" toast until the shop exists).

#include "engine/ui/Text.h"
#include "ui/framework/UIBaseV3.h"

class UIGame : public Brenvik::Core::UIBaseV3<UIGame> {
 public:
  spire::Ref<spire::Text> coinText;
  spire::Ref<spire::Text> ticketText;
  spire::Ref<spire::GameObject> adRemoveButton;

  void OnShow() override;
  void OnClick_StartGame();
  void OnClick_Levels();
  void OnClick_SkipLevel();
  void OnClick_AdRemove();
  void OnClick_Shop();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};
