#pragma once
// UILevelsPage: the level select, a paged grid of the 36 levels, 9 to a page. Completed levels
// are open and replay at a tap; the others (the next one to play included) show a lock. A tap on
// an open level rebuilds the tower for it in place when a run controller is there (game scene),
// or starts the game scene on it (home scene). Opened from the home screen's level label and the
// pre-start screen's levels button.
//
// Template: `levels` is a UIScrollView whose object also carries the UIScrollPage pager; its
// "Item" is a page whose children, named "0" … "8", are the level buttons, each with the
// children "LevelID" (the number) and "Lock". The screen's animator plays "PanelHide" when the
// page closes; that clip ends in HideImmediate.

#include "engine/core/GameObject.h"
#include "ui/framework/UIBaseV3.h"

namespace Brenvik::Core {
class UIScrollView;
class UIScrollPage;
}  // namespace Brenvik::Core

class UILevelsPage : public Brenvik::Core::UIBaseV3<UILevelsPage> {
 public:
  static constexpr float kPageDelay = 0.5f;  // seconds before the pager turns to the next level

  spire::Ref<Brenvik::Core::UIScrollView> levels;
  int levelPerPage = 9;

  void OnShow() override;
  void UpdateLevels();
  void SetLevelPage();
  void OnClick_StartLevel(int levelID);
  void OnClick_NextPage();
  void OnClick_PrevPage();
  void OnClick_Home();
  void OnClick_Shop();
  void OnClick_QuickPlay();
  void OnClick_MoreGames();

  Brenvik::Core::UIScrollPage* Pager() const;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  static spire::Sequence DelayChangePage(UILevelsPage* levelsPage);
  void PlayPanelHide();
  // Plays `level` (1-based) of the levels mode: in place with a run, else in the game scene.
  void StartLevel(int level);
  spire::SequenceHandle pageTurn_;
};
