// The input manager: Move and the camera-relative input, the swipe and robot modes, the named
// buttons, and the missing-camera error.

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "input/InputManager.h"

#include <gtest/gtest.h>

using namespace spire;
using Tolmar::ThirdPersonSystem::InputManager;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

struct Rig {
  World world;
  GameObject* camera = nullptr;
  InputManager* input = nullptr;

  // The camera must exist before the input manager, which looks for it on creation and logs an
  // error if there is none.
  explicit Rig(bool withCamera = true) {
    world.MakeCurrent();
    world.AddSubsystem<InputSubsystem>();
    if (withCamera) {
      camera = world.CreateGameObject("Main Camera");
      camera->SetTag("MainCamera");
    }
    input = world.CreateGameObject("Hero")->AddComponent<InputManager>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
};

// Restores the class-level flag, which the whole game shares.
struct SwipeFlag {
  // Read when the guard is constructed, so declare the guard before changing the flag. Its
  // destructor restores the value even if an assertion leaves the test early.
  bool saved = InputManager::useSwipe;
  ~SwipeFlag() { InputManager::useSwipe = saved; }
};

}  // namespace

TEST(InputManager, SwipeModeNeverReadsTheStickAndKeepsTheLastMove) {
  SwipeFlag keep;
  ASSERT_TRUE(InputManager::useSwipe);  // set for the whole game, never cleared
  Rig rig;
  Input::SetAxis("Horizontal", 1);
  Input::SetAxis("Vertical", -1);
  // Differs from the stick's (1, -1) in both components, so a single read of the stick would show.
  rig.input->Move({0.5f, 1});
  rig.Frames(10);
  EXPECT_EQ(rig.input->Move(), (Vector2{0.5f, 1}));
  // A zero move is kept as well; it does not count as "nothing set" and let the stick in.
  rig.input->Move({0, 0});
  rig.Frames(10);
  EXPECT_EQ(rig.input->Move(), (Vector2{0, 0}));
}

TEST(InputManager, StickIsReadOnlyWithoutSwipeAndWithoutManualUpdate) {
  SwipeFlag keep;
  InputManager::useSwipe = false;
  Rig rig;
  Input::SetAxis("Horizontal", -0.25f);
  Input::SetAxis("Vertical", 0.75f);
  rig.Frames(5);
  EXPECT_EQ(rig.input->Move(), (Vector2{-0.25f, 0.75f}));
  // With swipe mode still off, manual update alone has to keep the stick's (-0.25, 0.75) from
  // replacing the move.
  rig.input->manualUpdate = true;
  rig.input->Move({1, 0});
  rig.Frames(5);
  EXPECT_EQ(rig.input->Move(), (Vector2{1, 0}));
}

TEST(InputManager, RobotModePinsMoveEveryPhysicsTick) {
  Rig rig;
  rig.input->isRobot = true;
  rig.input->Move({-1, -1});
  rig.Frames(5);
  // The robot's straight-up move has replaced the (-1, -1) set above.
  EXPECT_EQ(rig.input->Move(), (Vector2{0, 1}));
  // Robot mode passes the move on in x and y without turning it by the camera; the camera-relative
  // form would be (0, 0, 1).
  ExpectNear(rig.input->RelativeInput(), {0, 1, 0});
}

TEST(InputManager, RelativeInputFollowsTheFlattenedCameraForwardAndItsRight) {
  struct Case {
    Vector3 cameraEuler;
    Vector2 move;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 1}},    {{0, 90, 0}, {0, 1}},   {{30, 90, 0}, {0, 1}},
      {{30, 180, 0}, {1, 0}}, {{-20, 45, 0}, {1, 1}}, {{10, -90, 15}, {-1, 0.5f}},
  };
  for (const Case& c : cases) {
    // A new world for each case, so no earlier move or camera angle carries over.
    Rig rig;
    rig.camera->transform()->SetEulerAngles(c.cameraEuler);
    rig.input->Move(c.move);
    rig.Frames(3);
    Vector3 f = rig.camera->transform()->Forward();
    // Dropping y and normalising again keeps a tilted camera from shortening the input: at 30
    // degrees of pitch the flat part is only about 0.87 long. The right vector keeps its y, which
    // matters in the case with 15 degrees of roll.
    f.y = 0;
    f = f.Normalized();
    Vector3 r = rig.camera->transform()->Right();  // not flattened
    SCOPED_TRACE(::testing::Message()
                 << "camera " << c.cameraEuler.x << "," << c.cameraEuler.y << "," << c.cameraEuler.z);
    ExpectNear(rig.input->RelativeInput(), f * c.move.y + r * c.move.x);
  }
  // Forward with the camera turned 90 degrees to the right points along +x, at full length.
  Rig rig;
  rig.camera->transform()->SetEulerAngles({30, 90, 0});
  rig.input->Move({0, 1});
  rig.Frames(3);
  ExpectNear(rig.input->RelativeInput(), {1, 0, 0});
}

TEST(InputManager, MissingCameraIsLoggedOnceOnCreationAndWorldAxesStandIn) {
  // Must start before the world is built, since the error is logged during creation.
  LogCapture log;
  Rig rig(false);
  EXPECT_EQ(log.Count("There is no Camera in the scene. Please add a camera!"), 1);
  rig.input->Move({1, 1});
  rig.Frames(10);
  // Still one after ten frames, so the error is not repeated per frame.
  EXPECT_EQ(log.Count("There is no Camera in the scene. Please add a camera!"), 1);
  // Without a camera, move x goes to world x and move y to world z.
  ExpectNear(rig.input->RelativeInput(), {1, 0, 1});
}

TEST(InputManager, ButtonsReadTheirConfiguredVirtualButtons) {
  World world;
  world.MakeCurrent();
  world.AddSubsystem<InputSubsystem>();
  world.CreateGameObject("Main Camera")->SetTag("MainCamera");
  // Settings are applied before creation, as a template does.
  GameObject* hero = world.CreateGameObjectDeferred("Hero");
  auto* input = hero->AddComponent<InputManager>();
  input->m_JumpInputName = "Leap";
  input->m_DropInputName = "LetGo";
  // The buttons take their names over on activation, so the settings have to be in place by now.
  world.ActivateTree(hero);
  EXPECT_EQ(input->jumpButton().InputName, "Leap");
  EXPECT_EQ(input->dropButton().InputName, "LetGo");
  // The two names left alone keep their defaults.
  EXPECT_EQ(input->zoomButton().InputName, "Zoom");
  EXPECT_EQ(input->toggleWeaponButton().InputName, "Toggle");

  Input::SetButton("Jump", true);
  Input::SetButton("LetGo", true);
  world.Frame(kFrame);
  // "Jump" is down, but this button now listens to "Leap".
  EXPECT_FALSE(input->jumpButton().IsPressed());
  EXPECT_TRUE(input->dropButton().IsPressed());
  EXPECT_TRUE(input->dropButton().WasPressed());
}
