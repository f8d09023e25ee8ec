// The simple clip player of interface objects.

#include "AnimationTestSupport.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace spire;
using namespace animtest;

namespace {

// Runs the interface clip player on a small panel that starts its default clip on activation or
// plays a clip by name. The panel is a JSON tree with the player and a marker on the root and a
// tint on a child, so one clip can be seen moving the root's scale, the child's alpha and the
// marker's event list. Tests step time in 0.02 s frames and compare the scale with the share of
// the clip played. One test sets the global time scale and puts it back before it ends.
GameObject* BuildPanel(World& world, bool playAutomatically, bool unscaled) {
  nlohmann::json doc = nlohmann::json::parse(R"({
    "name": "Panel",
    "components": [
      {"type": "ClipPlayer", "clip": "@Clips/Test/PanelShow", "clips": ["@Clips/Test/PanelHide"]},
      {"type": "Marker"}
    ],
    "children": [{"name": "Title", "components": [{"type": "TestTint"}]}]
  })");
  // Both flags go into the document before the tree is built, so the player already has them when
  // activation starts it.
  doc["components"][0]["playAutomatically"] = playAutomatically;
  doc["components"][0]["unscaledTime"] = unscaled;
  auto roots = BuildObjectTrees(world, doc, "test panel");
  world.ActivateTree(roots.at(0));
  return roots[0];
}

}  // namespace

TEST(ClipPlayer, PlaysItsDefaultClipWhenEnabledAndStopsAtItsEnd) {
  AnimWorld w;
  GameObject* panel = BuildPanel(w.world, true, false);
  auto* player = panel->GetComponent<ClipPlayer>();
  auto* marker = panel->GetComponent<Marker>();
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_TRUE(player->IsPlaying("PanelShow"));
  EXPECT_NEAR(panel->transform()->LocalScale().x, 0.0f, 1e-6f);  // its first pose at once
  // 10 frames of 0.02 s are 0.2 s, and 0.4 of the way from 0 to 1 fits a 0.5 s clip.
  w.Frames(10);
  EXPECT_NEAR(panel->transform()->LocalScale().x, 0.4f, 1e-5f);
  EXPECT_NEAR(panel->transform()->Find("Title")->gameObject()->GetComponent<TestTint>()->alpha, 0.4f, 1e-5f);
  // 25 frames in all make 0.5 s, so the player stops exactly on the clip's end and leaves the last
  // pose in place.
  w.Frames(15);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_NEAR(panel->transform()->LocalScale().x, 1.0f, 1e-6f);
  EXPECT_EQ(marker->marks, (std::vector<std::string>{"shown"}));  // its end event, once
  w.Frames(5);
  EXPECT_EQ(marker->marks.size(), 1u);
}

TEST(ClipPlayer, PlaysANamedClipOnRequest) {
  AnimWorld w;
  GameObject* panel = BuildPanel(w.world, false, false);
  auto* player = panel->GetComponent<ClipPlayer>();
  EXPECT_FALSE(player->IsPlaying());
  // The name is the last part of the asset path "@Clips/Test/PanelHide", taken from the extra list
  // rather than the default clip.
  EXPECT_TRUE(player->Play("PanelHide"));
  EXPECT_TRUE(player->IsPlaying("PanelHide"));
  EXPECT_FALSE(player->IsPlaying("PanelShow"));
  w.Frames(13);  // 0.26 s of 0.25
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_NEAR(panel->transform()->LocalScale().x, 0.0f, 1e-6f);

  LogCapture log;
  EXPECT_FALSE(player->Play("Missing"));
  EXPECT_TRUE(log.Contains("has no clip \"Missing\""));
  // The bound method plays by name too (buttons, events).
  EXPECT_TRUE(InvokeMethod(*player, "PlayClip", std::string("PanelShow")));
  EXPECT_TRUE(player->IsPlaying("PanelShow"));
}

TEST(ClipPlayer, UnscaledPlayerRunsWhileThePauseHoldsTheGame) {
  AnimWorld w;
  GameObject* scaled = BuildPanel(w.world, true, false);
  GameObject* unscaled = BuildPanel(w.world, true, true);
  // Both panels are already playing here, so the pause has to hold a running clip, not merely
  // prevent a start.
  Time::SetTimeScale(0);
  w.Frames(10);
  // The time scale is global, so it is restored before the checks and does not leak into later
  // tests.
  Time::SetTimeScale(1);
  EXPECT_NEAR(scaled->transform()->LocalScale().x, 0.0f, 1e-6f);
  EXPECT_NEAR(unscaled->transform()->LocalScale().x, 0.4f, 1e-5f);
}
