// The frame's layout pass and the pointer's ray-cast skip trees that did not change: every
// change that matters must still show on the next frame, and a still pointer must still reach
// whatever is under it now.

#include "ExpectRect.h"
#include "UITestSupport.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

#include <gtest/gtest.h>

#include <functional>

namespace spire::testing {
namespace {

// An element spec reads anchor min, anchor max, pivot, anchored position, size. With the anchors
// on opposite corners the size is added to the parent's, so zero makes an element that covers its
// parent and follows it when it is resized.
const ElementSpec kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
// Both anchors and the pivot sit in the middle, so the position runs from the parent's centre to
// the element's centre. Centred({400, 0}, {200, 200}) spans x 300..500 from the middle of its
// parent.
ElementSpec Centred(Vector2 position, Vector2 size) {
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

// A 300 × 100 grid of three 100 × 100 cells in the middle of a 1080 × 1920 screen (x 390..690,
// y 910..1010), and a panel on the left edge (x 0..200) holding one element.
struct LayoutScene {
  // Members are initialised in the order they are declared, and each initialiser uses earlier
  // ones: the world must come before the canvas, and a parent before its children.
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* gridObject = ui.AddElement(canvas, "Grid", Centred({0, 0}, {300, 100}));
  GridLayoutGroup* grid = gridObject->AddComponent<GridLayoutGroup>();
  // The grid decides where its children go and how large they are, so the pose given here does not
  // last. Sibling order picks the cell: A at x 390, B at 490, C at 590.
  GameObject* a = ui.AddElement(gridObject, "A", Centred({0, 0}, {100, 100}));
  GameObject* b = ui.AddElement(gridObject, "B", Centred({0, 0}, {100, 100}));
  GameObject* c = ui.AddElement(gridObject, "C", Centred({0, 0}, {100, 100}));
  // The pivot lies on the left edge, so a wider panel grows to the right only and its middle moves
  // by half the change. The cases that resize the parent depend on that.
  GameObject* left = ui.AddElement(canvas, "Left", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {200, 200}});
  GameObject* mover = ui.AddElement(left, "Mover", Centred({0, 0}, {100, 100}));
  // Pinned to the top right corner by anchors and pivot, so its rectangle shows both the size of
  // the screen and the scale of the canvas.
  GameObject* corner = ui.AddElement(canvas, "Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
  Text* label = ui.AddElement<Text>(canvas, "Label", Centred({0, -300}, {600, 100}));
};

// Sums over the batches of every canvas, so the count does not depend on how the quads were split
// into batches.
std::size_t Vertices(const std::vector<UICanvasDrawList>& lists) {
  std::size_t n = 0;
  for (const UICanvasDrawList& l : lists)
    for (const UIDrawBatch& b : l.batches) n += b.vertices.size();
  return n;
}

// Each case lets a new scene settle, makes one change and allows exactly one frame before the
// rectangle is read. A change that the layout pass missed would leave the old rectangle on show.
TEST(ChangeTracking, LayoutChangesShowOnTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void(LayoutScene&)> change;
    std::function<GameObject*(LayoutScene&)> element;
    Rect expected;  // screen pixels after one frame
  };
  // In the two screen cases the 100-unit corner is scaled by the screen's width over 1080: 1920 /
  // 1080 gives 177.78 pixels and 540 / 1080 gives 50. The re-parented Mover keeps its zero offset,
  // so it goes from the middle of Left to the middle of the canvas.
  const Case cases[] = {
      {"a grid child deactivated: the next one takes its cell",
       [](LayoutScene& s) { s.b->SetActive(false); },
       [](LayoutScene& s) { return s.c; },
       {490, 910, 100, 100}},
      {"a grid child re-ordered",
       [](LayoutScene& s) { s.c->transform()->SetAsFirstSibling(); },
       [](LayoutScene& s) { return s.c; },
       {390, 910, 100, 100}},
      {"a grid child added",
       [](LayoutScene& s) {
         // Only three columns of 100 fit into 300, so the fourth child starts a second row: x 390,
         // y 910 − 100 = 810. Its own 10 × 10 size gives way to the cell's.
         s.ui.AddElement(s.gridObject, "D", Centred({0, 0}, {10, 10}));
       },
       [](LayoutScene& s) { return s.gridObject->transform()->Find("D")->gameObject(); },
       {390, 810, 100, 100}},
      {"a grid field written directly",
       [](LayoutScene& s) {
         // A plain field write calls no setter, so the layout pass has to notice the new value by
         // itself. B stays in the second cell: x 390 + 50 = 440, and y 1010 − 50 = 960 below the
         // grid's top edge.
         s.grid->cellSize = {50, 50};
       },
       [](LayoutScene& s) { return s.b; },
       {440, 960, 50, 50}},
      {"the grid resized: fewer columns",
       [](LayoutScene& s) {
         // Around the same centre the grid now spans x 440..640 and y 860..1060. Two columns fit,
         // so C opens the second row at x 440, y 1060 − 200 = 860.
         s.gridObject->GetComponent<RectTransform>()->SetSizeDelta({200, 200});
       },
       [](LayoutScene& s) { return s.c; },
       {440, 860, 100, 100}},
      {"a grid child moved by its own setter is put back",
       [](LayoutScene& s) {
         // Nothing about the grid itself changes here. The child's own move must be enough to have
         // the grid laid out again, or B would stay 999 units away.
         s.b->GetComponent<RectTransform>()->SetAnchoredPosition({999, 0});
       },
       [](LayoutScene& s) { return s.b; },
       {490, 910, 100, 100}},
      {"an element re-parented keeping its local pose",
       [](LayoutScene& s) { s.mover->transform()->SetParent(s.canvas->transform(), false); },
       [](LayoutScene& s) { return s.mover; },
       {490, 910, 100, 100}},
      {"its parent resized",
       [](LayoutScene& s) {
         // Left now spans x 0..600, so its middle is at 300 and the 100-wide Mover starts at 250.
         s.left->GetComponent<RectTransform>()->SetSizeDelta({600, 200});
       },
       [](LayoutScene& s) { return s.mover; },
       {250, 910, 100, 100}},
      {"the screen turned to landscape",
       [](LayoutScene&) { Screen::SetSize(1920, 1080); },
       [](LayoutScene& s) { return s.corner; },
       {1920 - 177.78f, 1080 - 177.78f, 177.78f, 177.78f}},
      {"the screen shrank",
       [](LayoutScene&) { Screen::SetSize(540, 960); },
       [](LayoutScene& s) { return s.corner; },
       {490, 910, 50, 50}},
  };
  for (const Case& c : cases) {
    LayoutScene s;
    // These frames use up the changes made by building the scene. Without them the first layout
    // would hide a missed change.
    s.ui.Step(3);
    c.change(s);
    s.ui.Step();
    // The tolerance covers expected values that are rounded, such as 177.78 for 177.777…
    ExpectRect(UIWorld::ScreenRect(c.element(s)), c.expected, c.what, 0.05f);
  }
}

TEST(ChangeTracking, ActivatedGridIsLaidOutWithTheChildrenItHasThen) {
  LayoutScene s;
  s.gridObject->SetActive(false);
  // Lets frames pass with the grid inactive, so that the changes below happen to a tree the layout
  // pass has already seen switched off.
  s.ui.Step(2);
  s.b->SetActive(false);
  s.grid->cellSize = {60, 60};
  // A frame also passes between the changes and the activation. The grid must therefore be laid
  // out from its state when it is activated, not from changes noticed in that same frame.
  s.ui.Step();
  s.gridObject->SetActive(true);
  s.ui.Step();
  // With B inactive, C takes the second cell: x 390 + 60 = 450, y 1010 − 60 = 950.
  ExpectRect(UIWorld::ScreenRect(s.c), {450, 950, 60, 60}, "second cell", 0.05f);
}

TEST(ChangeTracking, DirectMovesReadAtOnceAndSurviveALayout) {
  LayoutScene s;
  s.ui.Step(2);
  auto* rt = s.mover->GetComponent<RectTransform>();
  s.mover->transform()->SetLocalPosition({130, 40, 0});  // as a tween does: Left's middle is x 100
  // Read before a frame has run, so the anchored position must follow from the local one at once:
  // 130 − 100 = 30, and 40 stays 40.
  EXPECT_EQ(rt->AnchoredPosition(), Vector2(30, 40));
  // The lower left corner measured from the anchors: half of the 100-unit box is taken off the
  // position, 30 − 50 and 40 − 50.
  EXPECT_EQ(rt->OffsetMin(), Vector2(-20, -10));
  s.ui.Step();
  EXPECT_EQ(rt->AnchoredPosition(), Vector2(30, 40));
  s.left->GetComponent<RectTransform>()->SetSizeDelta({400, 200});  // the move rides along
  // Again no frame runs first. Left's middle moves from x 100 to 200, so Mover's centre is at 230
  // and its left edge at 180; its lower edge is at 960 + 40 − 50 = 950.
  ExpectRect(UIWorld::ScreenRect(s.mover), {180, 950, 100, 100}, "after the parent grew", 0.05f);
}

TEST(ChangeTracking, TextAndSizeChangesAreDrawnOnTheNextFrame) {
  LayoutScene s;
  s.label->text = "ab";
  s.ui.Step(2);
  // The count is kept as a number because the later lists are compared with it after the text has
  // changed.
  const std::size_t before = Vertices(UIDrawList::Build(s.ui.world()));
  s.label->text = "abcd";
  s.ui.Step();
  EXPECT_GT(Vertices(UIDrawList::Build(s.ui.world())), before) << "the longer text";
  auto* image = s.ui.AddElement<Image>(s.canvas, "Box", Centred({0, 500}, {100, 100}));
  s.ui.Step();
  // The draw list is built straight after this, without a frame between, so it has to use the new
  // size itself.
  image->GetComponent<RectTransform>()->SetSizeDelta({300, 100});
  std::vector<UICanvasDrawList> lists = UIDrawList::Build(s.ui.world());
  // Box spans y 450..550, so the filter below catches its upper vertices at 550. Label lies far
  // lower and the other elements have no graphic. The largest x is then half of the width, 300 / 2
  // = 150.
  float width = 0;
  for (const UIDrawBatch& b : lists[0].batches)
    for (const UIVertex& v : b.vertices)
      if (v.position.y > 500 && v.position.y < 600) width = std::max(width, v.position.x);
  EXPECT_NEAR(width, 150, 0.01f) << "the wider box, in canvas units from the middle";
}

// The pointer rests on the middle of the screen over Button (200 × 200), above a full-screen
// Below; Other (200 × 200) waits 400 units to the right, drawn after Button.
struct HitScene {
  // The middle of a 1080 × 1920 screen, which is also the local origin of the canvas.
  static constexpr Vector2 kPointer{540, 960};
  UIWorld ui;
  GameObject* canvas = ui.MakeCanvas();
  // Later siblings are drawn on top and are hit first. Creating the three in this order makes
  // Button win over Below, and Other win over Button once they overlap.
  Image* below = ui.AddElement<Image>(canvas, "Below", kFull);
  Image* button = ui.AddElement<Image>(canvas, "Button", Centred({0, 0}, {200, 200}));
  Image* other = ui.AddElement<Image>(canvas, "Other", Centred({400, 0}, {200, 200}));
  EventSystem* events = EventSystem::Of(&ui.world());

  // Inside this struct the method's name hides the Rect type.
  RectTransform* Rect(Image* i) { return i->GetComponent<RectTransform>(); }
  std::string Target() {
    // The target is held through a handle, so it is resolved on each call and may be null; that
    // reads as "none".
    GameObject* t = events->Pointer().currentTarget.Get();
    return t ? t->Name() : "none";
  }
};

// A case first proves that a settled tree is not cast again, then that its change causes the cast
// it needs. The second half means little without the first: a pointer that cast on every frame
// would pass it too.
TEST(ChangeTracking, StillPointerReachesWhatIsUnderItNow) {
  struct Case {
    const char* what;
    std::function<void(HitScene&)> setup;  // before the pointer settles
    std::function<void(HitScene&)> change;
    const char* expected;
  };
  const auto none = [](HitScene&) {};
  const Case cases[] = {
      {"moved under it by its setter", none,
       [](HitScene& s) {
         // Other is drawn after Button, so once it is centred it covers Button at the pointer.
         s.Rect(s.other)->SetAnchoredPosition({0, 0});
       },
       "Other"},
      {"moved under it directly (a tween)", none,
       [](HitScene& s) {
         s.other->transform()->SetLocalPosition({0, 0, 0});
       },
       "Other"},
      {"moved under it with its parent",
       [](HitScene& s) {
         // As a child of Below, Other is drawn before Button. Button has to stop being a target,
         // or it would still win after the move.
         s.button->SetRaycastTarget(false);
         // True keeps the place on the screen, so Other still waits 400 units to the right and the
         // case begins with nothing of it under the pointer.
         s.other->transform()->SetParent(s.below->transform(), true);
       },
       [](HitScene& s) {
         s.below->transform()->SetLocalPosition({-400, 0, 0});
       },
       "Other"},
      {"moved under it inside a holder that is no target",
       [](HitScene& s) {
         // The holder has no graphic and cannot be hit itself. Its move still matters because it
         // carries a target along.
         GameObject* holder = s.ui.AddElement(s.canvas, "Holder", kFull);
         s.other->transform()->SetParent(holder->transform(), true);
       },
       [](HitScene& s) {
         s.other->transform()->Parent()->SetLocalPosition({-400, 0, 0});
       },
       "Other"},
      {"grown under it with a holder that is no target",
       [](HitScene& s) {
         GameObject* holder = s.ui.AddElement(s.canvas, "Holder", Centred({400, 0}, {200, 200}));
         s.other->transform()->SetParent(holder->transform(), false);
         // Stretched anchors with no offset and no extra size make Other exactly as large as its
         // holder, so resizing the holder alone resizes the target.
         s.Rect(s.other)->SetAnchorMin({0, 0});
         s.Rect(s.other)->SetAnchorMax({1, 1});
         s.Rect(s.other)->SetAnchoredPosition({0, 0});
         s.Rect(s.other)->SetSizeDelta({0, 0});
       },
       [](HitScene& s) {
         // The holder stays centred 400 units to the right, so a width of 1000 reaches from −100
         // to 900 and covers the pointer at 0.
         s.other->transform()->Parent()->GetComponent<RectTransform>()->SetSizeDelta({1000, 200});
       },
       "Other"},
      {"grown under it", none,
       [](HitScene& s) {
         s.Rect(s.other)->SetSizeDelta({1000, 200});
       },
       "Other"},
      {"activated under it", [](HitScene& s) { s.other->gameObject()->SetActive(false); },
       [](HitScene& s) {
         // The move is made while Other is still inactive, so what puts it under the pointer is
         // the activation.
         s.Rect(s.other)->SetAnchoredPosition({0, 0});
         s.other->gameObject()->SetActive(true);
       },
       "Other"},
      {"created under it", none,
       [](HitScene& s) {
         s.ui.AddElement<Image>(s.canvas, "New", Centred({0, 0}, {50, 50}));
       },
       "New"},
      {"raised by sibling order",
       [](HitScene& s) {
         // Other already lies under the pointer but is drawn first, behind the full-screen Below.
         // Only the sibling order changes afterwards.
         s.Rect(s.other)->SetAnchoredPosition({0, 0});
         s.other->transform()->SetAsFirstSibling();
       },
       [](HitScene& s) { s.other->transform()->SetAsLastSibling(); }, "Other"},
      {"re-parented under it",
       [](HitScene& s) {
         GameObject* side = s.ui.AddElement(s.canvas, "Side", Centred({400, 0}, {200, 200}));
         s.other->transform()->SetParent(side->transform(), false);
         // Other keeps this zero offset when it is re-parented, so it lands in the middle of
         // Button, and a child is drawn over its parent.
         s.Rect(s.other)->SetAnchoredPosition({0, 0});
       },
       [](HitScene& s) { s.other->transform()->SetParent(s.button->transform(), false); }, "Other"},
      {"its target switched off", none, [](HitScene& s) { s.button->SetRaycastTarget(false); }, "Below"},
      {"its graphic disabled", none, [](HitScene& s) { s.button->SetEnabled(false); }, "Below"},
      {"its group faded out", [](HitScene& s) { s.button->gameObject()->AddComponent<CanvasGroup>(); },
       [](HitScene& s) { s.button->GetComponent<CanvasGroup>()->alpha = 0; }, "Below"},
      {"its group stops blocking", [](HitScene& s) { s.button->gameObject()->AddComponent<CanvasGroup>(); },
       [](HitScene& s) { s.button->GetComponent<CanvasGroup>()->blocksRaycasts = false; }, "Below"},
      {"a group above it faded back in",
       [](HitScene& s) { s.canvas->AddComponent<CanvasGroup>()->alpha = 0; },
       [](HitScene& s) { s.canvas->GetComponent<CanvasGroup>()->alpha = 1; }, "Button"},
      {"destroyed", none, [](HitScene& s) { Destroy(s.button->gameObject()); }, "Below"},
      {"a mask switched on around it",
       [](HitScene& s) {
         // Shrinks Below to a tenth of the screen in the lower left corner. This has to come
         // before Button is attached, or Button would move along with it. Button then keeps its
         // place, well outside the area the mask will clip to.
         s.Rect(s.below)->SetAnchorMax({0.1f, 0.1f});
         s.button->transform()->SetParent(s.below->transform(), true);
         s.below->SetRaycastTarget(false);
         s.below->gameObject()->AddComponent<RectMask2D>()->SetEnabled(false);
       },
       [](HitScene& s) { s.below->GetComponent<RectMask2D>()->SetEnabled(true); }, "none"},
      {"a canvas brought to the front",
       [](HitScene& s) {
         GameObject* front = s.ui.MakeCanvas("Front");
         // Starts behind the scene's own canvas, so the full-screen InFront does not take the
         // pointer until the order is raised.
         front->GetComponent<Canvas>()->sortingOrder = -1;
         s.ui.AddElement<Image>(front, "InFront", kFull);
       },
       [](HitScene& s) {
         for (Canvas* c : s.events->SortedCanvases())
           if (c->gameObject()->Name() == "Front") c->sortingOrder = 5;
       },
       "InFront"},
      {"the screen resized under it",
       [](HitScene& s) {
         // Pinned to the right edge, the 300-wide Other spans x 780..1080 and misses the pointer
         // at 540. On a screen 600 wide its right edge comes to 600 and it reaches over the
         // pointer, which has not moved.
         s.Rect(s.other)->SetAnchorMin({1, 0.5f});
         s.Rect(s.other)->SetAnchorMax({1, 0.5f});
         s.Rect(s.other)->SetPivot({1, 0.5f});
         s.Rect(s.other)->SetAnchoredPosition({0, 0});
         s.Rect(s.other)->SetSizeDelta({300, 200});
       },
       [](HitScene&) { Screen::SetSize(600, 1920); }, "Other"},
  };
  for (const Case& c : cases) {
    HitScene s;
    c.setup(s);
    Input::InjectPointerMove(HitScene::kPointer);
    s.ui.Step(3);
    // Taken once the pointer has settled, so casts made for the new scene and the pointer's
    // arrival do not count.
    const std::uint64_t casts = s.events->PointerCasts();
    s.ui.Step(2);
    EXPECT_EQ(s.events->PointerCasts(), casts) << c.what << ": a still tree is cast once";
    c.change(s);
    s.ui.Step(2);  // a destruction takes effect at the end of the first
    EXPECT_EQ(s.Target(), c.expected) << c.what;
    // Asks for a hit directly, independent of the remembered target, so a stale target cannot
    // agree with it by chance.
    GameObject* truth = s.events->Raycast(HitScene::kPointer);
    EXPECT_EQ(s.Target(), truth ? truth->Name() : "none") << c.what << ": the same as a fresh cast";
  }
}

TEST(ChangeTracking, ElementsNoHitLooksAtMoveWithoutACast) {
  // A bar that fills every frame, with a marker riding on it: neither takes the pointer.
  HitScene s;
  GameObject* bar = s.ui.AddElement(s.canvas, "Bar", Centred({0, 0}, {600, 40}));
  GameObject* marker = s.ui.AddElement(bar, "Marker", Centred({0, 0}, {20, 20}));
  Input::InjectPointerMove(HitScene::kPointer);
  s.ui.Step(2);
  const std::uint64_t casts = s.events->PointerCasts();
  for (int i = 1; i <= 5; ++i) {
    // Anchor min stays at 0.5, so the bar's width is 600 + (0.1 × i − 0.5) × 1080 units: 168 in
    // the first step and 600 in the last. Both elements change right at the pointer.
    bar->GetComponent<RectTransform>()->SetAnchorMax({0.1f * static_cast<float>(i), 0.5f});
    marker->transform()->SetLocalPosition({10.0f * static_cast<float>(i), 0, 0});
    s.ui.Step(1);
  }
  // Equality is the point here: the right target alone would not show that the casts were saved.
  EXPECT_EQ(s.events->PointerCasts(), casts);
  EXPECT_EQ(s.Target(), "Button");
}

// Nothing moves in this scene, yet the pointer must not rely on its last hit when a canvas is
// shown through a camera: three frames have to add exactly three casts.
TEST(ChangeTracking, CameraCanvasesAreCastEveryFrame) {
  HitScene s;
  GameObject* camObject = s.ui.world().CreateGameObject("Camera");
  auto* cam = camObject->AddComponent<Camera>();
  auto* canvas = s.canvas->GetComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  Input::InjectPointerMove(HitScene::kPointer);
  s.ui.Step(2);
  const std::uint64_t casts = s.events->PointerCasts();
  s.ui.Step(3);
  EXPECT_EQ(s.events->PointerCasts(), casts + 3);
  EXPECT_EQ(s.Target(), "Button");
}

// Takes both Down and Click events but counts only clicks, so a test can tell which of two
// overlapping elements a tap ended on.
struct Counter : Component, PointerEventHandler {
  int clicks = 0;
  std::uint32_t PointerEventMask() const override {
    return PointerEventBit(PointerEventType::Down) | PointerEventBit(PointerEventType::Click);
  }
  void OnPointerEvent(PointerEventType type, PointerEventData&) override {
    if (type == PointerEventType::Click) ++clicks;
  }
};

TEST(ChangeTracking, ClickAfterAScreenOpensGoesToTheNewScreen) {
  HitScene s;
  auto* old = s.button->gameObject()->AddComponent<Counter>();
  Input::InjectPointerMove(HitScene::kPointer);
  // Lets the pointer settle on the old button, so there is a remembered target that could be wrong
  // after the screen opens.
  s.ui.Step(3);
  GameObject* screen = s.ui.AddElement(s.canvas, "Screen", kFull);
  auto* fresh = s.ui.AddElement<Image>(screen, "Confirm", Centred({0, 0}, {300, 300}))
                    ->gameObject()
                    ->AddComponent<Counter>();
  // No frame is stepped between opening the screen and the tap. The press itself must find
  // Confirm, not the target remembered from before.
  s.ui.Tap(HitScene::kPointer);
  EXPECT_EQ(fresh->clicks, 1);
  EXPECT_EQ(old->clicks, 0);
  screen->SetActive(false);  // closed between two taps
  s.ui.Tap(HitScene::kPointer);
  EXPECT_EQ(fresh->clicks, 1);
  EXPECT_EQ(old->clicks, 1);
}

TEST(ChangeTracking, ButtonFollowsTheGroupsAboveItWhenMovedUnderThem) {
  HitScene s;
  auto* button = s.button->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  // The group lies over the button but has no graphic, so it takes no hits and the first tap still
  // reaches the button.
  GameObject* locked = s.ui.AddElement(s.canvas, "Locked", kFull);
  locked->AddComponent<CanvasGroup>()->interactable = false;
  s.ui.Tap(HitScene::kPointer);
  EXPECT_EQ(clicks, 1);
  s.button->transform()->SetParent(locked->transform(), true);
  // Asked right after the new parent is set, with no frame between, so the answer must already
  // take the new group into account.
  EXPECT_FALSE(button->IsInteractable());
  s.ui.Tap(HitScene::kPointer);
  EXPECT_EQ(clicks, 1) << "under a group that does not allow it";
  // A direct field write on a group above: the next tap must see it although the button itself did
  // not change. The count then goes from 1 to 2, as the tap made under the locked group was not
  // kept for later.
  locked->GetComponent<CanvasGroup>()->interactable = true;
  s.ui.Tap(HitScene::kPointer);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace spire::testing
