// Pointer routing: which element catches the pointer, template bindings of buttons, toggles
// and event triggers, and how drags and clicks exclude each other.

#include "ScenarioHarness.h"
#include "UITestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

namespace spire::testing {
namespace {

// Presses, moves and touches are fed in through UIWorld or the scenario harness, the EventSystem
// picks the element under the point, and the tests read the outcome from UIProbe counters or from
// listeners they added. Tests of template bindings load the UISample prefab; the others build
// small canvases in code. Those that call Raycast directly run Layout first, so that the
// rectangles are up to date. This spec stretches an element over its whole parent, so any point on
// the screen hits it.
const ElementSpec kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// Three stacked full-screen images: Bottom, Middle, Top (drawn in that order).
struct Stack {
  // Declared first because members are initialised in order: the canvas needs the world, and the
  // images need the canvas.
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  Image* bottom = ui.AddElement<Image>(canvas, "Bottom", kFull);
  Image* middle = ui.AddElement<Image>(canvas, "Middle", kFull);
  Image* top = ui.AddElement<Image>(canvas, "Top", kFull);
  // Names the catcher at the centre of the default screen, a point all three images cover.
  GameObject* Hit() { return EventSystem::Of(&ui.world())->Raycast({540, 960}); }
};

TEST(PointerEvents, TopmostTargetCatchesThePointer) {
  struct Case {
    const char* what;
    void (*setup)(Stack&);
    const char* expected;
  };
  // The setups capture nothing, which lets the lambdas convert to the plain function pointers of
  // Case.
  const Case cases[] = {
      {"the last drawn wins", [](Stack&) {}, "Top"},
      {"a non-target passes the pointer on", [](Stack& s) { s.top->SetRaycastTarget(false); }, "Middle"},
      {"an inactive element does not catch",
       [](Stack& s) {
         // Middle is switched off as a target too, so the pointer has to fall through two elements
         // for different reasons to reach Bottom.
         s.top->gameObject()->SetActive(false);
         s.middle->SetRaycastTarget(false);
       },
       "Bottom"},
      {"a disabled graphic does not catch", [](Stack& s) { s.top->SetEnabled(false); }, "Middle"},
      {"a group with alpha 0 does not catch",
       [](Stack& s) { s.top->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; }, "Middle"},
      {"a group that does not block raycasts",
       [](Stack& s) { s.top->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "Middle"},
      {"a half-transparent group still catches",
       [](Stack& s) { s.top->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f; }, "Top"},
      {"an invisible colour still catches (touch areas)", [](Stack& s) { s.top->color = Color::Clear(); },
       "Top"},
      {"a child is above its parent",
       [](Stack& s) {
         // As a child of Bottom, Top is now drawn before Middle. Middle would cover it and win, so
         // it stops being a target, leaving only parent and child to compare.
         s.top->gameObject()->transform()->SetParent(s.bottom->transform(), false);
         s.middle->SetRaycastTarget(false);
       },
       "Top"},
  };
  for (const Case& c : cases) {
    // A fresh stack for each case keeps one setup from leaking into the next.
    Stack s;
    c.setup(s);
    s.ui.Layout();
    GameObject* hit = s.Hit();
    ASSERT_NE(hit, nullptr) << c.what;
    EXPECT_EQ(hit->Name(), c.expected) << c.what;
  }
}

TEST(PointerEvents, HigherSortingOrderCanvasIsOnTop) {
  UIWorld ui;
  GameObject* a = ui.MakeCanvas("A");
  GameObject* b = ui.MakeCanvas("B");
  ui.AddElement<Image>(a, "InA", kFull);
  ui.AddElement<Image>(b, "InB", kFull);
  // B was made later and would otherwise be on top; the higher order has to outweigh that.
  a->GetComponent<Canvas>()->sortingOrder = 5;
  ui.Layout();
  EXPECT_EQ(EventSystem::Of(&ui.world())->Raycast({10, 10})->Name(), "InA");
}

TEST(PointerEvents, MaskedElementsCatchOnlyInsideTheMask) {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* view =
      ui.AddElement(canvas, "View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
  // The view has a mask but no graphic, so it catches nothing itself; a hit inside it can only be
  // Big.
  view->AddComponent<RectMask2D>();
  ui.AddElement<Image>(view, "Big", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 800}});
  ui.Layout();
  auto* es = EventSystem::Of(&ui.world());
  ASSERT_NE(es->Raycast({540, 960}), nullptr);
  // The mask reaches 100 units from the centre and Big reaches 400, so a point 150 to the right
  // tests the mask alone. Nothing lies behind, hence null.
  EXPECT_EQ(es->Raycast({540 + 150, 960}), nullptr);  // inside Big, outside the mask
}

TEST(PointerEvents, TemplateButtonInvokesItsBindings) {
  UIWorld ui(540, 960);
  UIProbe* probe = nullptr;
  GameObject* sample = ui.LoadSample(&probe);
  ASSERT_NE(sample, nullptr);
  ui.Step();
  ui.Tap(UIWorld::ScreenCenter(sample->transform()->Find("PlayButton")->gameObject()));
  EXPECT_EQ(probe->play, 1);
  // The first binding set the slider, whose own binding reported the new value.
  auto* slider = sample->transform()->Find("Slider")->gameObject()->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->Value(), 0.9f);
  // Exactly one report: setting the slider once must not notify twice.
  ASSERT_EQ(probe->volumes.size(), 1u);
  EXPECT_FLOAT_EQ(probe->volumes[0], 0.9f);
}

TEST(PointerEvents, CodeListenersRunAfterBindingsAndCanBeRemoved) {
  UIWorld ui(540, 960);
  UIProbe* probe = nullptr;
  GameObject* sample = ui.LoadSample(&probe);
  GameObject* play = sample->transform()->Find("PlayButton")->gameObject();
  auto* button = play->GetComponent<Button>();
  std::vector<std::string> order;
  // The listener reads the probe while the click is being handled: the count is already 1 only if
  // the template binding ran before it. The returned id is what RemoveListener needs.
  int id = button->onClick.AddListener(
      [&] { order.push_back(probe->play == 1 ? "after binding" : "before binding"); });
  ui.Tap(UIWorld::ScreenCenter(play));
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0], "after binding");
  button->onClick.RemoveListener(id);
  ui.Tap(UIWorld::ScreenCenter(play));
  EXPECT_EQ(order.size(), 1u);
  // The second tap still reaches the binding; removing a code listener leaves the template's calls
  // in place.
  EXPECT_EQ(probe->play, 2);
}

TEST(PointerEvents, NonInteractableButtonIgnoresClicks) {
  UIWorld ui(540, 960);
  UIProbe* probe = nullptr;
  GameObject* sample = ui.LoadSample(&probe);
  GameObject* locked = sample->transform()->Find("LockedButton")->gameObject();
  ui.Tap(UIWorld::ScreenCenter(locked));
  EXPECT_EQ(probe->locked, 0);

  // Interactable again, but under a group that is not.
  locked->GetComponent<Button>()->interactable = true;
  auto* group = sample->AddComponent<CanvasGroup>();
  // The group sits on the sample's root and switches off every control below it, so a button
  // reacts only when both its own flag and the group's are set.
  group->interactable = false;
  ui.Tap(UIWorld::ScreenCenter(locked));
  EXPECT_EQ(probe->locked, 0);
  group->interactable = true;
  ui.Tap(UIWorld::ScreenCenter(locked));
  EXPECT_EQ(probe->locked, 1);
}

TEST(PointerEvents, ReleasingElsewhereIsNotAClick) {
  UIWorld ui(540, 960);
  UIProbe* probe = nullptr;
  GameObject* sample = ui.LoadSample(&probe);
  Vector2 play = UIWorld::ScreenCenter(sample->transform()->Find("PlayButton")->gameObject());
  // A click needs press and release on the same button, so the release 300 pixels away must not
  // count.
  ui.Down(play);
  // Moved off the button (a drag starts nowhere: nothing above the button drags).
  ui.Move({play.x, play.y - 300});
  ui.Up({play.x, play.y - 300});
  EXPECT_EQ(probe->play, 0);
}

TEST(PointerEvents, ToggleReportsEveryChangeWithTheNewValue) {
  UIWorld ui(540, 960);
  UIProbe* probe = nullptr;
  GameObject* sample = ui.LoadSample(&probe);
  GameObject* go = sample->transform()->Find("MusicToggle")->gameObject();
  auto* toggle = go->GetComponent<Toggle>();
  // The expected sequences below depend on the toggle starting on: the first tap turns it off, the
  // second on again.
  ASSERT_TRUE(toggle->IsOn());
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  // The box is the toggle's graphic; the label does not catch the pointer.
  Vector2 box = UIWorld::ScreenCenter(sample->transform()->Find("MusicToggle/Box")->gameObject());
  ui.Tap(box);
  ui.Tap(box);
  // The template binding and the code listener must hear the same changes in the same order.
  EXPECT_EQ(probe->music, (std::vector<bool>{false, true}));
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  // The check mark shows only while on.
  auto* check = sample->transform()->Find("MusicToggle/Box/Check")->gameObject()->GetComponent<Image>();
  EXPECT_EQ(check->Tint().a, 1.0f);
  // Changes the state and the check mark but tells no listener, so heard keeps its two entries.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(check->Tint().a, 0.0f);
  EXPECT_EQ(heard.size(), 2u);
  // The silent call above already turned it off, so this sets the value it has.
  toggle->SetIsOn(false);  // no change, no event
  EXPECT_EQ(heard.size(), 2u);
}

TEST(PointerEvents, ToggleGroupKeepsOneOn) {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  auto* group = canvas->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = ui.AddElement(canvas, "T" + std::to_string(i), {});
    go->AddComponent<Image>();
    go->SetActive(false);  // so that the group is set before it is enabled
    auto* t = go->AddComponent<Toggle>();
    t->group = group;
    // Only T0 starts on, set without notifying.
    t->SetIsOnWithoutNotify(i == 0);
    go->SetActive(true);
    toggles.push_back(t);
  }
  std::vector<std::string> events;
  for (int i = 0; i < 3; ++i)
    toggles[i]->onValueChanged.AddListener(
        [&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
  toggles[2]->SetIsOn(true);
  // The group turns the old toggle off first, so its event comes before that of the new one.
  EXPECT_EQ(events, (std::vector<std::string>{"0-", "2+"}));
  toggles[2]->SetIsOn(false);  // the last one on stays on
  EXPECT_TRUE(toggles[2]->IsOn());
  group->allowSwitchOff = true;
  // With allowSwitchOff set, the same call that was refused above now leaves the group with none
  // on.
  toggles[2]->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(PointerEvents, EventTriggerBindingsWithAndWithoutArguments) {
  UIWorld ui(540, 960);
  UIProbe* probe = nullptr;
  GameObject* sample = ui.LoadSample(&probe);
  Vector2 toast = UIWorld::ScreenCenter(sample->transform()->Find("Toast")->gameObject());
  ui.Down(toast);
  EXPECT_EQ(probe->down, 1);
  // Four pixels of jitter still count as a press; the move to 40 starts the drag.
  ui.Move({toast.x + 4, toast.y});  // within the drag threshold: no drag yet
  EXPECT_EQ(probe->drag, 0);
  ui.Move({toast.x + 40, toast.y});
  ui.Move({toast.x + 60, toast.y});
  // The moves to 40 and 60 each report a drag, including the one that crossed the threshold.
  EXPECT_EQ(probe->drag, 2);
  ui.Up({toast.x + 60, toast.y});
  // The pressed object is the dragged one, so its release still arrives.
  EXPECT_EQ(probe->ups, (std::vector<std::string>{"up"}));
}

TEST(PointerEvents, DragOrderAndNoClickAfterDraggingAScrollView) {
  UIWorld ui(540, 960);
  UIProbe* probe = nullptr;
  GameObject* sample = ui.LoadSample(&probe);
  ui.Step();
  GameObject* item = sample->transform()->Find("ScrollView/Viewport/Content/Item2")->gameObject();
  GameObject* viewGo = sample->transform()->Find("ScrollView")->gameObject();
  std::vector<std::string> events;
  // Sits on the same object as the ScrollRect, so it records the drag that scrolls the view
  // without taking it away from the ScrollRect.
  auto* trigger = viewGo->AddComponent<EventTrigger>();
  for (auto t : {PointerEventType::BeginDrag, PointerEventType::Drag, PointerEventType::EndDrag})
    trigger->AddListener(t, [&events, t](PointerEventData&) { events.push_back(PointerEventTypeName(t)); });
  auto* up = item->AddComponent<EventTrigger>();
  // Listens on the pressed item, to show when its press is ended in favour of the view's drag.
  up->AddListener(PointerEventType::Up, [&events](PointerEventData&) { events.push_back("ItemUp"); });

  auto* scroll = viewGo->GetComponent<ScrollRect>();
  const float before = scroll->VerticalNormalizedPosition();
  Vector2 p = UIWorld::ScreenCenter(item);
  // Three steps of movement, matching the three Drag entries expected below.
  ui.Drag(p, {p.x, p.y + 60}, 3);
  // The drag began on a level item, yet the release must not choose that level.
  EXPECT_TRUE(probe->levels.empty());
  // The press ends (Up) when the drag of another object takes over.
  EXPECT_EQ(events, (std::vector<std::string>{"BeginDrag", "ItemUp", "Drag", "Drag", "Drag", "EndDrag"}));
  // Dragging up moves the content up and shows what lies further down, which lowers the normalized
  // position.
  EXPECT_LT(scroll->VerticalNormalizedPosition(), before);

  // The centre is worked out again because scrolling has moved the item. A plain tap now chooses
  // level 2, so the drag has not left the item blocked.
  ui.Tap(UIWorld::ScreenCenter(item));
  EXPECT_EQ(probe->levels, (std::vector<int>{2}));
}

TEST(PointerEvents, GameWorldRoutesTapsToTheInterface) {
  // The whole game's world, as the executable builds it, with the harness's gestures.
  ScenarioHarness h(540, 960);
  RegisterUIProbe();
  GameObject* sample = Instantiate(Resources::LoadPrefab("Prefabs/UI/UISample"));
  ASSERT_NE(sample, nullptr);
  // Added after the prefab is instantiated, and the bindings still reach it.
  auto* probe = sample->AddComponent<UIProbe>();
  h.Step();
  h.Tap(UIWorld::ScreenCenter(sample->transform()->Find("PlayButton")->gameObject()));
  EXPECT_EQ(probe->play, 1);
  h.Swipe(UIWorld::ScreenCenter(sample->transform()->Find("Toast")->gameObject()),
          UIWorld::ScreenCenter(sample->transform()->Find("Toast")->gameObject()) + Vector2(80, 0));
  EXPECT_EQ(probe->down, 1);
  // The number of moves is up to the harness's swipe, so only the presence of a drag is checked,
  // while press and release must come exactly once.
  EXPECT_GT(probe->drag, 0);
  EXPECT_EQ(probe->ups.size(), 1u);
}

TEST(PointerEvents, FingerAloneWorksAsThePointer) {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* go = ui.AddElement(canvas, "B", kFull);
  go->AddComponent<Image>();
  int clicks = 0;
  go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  Input::InjectTouch(3, {200, 300}, TouchPhase::Began);
  ui.Step();
  // The finger lifts a pixel or two from where it landed, which is too little to become a drag.
  Input::InjectTouch(3, {202, 301}, TouchPhase::Ended);
  ui.Step();
  EXPECT_EQ(clicks, 1);
  // Down and up between two frames is still a tap.
  Input::InjectTouch(4, {200, 300}, TouchPhase::Began);
  // Both phases are queued before any step, so the press must not be lost when the release follows
  // in the same frame.
  Input::InjectTouch(4, {200, 300}, TouchPhase::Ended);
  ui.Step();
  ui.Step();
  EXPECT_EQ(clicks, 2);
}

TEST(PointerEvents, HandlersMayDestroyTheirObject) {
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* go = ui.AddElement(canvas, "B", kFull);
  go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] {
    ++clicks;
    // Destroys the button from inside its own click, while the event system is still handling the
    // release.
    Destroy(go);
  });
  ui.Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  ui.Tap({100, 100});
  // The second tap finds no button, so the count stays at 1.
  EXPECT_EQ(clicks, 1);
}

TEST(PointerEvents, BindingToAMissingMethodIsLoggedNotFatal) {
  UIWorld ui;
  LogCapture log;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* go = ui.AddElement(canvas, "B", kFull);
  go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  // Two ways for a binding to fail: a live target without such a method, and no target at all.
  button->onClick.calls.push_back({canvas, "NoSuchMethod"});
  button->onClick.calls.push_back({nullptr, "Orphan"});
  ui.Tap({100, 100});
  EXPECT_TRUE(log.Contains("NoSuchMethod"));
  // The second message shows that a failed call does not stop the ones after it.
  EXPECT_TRUE(log.Contains("Orphan"));
}

}  // namespace
}  // namespace spire::testing
