// The hero's buttons: edges polled from the virtual buttons, and forced presses as the game
// makes them (the gesture and run controllers press jump through SetButtonState).

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "input/InputManager.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace spire;
using Tolmar::ThirdPersonSystem::InputManager;

namespace {

// Records what the physics ticks see of the jump button (it ticks after the input manager).
class JumpProbe : public Component {
 public:
  Ref<InputManager> input;
  struct Tick {
    int frame;
    bool pressed, released, held;
  };
  std::vector<Tick> ticks;

 protected:
  void FixedUpdate() override {
    auto& b = input->jumpButton();
    ticks.push_back({Time::FrameCount(), b.WasPressed(), b.WasReleased(), b.IsPressed()});
  }
};

constexpr float kFrame = 1.0f / 60.0f;

struct Rig {
  World world;
  InputManager* input = nullptr;
  JumpProbe* probe = nullptr;

  Rig() {
    world.MakeCurrent();
    world.AddSubsystem<InputSubsystem>();
    world.CreateGameObject("Main Camera")->SetTag("MainCamera");
    GameObject* hero = world.CreateGameObject("Hero");
    input = hero->AddComponent<InputManager>();
    probe = hero->AddComponent<JumpProbe>();
    probe->input = input;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
};

}  // namespace

TEST(InputButton, ForcedPressIsSeenByTheNextTwoFramesOfPhysicsTicksAndEndsWithoutRelease) {
  Rig rig;
  rig.Frames(30);  // the polling windows are running, as in play
  rig.probe->ticks.clear();
  int pressFrame = Time::FrameCount();
  rig.input->jumpButton().SetButtonState(true, false, true);
  rig.Frames(40);

  // The forced hold lasts two frame polls; the physics ticks of the frames up to the third poll
  // all see the press as held. At 60 frames per second one frame in six has no physics step,
  // so count the frames that had ticks.
  std::set<int> framesSeen;
  for (const auto& t : rig.probe->ticks) {
    EXPECT_FALSE(t.released) << "frame " << t.frame;
    if (t.frame <= pressFrame + 3) {
      EXPECT_TRUE(t.pressed) << "frame " << t.frame;
      EXPECT_TRUE(t.held) << "frame " << t.frame;
      framesSeen.insert(t.frame);
    }
  }
  EXPECT_GE(framesSeen.size(), 2u);
  // Gone within one polling window (the maximum frame delta) after the forced hold ran out.
  ASSERT_FALSE(rig.probe->ticks.empty());
  EXPECT_FALSE(rig.probe->ticks.back().pressed);
  EXPECT_FALSE(rig.probe->ticks.back().held);
  EXPECT_FALSE(rig.input->jumpButton().WasReleased());
  EXPECT_FALSE(rig.input->jumpButton().hasPressed);
}

TEST(InputButton, ForcedStateSurvivesTwoPollsCountedInPhysicsSteps) {
  Rig rig;
  rig.Frames(3);
  auto& b = rig.input->jumpButton();
  b.SetButtonState(true, false, false);
  EXPECT_FLOAT_EQ(b.cdTime, 2 * Time::FixedDeltaTime());
  b.Update();
  b.Update();
  EXPECT_TRUE(b.WasPressed());  // two polls skipped, whatever the frame time
  EXPECT_LE(b.cdTime, 0.0f);
  // The third poll reads the virtual button again; the press only clears once the physics
  // clock passes the current window.
  b.lastTime = -1;
  b.Update();
  EXPECT_FALSE(b.WasPressed());
  EXPECT_FALSE(b.WasReleased());
}

TEST(InputButton, VirtualButtonGivesPressHoldAndReleaseEdges) {
  Rig rig;
  rig.Frames(30);
  auto& b = rig.input->jumpButton();
  Input::SetButton("Jump", true);
  rig.Frames(1);
  EXPECT_TRUE(b.IsPressed());
  EXPECT_TRUE(b.WasPressed());
  EXPECT_FALSE(b.WasReleased());

  // Held: the press edge lasts until the physics clock leaves the window, then clears.
  rig.Frames(30);
  EXPECT_TRUE(b.IsPressed());
  EXPECT_FALSE(b.WasPressed());

  Input::SetButton("Jump", false);
  rig.Frames(1);
  EXPECT_FALSE(b.IsPressed());
  EXPECT_TRUE(b.WasReleased());
  EXPECT_FALSE(b.WasPressed());
  rig.Frames(30);
  EXPECT_FALSE(b.WasReleased());
}

TEST(InputButton, EdgeStaysVisibleForAtLeastOneFrameOfPhysics) {
  // A press that comes and goes between two frames still shows as an edge to the physics ticks
  // of the next frames (physics may run less often than frames).
  Rig rig;
  rig.Frames(30);
  rig.probe->ticks.clear();
  Input::SetButton("Jump", true);
  rig.Frames(1);
  Input::SetButton("Jump", false);
  rig.Frames(3);
  bool sawPress = false;
  for (const auto& t : rig.probe->ticks) sawPress |= t.pressed;
  EXPECT_TRUE(sawPress);
}

TEST(InputButton, ManualUpdateLeavesTheButtonsAlone) {
  Rig rig;
  rig.input->manualUpdate = true;
  Input::SetButton("Jump", true);
  rig.Frames(3);
  EXPECT_FALSE(rig.input->jumpButton().IsPressed());
  EXPECT_FALSE(rig.input->jumpButton().WasPressed());
}
