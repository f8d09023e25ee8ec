// Clips and controllers with values of the wrong type or out of range: each is logged with the
// file and the key, and the rest of the file loads.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace spire;

// Each case is matched by a part of its message. The first also pins down the clip name, while the
// others check the wording for the key, some with the place or the offending value.
TEST(BadAnimationData, WrongTypedClipKeysAreLoggedAndSkipped) {
  struct Case {
    const char* json;
    const char* logged;
  };
  const Case cases[] = {
      {R"({"loop": 0})", R"(clip "Clips/Bad": "loop" must be true or false, not 0)"},
      {R"({"name": 5})", R"("name" must be a text, not 5)"},
      {R"({"curves": [{"path": 0, "property": "position", "keys": [[0, [1, 2, 3]]]}]})",
       R"(curve 0: "path" must be a text)"},
      {R"({"curves": [{"property": 7}]})", R"("property" must be a text)"},
      {R"({"curves": [{"component": 1, "property": "x", "keys": [[0, 1]]}]})",
       R"("component" must be a text)"},
      {R"({"length": "long"})", R"("length" must be a number)"},
      {R"({"rootMotion": 3})", R"("rootMotion" must be an object, not 3)"},
  };
  for (const Case& c : cases) {
    // Adds the JSON text to any failure below, since all cases share the same checks.
    SCOPED_TRACE(c.json);
    LogCapture log;
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(c.json), "Clips/Bad");
    // One bad value must not cost the whole clip: FromJson still returns one. The assertion ends
    // the test if it does not.
    ASSERT_TRUE(clip);
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

TEST(BadAnimationData, ClipNumbersOutOfRangeStayFinite) {
  LogCapture log;
  // These numbers are valid as doubles but not as floats: 1e300 is far above the float maximum of
  // about 3.4e38 and 1e-300 is below the smallest float, so plain narrowing would give infinity
  // and zero. The last argument, 99999999999, does not fit a 32-bit integer.
  auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
    "loop": true, "length": 1e-300,
    "curves": [{"path": "A", "property": "position", "keys": [[0, [1e300, 0, 0]], [1e300, [0, 0, 0]]]}],
    "events": [{"time": 0, "function": "F", "argument": 1e300}, {"time": 0, "function": "G", "argument": 99999999999}]
  })"),
                                      "Clips/Huge");
  ASSERT_TRUE(clip);
  // Rejects NaN as well as infinity, so the huge key value and the huge key time must both be
  // brought into range.
  EXPECT_TRUE(std::isfinite(clip->curves[0].curve.Evaluate(0).x));
  // A looping clip shorter than a float step still ends its event and root-motion walks.
  int fired = 0;
  // The clip has two events, so the bound below leaves room for eight passes over it, however many
  // loops a million seconds would hold.
  clip->ForEachEvent(0, 1e6, true, [&](const AnimationEvent&) { ++fired; });
  EXPECT_LE(fired, 2 * 8);
  // The result is not checked; the call only has to return.
  clip->RootMotion(0, 1e6);
}

TEST(BadAnimationData, WrongTypedControllerKeysAreLoggedAndSkipped) {
  struct Case {
    const char* json;
    const char* logged;
  };
  // Some cases have several wrong keys side by side, such as name, ikPass and rootMotion in one
  // layer. The expected message is for one of them, so another bad key beside it must not keep it
  // from being reported.
  const Case cases[] = {
      {R"({"layers": [{"weight": "x"}]})",
       R"(controller "Animators/Bad" layer 0: "weight" must be a number, not "x")"},
      {R"({"layers": [{"name": 1, "ikPass": "on", "rootMotion": 2}]})", R"("ikPass" must be true or false)"},
      {R"({"layers": [{"states": [{"name": 3}]}]})", R"("name" must be a text, not 3)"},
      {R"({"layers": [{"states": [{"name": "A", "speed": "fast", "speedParameter": 1}]}]})",
       R"("speed" must be a number, not "fast")"},
      {R"({"layers": [{"states": [{"name": "A", "blendTree": {"type": 1}}]}]})",
       R"(blend tree: "type" must be a text)"},
      {R"({"layers": [{"defaultState": 4, "states": [{"name": "A"}]}]})", R"("defaultState" must be a text)"},
      {R"({"parameters": [{"name": "P", "type": "float", "default": "1"}], "layers": [{}]})",
       R"("default" must be a number or true or false)"},
      {R"({"parameters": [{"name": "P", "type": "float"}], "layers": [{"states": [{"name": "A"}, {"name": "B"}],
          "transitions": [{"from": "A", "to": "B", "exitTime": "end", "duration": [], "conditions": [{"parameter": "P", "mode": "greater", "threshold": "1"}]}]}]})",
       R"("exitTime" must be a number)"},
      {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": 1, "to": 2}]}]})",
       R"(transition: "from" must be a text)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(c.json), "Animators/Bad");
    ASSERT_TRUE(controller);
    // Prints the last log line on failure. The test for an empty log comes first because back()
    // needs at least one line.
    EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().back());
  }
}
