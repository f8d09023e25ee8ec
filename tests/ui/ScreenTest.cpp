// The screen protocol: Instance finds or builds a screen under "Canvas", Show/Hide/HideImmediate
// and their hooks, with and without an exit animation; the singleton bases and the timer.

#include "ScenarioHarness.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/SingletonMono.h"
#include "ui/framework/Timer.h"
#include "ui/framework/UIBaseV3.h"

#include <gtest/gtest.h>

using namespace spire;
using Brenvik::Core::Timer;

namespace {

// A screen that records its hooks and whether it was active when they ran.
class UITestPanel : public Brenvik::Core::UIBaseV3<UITestPanel> {
 public:
  // Both counters start at zero with each new panel, so the tests compare exact totals and never
  // reset them.
  int shows = 0, hides = 0;
  bool activeAtHide = false;
  void OnShow() override { ++shows; }
  void OnHide() override {
    ++hides;
    // Sampled inside the hook because either way of hiding ends inactive: false means the object
    // was switched off first, true means the hook ran ahead of the deactivation.
    activeAtHide = gameObject()->ActiveSelf();
  }
};

class TestService : public Brenvik::Core::SingletonMono<TestService> {};

// SetUp calls this before each Screens test and the singleton test calls it as well; the static
// flag keeps the two registrations to one per process.
void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  UITestPanel::RegisterScreen("UITestPanel");
  TypeRegistry::Register<TestService, Component>("TestService");
}

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    Register();
    canvas = h.world().CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
  }
  // A panel already placed under the canvas, optionally with an animator playing one clip.
  UITestPanel* PlacedPanel(bool withAnimator) {
    // The class name, directly under the canvas, is what lets Instance pick up this object instead
    // of building a screen.
    GameObject* o = h.world().CreateGameObject("UITestPanel", canvas->transform());
    o->AddComponent<RectTransform>();
    if (withAnimator) {
      auto* a = o->AddComponent<Animator>();
      a->SetController(Resources::Load<AnimatorController>("Animators/UI/Screen"));
    }
    return o->AddComponent<UITestPanel>();
  }
  spire::testing::ScenarioHarness h;
  GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(Screens, InstanceReusesAChildOfTheCanvasEvenWhenInactive) {
  UITestPanel* placed = PlacedPanel(false);
  placed->gameObject()->SetActive(false);
  EXPECT_EQ(UITestPanel::Instance(), placed);
  UITestPanel::Destroy();
  h.Step();
  EXPECT_FALSE(placed->gameObject() && Ref<UITestPanel>(placed));
}

// With no exit animation to wait for, the object is already off when Hide returns, and OnHide sees
// it inactive.
TEST_F(Screens, HideWithoutAnimatorDeactivatesBeforeOnHide) {
  UITestPanel* p = PlacedPanel(false);
  p->Show();
  EXPECT_EQ(p->shows, 1);
  p->Hide();
  EXPECT_FALSE(p->gameObject()->ActiveSelf());
  EXPECT_EQ(p->hides, 1);
  EXPECT_FALSE(p->activeAtHide);
  p->Hide();  // already hidden: no deactivation, but the hook still runs
  EXPECT_EQ(p->hides, 2);
  p->Show();
  p->HideImmediate();  // never calls OnHide
  EXPECT_EQ(p->hides, 2);
  EXPECT_FALSE(p->gameObject()->ActiveSelf());
}

// The delay follows the number of playing clips: one clip gives one second, so the panel is still
// up at 0.9 s and gone at 1.1 s.
TEST_F(Screens, HideWithAnimatorWaitsOneSecondPerPlayingClip) {
  UITestPanel* p = PlacedPanel(true);
  p->Show();
  // One frame lets the animator start its clip; the count asserted below is what the expected
  // delay rests on.
  h.Step();
  Animator* a = p->GetComponent<Animator>();
  ASSERT_EQ(a->PlayingClipCount(0), 1);
  p->Hide();
  // The reverse of the case without an animator: OnHide runs at once, while the panel is still
  // active and its exit is only starting.
  EXPECT_TRUE(p->activeAtHide);
  EXPECT_TRUE(a->GetBool("Hide"));
  h.StepSeconds(0.9f);
  EXPECT_TRUE(p->gameObject()->ActiveSelf());
  h.StepSeconds(0.2f);
  EXPECT_FALSE(p->gameObject()->ActiveSelf());
}

// Hidden at 0 s, shown at 0.5 s and checked at 1.5 s, which is past the moment the first hide
// would have switched the panel off. A pending hide must therefore not act on a panel shown since.
TEST_F(Screens, ShowingAgainWithinTheHideDelayStaysVisible) {
  UITestPanel* p = PlacedPanel(true);
  p->Show();
  h.Step();
  p->Hide();
  h.StepSeconds(0.5f);
  p->Show();
  EXPECT_FALSE(p->GetComponent<Animator>()->GetBool("Hide"));
  h.StepSeconds(1.0f);
  EXPECT_TRUE(p->gameObject()->ActiveSelf());
}

TEST_F(Screens, ABuiltScreenIsNamedAfterItsClassAndFillsTheCanvas) {
  // Prefabs/UI/UITestPanel lives in the test assets; its copy loses the "(Clone)" suffix.
  UITestPanel* p = UITestPanel::Instance();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->gameObject()->Name(), "UITestPanel");
  EXPECT_EQ(p->transform()->Parent(), canvas->transform());
  auto* rect = p->GetComponent<RectTransform>();
  // Anchors from (0,0) to (1,1) with zero offsets pin each edge to the canvas, so the screen takes
  // its full size.
  EXPECT_EQ(rect->AnchorMin(), Vector2(0, 0));
  EXPECT_EQ(rect->AnchorMax(), Vector2(1, 1));
  EXPECT_EQ(rect->OffsetMin(), Vector2(0, 0));
  EXPECT_EQ(rect->OffsetMax(), Vector2(0, 0));
  EXPECT_EQ(UITestPanel::Instance(), p);
}

TEST_F(Screens, ACanvasIsMadeWhenTheSceneHasNone) {
  // Renaming is enough to hide the canvas, since the lookup goes by name. The log capture must
  // exist before Instance runs, or the message would be missed.
  canvas->SetName("NotTheCanvas");
  LogCapture log;
  UITestPanel* p = UITestPanel::Instance();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(log.Contains("没有找到Canvas"));
  EXPECT_EQ(p->transform()->Parent()->Name(), "Canvas");
}

// Covers both ways: with none in the world Instance makes an object named after the type, and
// later it finds a component on an object with another name, so the search goes by type.
TEST(Singletons, SingletonMonoFindsOrCreates) {
  Register();
  spire::testing::ScenarioHarness h;
  TestService* made = TestService::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->Name(), "TestService");
  EXPECT_EQ(TestService::Instance(), made);
  TestService::Destroy();
  h.Step();
  GameObject* host = h.world().CreateGameObject("Host");
  TestService* placed = host->AddComponent<TestService>();
  EXPECT_EQ(TestService::Instance(), placed);
}

TEST(TimerSchedule, RunsOnceLaterAndNotAfterTheOwnerIsDeactivated) {
  spire::testing::ScenarioHarness h;
  GameObject* o = h.world().CreateGameObject("Timer host");
  Component* c = o->AddComponent<Component>();
  int runs = 0;
  Timer::Schedule(c, 0, [&] { ++runs; });
  EXPECT_EQ(runs, 0);  // a delay of 0 runs on a later frame
  h.Step();
  EXPECT_EQ(runs, 1);
  Timer::Schedule(c, 0.5f, [&] { ++runs; });
  // Switched off before the 0.5 s are up; stepping a full second shows that the call is dropped,
  // not just late.
  o->SetActive(false);
  h.StepSeconds(1);
  EXPECT_EQ(runs, 1);
}
