// The focus frame that walks a screen's buttons by arrow keys (a controller's d-pad).

#include "UITestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace spire::testing {
namespace {

// Three buttons in an L: Play above Shop, Shop left of Settings; and a dialog, off at first,
// that covers the screen with its own OK button.
struct Menu {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  Button* play = Add("Play", {0, 400});
  Button* shop = Add("Shop", {0, 0});
  Button* settings = Add("Settings", {300, 0});
  GameObject* dialog = nullptr;
  Button* ok = nullptr;
  int clicks[4] = {};

  Menu() {
    int i = 0;
    for (Button* b : {play, shop, settings}) {
      int* n = &clicks[i++];
      b->onClick.AddListener([n] { ++*n; });
    }
    dialog = ui.AddElement(canvas, "Dialog", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    dialog->AddComponent<Image>();  // blocks the pointer (and the focus) below it
    GameObject* o =
        ui.AddElement(dialog, "OK", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600}, {200, 100}});
    o->AddComponent<Image>();
    ok = o->AddComponent<Button>();
    ok->onClick.AddListener([this] { ++clicks[3]; });
    dialog->SetActive(false);
    ui.Step();
  }
  Button* Add(const char* name, Vector2 at) {
    GameObject* o = ui.AddElement(canvas, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {200, 100}});
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
  }
  void Key(KeyCode k) {
    Input::InjectKey(k, true);
    ui.Step();
    Input::InjectKey(k, false);
    ui.Step();
  }
  FocusNavigator* nav() { return FocusNavigator::Of(&ui.world()); }
  GameObject* Frame() { return nav()->FocusFrame(); }
};

TEST(FocusNavigator, ArrowsWalkTheButtonsAndConfirmClicks) {
  Menu m;
  EXPECT_EQ(m.nav()->Focused(), nullptr) << "no focus until a key asks for it";
  struct Case {
    KeyCode key;
    const char* focused;
  } cases[] = {
      {KeyCode::DownArrow, "Play"},  // the first arrow shows the focus on the top button
      {KeyCode::DownArrow, "Shop"},      {KeyCode::RightArrow, "Settings"},
      {KeyCode::RightArrow, "Settings"},  // nothing further right: the focus stays
      {KeyCode::UpArrow, "Play"},         // up and to the left, the only button above
      {KeyCode::LeftArrow, "Play"},
  };
  for (const Case& c : cases) {
    m.Key(c.key);
    ASSERT_NE(m.nav()->Focused(), nullptr);
    EXPECT_EQ(m.nav()->Focused()->gameObject()->Name(), c.focused);
  }
  ASSERT_NE(m.Frame(), nullptr);
  EXPECT_TRUE(m.Frame()->ActiveInHierarchy()) << "the focus is seen";
  m.Key(KeyCode::Return);
  m.Key(KeyCode::DownArrow);
  m.Key(KeyCode::Space);
  EXPECT_EQ(m.clicks[0], 1);
  EXPECT_EQ(m.clicks[1], 1);
}

TEST(FocusNavigator, ADialogKeepsTheFocusAndThePointerHidesIt) {
  Menu m;
  m.Key(KeyCode::DownArrow);
  m.Key(KeyCode::DownArrow);  // on Shop
  m.dialog->SetActive(true);
  m.ui.Step();
  EXPECT_EQ(m.nav()->Candidates(), std::vector<Button*>{m.ok});
  m.Key(KeyCode::Return);  // Shop is covered: the first press moves the focus to the dialog
  EXPECT_EQ(m.nav()->Focused(), m.ok);
  EXPECT_EQ(m.clicks[1], 0);
  m.Key(KeyCode::Return);
  EXPECT_EQ(m.clicks[3], 1);

  m.ok->interactable = false;  // a disabled button is never focused
  m.Key(KeyCode::DownArrow);
  EXPECT_EQ(m.nav()->Focused(), nullptr);

  m.dialog->SetActive(false);
  m.Key(KeyCode::UpArrow);
  EXPECT_EQ(m.nav()->Focused(), m.play);
  m.ui.Down({10, 10});
  EXPECT_EQ(m.nav()->Focused(), nullptr) << "a pointer press hides the focus";
  EXPECT_FALSE(m.Frame()->ActiveInHierarchy());
  m.ui.Up({10, 10});
}

TEST(FocusNavigator, GameplayCanTakeTheArrows) {
  Menu m;
  for (int i = 0; i < 3; ++i) {
    FocusNavigator::SuspendThisFrame(&m.ui.world());
    Input::InjectKey(KeyCode::DownArrow, i == 0);
    m.ui.Step();
  }
  EXPECT_EQ(m.nav()->Focused(), nullptr);
  m.Key(KeyCode::DownArrow);  // no longer suspended
  EXPECT_EQ(m.nav()->Focused(), m.play);
}

}  // namespace
}  // namespace spire::testing
