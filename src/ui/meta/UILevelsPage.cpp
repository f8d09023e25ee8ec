/*
 * Fills the paged level list and starts the level whose button is tapped. OnShow calls
 * UpdateLevels, which rebuilds the pages, wires their buttons and schedules a delayed turn to the
 * page with the next level. Button indices count from 0 while the levels given to LevelStart count
 * from 1, and OnClick_StartLevel makes the step between them. Starting a level and going home both
 * close the page through PlayPanelHide.
 */
#include "ui/meta/UILevelsPage.h"

#include "data/GameData.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Application.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/framework/widgets/UIScrollPage.h"
#include "ui/framework/widgets/UIScrollView.h"
#include "ui/meta/LevelStart.h"
#include "ui/meta/UIHome.h"

#include <fmt/format.h>

using Brenvik::Core::UIScrollPage;
using Brenvik::Core::UIScrollView;

namespace {

bool InHomeScene() {
  spire::World* world = spire::World::Current();
  return world && world->Scenes().ActiveSceneName() == "Home";
}

// Compares immediate children only, so an equal name deeper in the tree is not returned. Gives
// null when no child matches.
spire::Transform* DirectChild(spire::Transform* parent, const std::string& name) {
  for (spire::Transform* child : parent->Children()) {
    if (child->gameObject()->Name() == name) return child;
  }
  return nullptr;
}

}  // namespace

void UILevelsPage::VisitFields(spire::FieldVisitor& v) {
  UIBaseV3::VisitFields(v);
  v.Field("levels", levels);
  v.Field("levelPerPage", levelPerPage);
}

// The pager is looked up on the list's own object. Null when either is missing, so callers check
// the result.
UIScrollPage* UILevelsPage::Pager() const {
  UIScrollView* list = levels.Get();
  return list ? list->GetComponent<UIScrollPage>() : nullptr;
}

void UILevelsPage::OnShow() {
  if (spire::Animator* a = GetComponent<spire::Animator>()) a->Play("Shown");
  UpdateLevels();
}

void UILevelsPage::UpdateLevels() {
  UIScrollView* list = levels.Get();
  // A page size of 0 would divide by zero in the next step.
  if (!list || levelPerPage <= 0) return;
  // Rounds up, so a partly filled last page counts: 36 levels at 9 a page give 4 pages, and at 10
  // a page (36 + 9) / 10 also gives 4.
  const int pages = (GameData::TotalLevel + levelPerPage - 1) / levelPerPage;
  list->RemvoeAllItem();
  const int completed = GameData::Instance().levelCompeleted;
  for (int p = 0; p < pages; ++p) {
    spire::GameObject* page = list->CreateItem();
    if (!page) return;
    const int buttons = page->transform()->ChildCount();
    for (int b = 0; b < buttons; ++b) {
      // Counts from 0 across all pages: with 9 to a page, button 3 of page 2 is 3 + 2 * 9 = 21 and
      // shows the number 22.
      const int levelID = b + p * levelPerPage;
      // Found by its digit name, so this has to come before SetName below, which replaces that
      // name.
      spire::Transform* slot = DirectChild(page->transform(), std::to_string(b));
      if (!slot) continue;
      spire::GameObject* button = slot->gameObject();
      button->SetName(fmt::format("Level{:03}", levelID));
      // A page size that does not divide the level count leaves buttons past the last level.
      if (levelID >= GameData::TotalLevel) {
        button->SetActive(false);
        continue;
      }
      spire::Transform* number = slot->Find("LevelID");
      spire::Transform* lock = slot->Find("Lock");
      if (number) {
        if (auto* text = number->gameObject()->GetComponent<spire::Text>())
          text->text = std::to_string(levelID + 1);
      }
      auto* control = button->GetComponent<spire::Button>();
      // With 5 levels completed, indices 0 to 4 are open and index 5, which is level 6, is locked.
      const bool locked = levelID >= completed;
      if (lock) lock->gameObject()->SetActive(locked);
      if (locked && number) number->gameObject()->SetActive(false);
      if (control) {
        control->interactable = !locked;
        // levelID is captured by value, so each button keeps its own level. The screen is captured
        // as a plain pointer and must outlive the listener.
        control->onClick.AddListener([this, levelID] { OnClick_StartLevel(levelID); });
      }
    }
  }
  // The pages are counted after they have all been created and before the delayed turn needs them.
  if (UIScrollPage* pager = Pager()) pager->CalcPageCount();
  // Stops a turn still waiting from an earlier rebuild, so that only the latest one is pending.
  pageTurn_.Stop();
  pageTurn_ = StartSequence(DelayChangePage(this));
}

spire::Sequence UILevelsPage::DelayChangePage(UILevelsPage* levelsPage) {
  co_await spire::Wait(kPageDelay);
  levelsPage->SetLevelPage();
}

void UILevelsPage::SetLevelPage() {
  // Integer division gives the page of the next level: with 9 completed and 9 to a page it is page
  // 1, which begins with level 10.
  if (UIScrollPage* pager = Pager(); pager && levelPerPage > 0)
    pager->ChangePage(GameData::Instance().levelCompeleted / levelPerPage, true);
}

// Falls back to hiding at once when there is no animator, no controller or no "PanelHide" state,
// since no clip would then close the page.
void UILevelsPage::PlayPanelHide() {
  spire::Animator* a = GetComponent<spire::Animator>();
  const auto& controller = a ? a->Controller() : nullptr;
  if (controller && controller->FindState(0, "PanelHide") >= 0)
    a->Play("PanelHide");
  else
    HideImmediate();
}

void UILevelsPage::StartLevel(int level) {
  PlayPanelHide();
  LevelStart::Play(level);
}

void UILevelsPage::OnClick_StartLevel(int levelID) {
  PlayClick();
  // The button index counts from 0 and the level from 1: index 20 starts level 21.
  StartLevel(levelID + 1);
}

void UILevelsPage::OnClick_NextPage() {
  PlayClick();
  if (UIScrollPage* pager = Pager()) pager->ChangePage(pager->m_pageIndex + 1, true);
}

void UILevelsPage::OnClick_PrevPage() {
  PlayClick();
  if (UIScrollPage* pager = Pager()) pager->ChangePage(pager->m_pageIndex - 1, true);
}

void UILevelsPage::OnClick_Home() {
  PlayClick();
  PlayPanelHide();
  // The home screen belongs to the home scene; from a run, Home leads there.
  if (InHomeScene()) {
    if (UIHome* home = UIHome::Instance()) home->Show();
  } else {
    LevelStart::LoadScene("Home");
  }
}

// Does the same as Home. The click sound comes from OnClick_Home, so playing it here too would
// double it.
void UILevelsPage::OnClick_Shop() { OnClick_Home(); }

void UILevelsPage::OnClick_QuickPlay() {
  PlayClick();
  if (InHomeScene()) {
    // Over the home screen, closing alone would leave the player where they were: play on.
    StartLevel(GameData::Instance().levelCompeleted + 1);
    return;
  }
  // Outside the home scene the page goes away at once, without the closing animation.
  gameObject()->SetActive(false);
}

void UILevelsPage::OnClick_MoreGames() {
  PlayClick();
  spire::Application::OpenURL("");
}

void UILevelsPage::Register() {
  RegisterScreen("UILevelsPage")
      .Method("OnClick_StartLevel", &UILevelsPage::OnClick_StartLevel)
      .Method("OnClick_NextPage", &UILevelsPage::OnClick_NextPage)
      .Method("OnClick_PrevPage", &UILevelsPage::OnClick_PrevPage)
      .Method("OnClick_Home", &UILevelsPage::OnClick_Home)
      .Method("OnClick_Shop", &UILevelsPage::OnClick_Shop)
      .Method("OnClick_QuickPlay", &UILevelsPage::OnClick_QuickPlay)
      .Method("OnClick_MoreGames", &UILevelsPage::OnClick_MoreGames)
      .Method("UpdateLevels", &UILevelsPage::UpdateLevels);
}
