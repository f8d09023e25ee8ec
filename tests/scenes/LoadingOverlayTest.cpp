// The loading overlay: the iris closes, the load is waited for at least the minimum time from its
// start, the iris opens over the new scene and the overlay goes; the events come at those points.

#include "ScenarioHarness.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"
#include "scenes/SceneLoading.h"
#include "scenes/UILoading.h"

#include <gtest/gtest.h>

#include <optional>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

constexpr float kFrame = 1.0f / 60;

// A load that reports done `seconds` of game time after it began; nothing is switched.
void ScriptLoads(float seconds) {
  UILoading::SetSceneLoaderForTesting([seconds](World&, const std::string&) {
    const float doneAt = Time::CurrentTime() + seconds;
    return [doneAt] { return Time::CurrentTime() >= doneAt; };
  });
}

// When each event came, and when the hole started to open again.
struct Timeline {
  std::optional<float> loadStart, loading, loadEnd, removed, openingStarts;
  int loadStartCount = 0;

  void Watch(UILoading* l) {
    l->OnLoadStart.Add([this](UILoading*) {
      loadStart = Time::CurrentTime();
      ++loadStartCount;
    });
    l->OnLoading.Add([this](UILoading*) { loading = Time::CurrentTime(); });
    l->OnLoadEnd.Add([this](UILoading*) { loadEnd = Time::CurrentTime(); });
    l->OnRemoved.Add([this](UILoading*) { removed = Time::CurrentTime(); });
  }
};

class LoadingOverlay : public ::testing::Test {
 protected:
  ~LoadingOverlay() override { UILoading::SetSceneLoaderForTesting(nullptr); }

  // Steps until the overlay is gone, noting when its hole starts to open after the load.
  void RunToTheEnd(UILoading* l, Timeline& t, float maxSeconds) {
    Ref<UILoading> ref = l;
    auto material = l->holeMat;
    h.StepUntil(
        [&] {
          if (t.loadEnd && !t.openingStarts && material->GetFloat("_Radius") > 0)
            t.openingStarts = Time::CurrentTime();
          return !ref;
        },
        maxSeconds);
  }

  ScenarioHarness h{540, 960};
};

}  // namespace

TEST_F(LoadingOverlay, TheOpeningWaitsForTheMinimumTimeOrTheLoadWhicheverIsLonger) {
  struct Case {
    float loadSeconds;
    bool icon;
    float openingAfterLoadBegan;  // seconds
  };
  const Case cases[] = {
      {0.5f, true, 3.0f + 0.6f},  // the minimum time, then icon out and the pause
      {0.5f, false, 3.0f},
      {5.0f, true, 5.0f + 0.6f},  // no wait beyond the load
      {5.0f, false, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "load " << c.loadSeconds << " s, icon " << c.icon);
    ScriptLoads(c.loadSeconds);
    UILoading* l = UILoading::LoadScene("Next");
    ASSERT_NE(l, nullptr);
    if (!c.icon) l->iconImage = nullptr;
    const float created = Time::CurrentTime();
    Timeline t;
    t.Watch(l);
    RunToTheEnd(l, t, 20);
    ASSERT_TRUE(t.loading && t.loadEnd && t.openingStarts && t.removed);
    // Closing: 0.1 s, 0.5 s of tween, with an icon 0.5 s more.
    EXPECT_NEAR(*t.loading - created, c.icon ? 1.1f : 0.6f, 3 * kFrame);
    EXPECT_NEAR(*t.openingStarts - *t.loading, c.openingAfterLoadBegan, 3 * kFrame);
    EXPECT_NEAR(*t.removed - *t.openingStarts, 0.5f, 3 * kFrame);
  }
}

TEST_F(LoadingOverlay, TheScreenIsCoveredBeforeTheLoadStartsAndTheIconGrowsIn) {
  ScriptLoads(1);
  UILoading* l = UILoading::LoadScene("Next");
  ASSERT_NE(l, nullptr);
  Transform* icon = l->iconImage->transform();
  EXPECT_EQ(icon->LocalScale(), Vector3(0, 0, 0));
  EXPECT_EQ(l->holeMat->GetFloat("_Radius"), 1) << "open over the old scene at first";
  bool coveredAtStart = false;
  l->OnLoading.Add([&](UILoading* self) {
    coveredAtStart =
        self->holeMat->GetFloat("_Radius") == 0 && self->iconImage->transform()->LocalScale().x == 1;
  });
  h.StepSeconds(0.4f);
  const float halfway = l->holeMat->GetFloat("_Radius");
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 1) << "closing";
  h.StepSeconds(1);
  EXPECT_TRUE(coveredAtStart);
  EXPECT_TRUE(l->IsLoading());
}

TEST_F(LoadingOverlay, AnEmptySceneNameClosesTheIrisAndStays) {
  ScriptLoads(0);
  UILoading* l = UILoading::LoadScene("");
  ASSERT_NE(l, nullptr);
  Ref<UILoading> ref = l;
  Timeline t;
  t.Watch(l);
  h.StepSeconds(10);
  ASSERT_TRUE(ref) << "not removed";
  EXPECT_EQ(l->holeMat->GetFloat("_Radius"), 0) << "covering the screen";
  EXPECT_EQ(t.loadStartCount, 1);
  EXPECT_FALSE(t.loading) << "nothing is loaded";
  EXPECT_FALSE(l->IsLoading());
}

TEST_F(LoadingOverlay, TheOverlaySurvivesTheSceneSwitchAndOpensOverTheNewScene) {
  ASSERT_TRUE(h.LoadScene("Game_Tutorial"));
  h.Step();
  const int oldScene = h.world().Scenes().ActiveSceneHandle();
  UILoading* l = SceneLoading::LoadScene("Home");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(SceneLoading::nextScene, "Home");
  Ref<UILoading> ref = l;
  bool switchedWhileCovered = false;
  l->OnLoadEnd.Add([&](UILoading* self) {
    switchedWhileCovered =
        h.world().Scenes().ActiveSceneName() == "Home" && self->holeMat->GetFloat("_Radius") == 0;
  });
  ASSERT_TRUE(h.StepUntil([&] { return !ref; }, 10));
  EXPECT_TRUE(switchedWhileCovered) << "the overlay went on across the switch";
  EXPECT_NE(h.world().Scenes().ActiveSceneHandle(), oldScene);
  EXPECT_EQ(h.world().Scenes().ActiveSceneName(), "Home");

  // A reload asks for the active scene again and leaves the remembered name alone.
  SceneLoading::nextScene = "Elsewhere";
  l = SceneLoading::ReloadScene();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->nextScene, "Home");
  EXPECT_EQ(SceneLoading::nextScene, "Elsewhere");
  SceneLoading::nextScene = "Home";
}

TEST_F(LoadingOverlay, AnUnknownSceneIsReportedAndTheIrisOpensOverTheOldScene) {
  ASSERT_TRUE(h.LoadScene("Game_Tutorial"));
  LogCapture log;
  Ref<UILoading> ref = SceneLoading::LoadScene("Nowhere");
  ASSERT_TRUE(h.StepUntil([&] { return !ref; }, 10)) << "the overlay does not stay up";
  EXPECT_TRUE(log.Contains("no scene named \"Nowhere\""));
  EXPECT_EQ(h.world().Scenes().ActiveSceneName(), "Game_Tutorial");
}

TEST_F(LoadingOverlay, TheHoleIsDrawnWithItsOwnMaterialAndCoversTheWholeScreen) {
  ScriptLoads(1);
  UILoading* l = UILoading::LoadScene("Next");
  ASSERT_NE(l, nullptr);
  h.StepSeconds(0.35f);
  UICanvasDrawList list = UIDrawList::BuildCanvas(*l->GetComponent<Canvas>());
  const UIDrawBatch* hole = nullptr;
  for (const UIDrawBatch& b : list.batches)
    if (b.material == l->holeMat) hole = &b;
  ASSERT_NE(hole, nullptr) << "drawn by the hole shader with the overlay's own material";
  EXPECT_EQ(hole->material->GetShader()->Name(), "UIHole");
  const float radius = hole->material->GetFloat("_Radius");
  EXPECT_GT(radius, 0);
  EXPECT_LT(radius, 1);
  // The cover is a square as large as the screen's longer side, so that it reaches every edge.
  auto* rect = l->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>();
  EXPECT_EQ(rect->SizeDelta(), Vector2(960, 960));
}
