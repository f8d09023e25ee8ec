// The hero template hanging from a grip on a wall: what each steering input does, the posture
// from the wall under the feet, the stop at a ledge end, a moving hold, and the ladder entry.

#include "ScenarioHarness.h"

#include "character/ThirdPersonSystem.h"
#include "climbing/ClimbLadderAbility.h"
#include "climbing/ClimbingAbility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "input/InputManager.h"
#include "run/GameManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace spire;
using spire::testing::ScenarioHarness;
using Tolmar::ThirdPersonSystem::InputManager;
using Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbingAbility;
using Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbLadderAbility;

// A wall along z = 0 (facing -z), holds on it, and the hero dropped in front of the first.
class WallWorld {
 public:
  // The test's own holds are added to a fixed ground, whose top is at y = 0, and a wall whose face
  // is at z = 0. By default the hero starts in mid-air at y = 3.4. No frame is stepped here, so a
  // test has to call Hang() or step the harness before it checks a grab.
  explicit WallWorld(const std::string& holdsJson, Vector3 heroAt = {0, 3.4f, -0.7f}, float wallTop = 20) {
    World& world = h.world();
    nlohmann::json doc = nlohmann::json::parse(R"([
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5, -3],
       "components": [{"type": "BoxCollider", "size": [20, 1, 6]}]},
      {"name": "Wall", "layer": "Wall", "position": [0, 0, 0.5],
       "components": [{"type": "BoxCollider", "size": [20, 1, 1]}]}])");
    // The height in the JSON above is a placeholder. Centre and size change together so that the
    // wall's foot stays at y = 0: a wallTop of 3 gives a centre of 1.5 and a span from 0 to 3.
    doc[1]["position"] = {0, wallTop / 2, 0.5};
    doc[1]["components"][0]["size"] = {20, wallTop, 1};
    for (auto& hold : nlohmann::json::parse(holdsJson)) doc.push_back(hold);
    for (GameObject* root : BuildObjectTrees(world, doc, "wall test")) world.ActivateTree(root);
    hero = Instantiate(Resources::LoadPrefab("Prefabs/Heroes/Hero"), heroAt, Quaternion::Identity());
    hero->SetActive(true);
    climb = hero->GetComponent<ClimbingAbility>();
    ladder = hero->GetComponent<ClimbLadderAbility>();
    input = hero->GetComponent<InputManager>();
  }

  // Steps until the hero hangs at rest (the entry animation over).
  bool Hang() {
    // Active on its own is not enough, because the ability is already active while startState
    // plays. Without the other two conditions a test could steer in the middle of the entry. The
    // result is false if he is not at rest within 3 seconds, so callers assert it.
    return h.StepUntil(
        [&] {
          return climb->Active && climb->m_CurrentStatePlaying != climb->startState &&
                 !hero->GetComponent<Tolmar::ThirdPersonSystem::ThirdPersonSystem>()->IsSequencePlaying();
        },
        3);
  }
  // A false jump leaves the button as it was and does not release it. Tests steer once and step
  // many frames, then pass a zero move to let go.
  void Steer(Vector2 move, bool jump) {
    input->Move(move);
    if (jump) input->jumpButton().SetButtonState(true, false, true);
  }
  Vector3 Position() const { return hero->transform()->Position(); }

  // The pointers below refer to objects living in this harness's world, so they must not be used
  // after it is gone.
  ScenarioHarness h;
  GameObject* hero = nullptr;
  ClimbingAbility* climb = nullptr;
  ClimbLadderAbility* ladder = nullptr;
  InputManager* input = nullptr;
};

// A 0.6 wide grip with its top at y, its grip point on the wall's face.
std::string Grip(const char* name, float x, float y, float width = 0.6f) {
  // Doubled braces are fmt's escape for literal ones. The object's origin is the front top edge of
  // the box: with y = 5 the box spans 4.85 to 5 in height and -0.2 to 0 in z, so its back touches
  // the wall.
  return fmt::format(R"({{"name": "{}", "layer": "Climbable", "position": [{}, {}, -0.2],
    "components": [{{"type": "BoxCollider", "center": [0, -0.075, 0.1], "size": [{}, 0.15, 0.2]}}]}})",
                     name, x, y, width);
}

TEST(HangingHero, GrabsInTheAirAndHangsBelowTheGrip) {
  WallWorld w("[" + Grip("Grip", 0, 5) + "]");
  ASSERT_TRUE(w.Hang());
  EXPECT_NEAR(w.Position().y, 5 - w.climb->m_VerticalDeltaFromLedge, 0.02f);
  EXPECT_NEAR(w.Position().z, -0.2f - w.climb->m_ForwardDeltaFromLedge, 0.03f);
  // The default wall rises to 20, well past the grip at 5, so there is wall behind his feet.
  EXPECT_TRUE(w.climb->bWallOnFoot) << "feet on the wall: braced";
  EXPECT_EQ(w.climb->m_CurrentStatePlaying, w.climb->m_BracedHangStateName);
  EXPECT_EQ(GameManager::Find(), nullptr) << "a grab reports to a run only when there is one";
}

TEST(HangingHero, SteeringPicksTheMove) {
  struct Case {
    const char* what;
    Vector2 move;
    bool jump;
    std::string state;  // empty: keeps resting
  };
  // The sideways rows pin the side jump's threshold between 0.9 and 1, and -1.5 shows that values
  // beyond 1 count too. The first row has no free top because the wall goes on above the grip.
  const Case cases[] = {
      {"up without a free top, no jump: nothing", {0, 0.6f}, false, ""},
      {"up with a jump, braced: hop up", {0, 0.6f}, true, "Climb.Hop Up"},
      {"sideways 0.9 with a jump: no side jump", {0.9f, 0}, true, ""},
      {"sideways 1 with a jump: side jump", {1, 0}, true, "Climb.Jump Right"},
      {"sideways -1.5 with a jump", {-1.5f, 0}, true, "Climb.Jump Left"},
      {"down and a little aside: drop", {0.3f, -0.6f}, false, "Climb.Drop from braced"},
      {"down with a jump: jump back replaces the drop", {0.1f, -0.6f}, true, "Climb.Brace Jump Back"},
  };
  for (const Case& c : cases) {
    // A fresh world for each row keeps a move started by one case from leaking into the next.
    WallWorld w("[" + Grip("Grip", 0, 5) + "]");
    ASSERT_TRUE(w.Hang()) << c.what;
    std::string resting = w.climb->m_CurrentStatePlaying;
    w.Steer(c.move, c.jump);
    w.h.Step(3);
    if (c.state.empty()) {
      EXPECT_TRUE(w.climb->m_CurrentStatePlaying == resting ||
                  w.climb->m_CurrentStatePlaying == w.climb->m_BracedLookStateName)
          << c.what << ": " << w.climb->m_CurrentStatePlaying;
      // This flag separates moves that leave the hold when their animation ends from merely
      // resting, so it is checked in both branches.
      EXPECT_FALSE(w.climb->m_FinishOnAnimationEnd) << c.what;
    } else {
      EXPECT_EQ(w.climb->m_CurrentStatePlaying, c.state) << c.what;
      EXPECT_TRUE(w.climb->m_FinishOnAnimationEnd) << c.what;
    }
  }
}

TEST(HangingHero, ClimbsUpOntoAFreeTopAndStandsOnIt) {
  // A slab whose front edge is the hold: room behind its top.
  WallWorld w(R"([{"name": "Top", "layer": "Climbable", "position": [0, 5, -0.2],
     "components": [{"type": "BoxCollider", "center": [0, -0.5, 1.5], "size": [4, 1, 3]}]}])",
              {0, 3.4f, -0.7f}, 4);
  // The slab fills y from 4 to 5 and rests on a wall cut off at 4. The wall still reaches his
  // feet, which is why the braced climb-up is expected below.
  ASSERT_TRUE(w.Hang());
  w.Steer({0, 0.6f}, false);
  w.h.Step(2);
  EXPECT_EQ(w.climb->m_CurrentStatePlaying, w.climb->m_BracedClimbUpStateName);
  ASSERT_TRUE(w.h.StepUntil([&] { return !w.climb->Active; }, 3));
  // The upward steering is cleared before he settles, so that it does not walk him further across
  // the slab.
  w.input->Move({0, 0});
  w.h.StepSeconds(0.5f);
  EXPECT_NEAR(w.Position().y, 5, 0.1f) << "standing on the top";
  // The slab's front edge is at z = -0.2, so he must end at least 0.1 behind it.
  EXPECT_GT(w.Position().z, -0.1f) << "over the edge";
}

TEST(HangingHero, HopsUpToTheNextGripAndGrabsIt) {
  WallWorld w("[" + Grip("Low", 0, 5) + "," + Grip("High", 0, 6.667f) + "]");
  ASSERT_TRUE(w.Hang());
  w.Steer({0, 1}, true);
  // Waiting for the new ledge has to come before Hang(), which could otherwise succeed at once on
  // the low grip. The ledge pointer is tested first because it may be null between holds.
  ASSERT_TRUE(w.h.StepUntil(
      [&] {
        return w.climb->m_CurrentLedgeTransform &&
               w.climb->m_CurrentLedgeTransform->gameObject()->Name() == "High";
      },
      2));
  ASSERT_TRUE(w.Hang());
  EXPECT_NEAR(w.Position().y, 6.667f - 1.5f, 0.03f);
}

TEST(HangingHero, StopsShortOfALedgeEnd) {
  // A long ledge from x = -2 to 0.8; shuffling right stops 0.5 short of its end.
  WallWorld w(R"([{"name": "Ledge1Turn", "layer": "Climbable", "position": [-0.6, 5, -0.2],
     "components": [{"type": "BoxCollider", "center": [0, -0.075, 0.1], "size": [2.8, 0.15, 0.2]}]}])");
  ASSERT_TRUE(w.Hang());
  w.Steer({1, 0}, false);
  w.h.StepSeconds(2.5f);
  EXPECT_NEAR(w.Position().x, 0.8f - w.climb->m_CharacterOffsetOnSide, 0.08f);
  EXPECT_EQ(w.climb->m_CurrentStatePlaying, w.climb->m_BracedLookStateName);
  // Only the blocked direction may stop him: from about 0.3 he has to get back below 0.2 within
  // half a second.
  w.Steer({-1, 0}, false);
  w.h.StepSeconds(0.5f);
  EXPECT_LT(w.Position().x, 0.2f) << "the way back is open";
}

TEST(HangingHero, AMovingHoldCarriesTheHero) {
  WallWorld w("[" + Grip("Grip", 0, 5) + "]");
  ASSERT_TRUE(w.Hang());
  Transform* hold = w.h.Find("Grip")->transform();
  // The shift is measured from where he actually came to rest. Twenty frames of 0.01 move the hold
  // by 0.2, and he must follow to within 0.03.
  float x0 = w.Position().x;
  for (int i = 0; i < 20; ++i) {
    hold->SetPosition(hold->Position() + Vector3{0.01f, 0, 0});
    w.h.Step();
  }
  EXPECT_NEAR(w.Position().x - x0, 0.2f, 0.03f);
}

TEST(HangingHero, LaddersNeedAJumpFromTheGroundButNotInTheAir) {
  const char* ladderJson = R"([{"name": "Ladder", "layer": "Ladder", "position": [0, 0.2, -0.12],
     "components": [{"type": "BoxCollider", "center": [0, 3, 0.06], "size": [0.8, 6, 0.12]}]}])";
  {
    // The ladder's box spans y from 0.2 to 6.2, with its back on the wall. He starts just above
    // the ground, and the half second lets him land, so the first check is made standing.
    WallWorld w(ladderJson, {0, 0.05f, -0.6f});
    w.h.StepSeconds(0.5f);
    EXPECT_FALSE(w.ladder->Active) << "standing in front of it";
    w.Steer({0, 0}, true);
    ASSERT_TRUE(w.h.StepUntil([&] { return w.ladder->Active; }, 0.5f)) << "a jump press takes it";
    // Taking the ladder makes it the hero's parent.
    EXPECT_EQ(w.hero->transform()->Parent(), w.h.Find("Ladder")->transform());
    EXPECT_EQ(GameManager::Find(), nullptr) << "a ladder grab creates no run";
  }
  {
    WallWorld w(ladderJson, {0, 3, -0.6f});
    ASSERT_TRUE(w.h.StepUntil([&] { return w.ladder->Active; }, 0.5f)) << "touching it in the air is enough";
    w.Steer({0, 1}, false);
    float y0 = w.Position().y;
    w.h.StepSeconds(0.5f);
    EXPECT_GT(w.Position().y, y0 + 0.4f) << "climbs with Forward";
    w.input->dropButton().SetButtonState(true, false, true);
    w.h.Step(2);
    EXPECT_FALSE(w.ladder->Active);
    EXPECT_TRUE(w.ladder->bDropped);
    // He was above y = 3 when he let go, so 0.2 seconds is too short to reach the ground. Forward
    // is still held, yet he must not take the ladder again.
    w.h.StepSeconds(0.2f);
    EXPECT_FALSE(w.ladder->Active) << "no grab again before landing";
  }
}

// A side wall meets the wall at x = 0.6, with a hold on it at the same height as the grip.
std::string InnerCorner() {
  // The side wall's face is at x = 0.6 and its hold spans x from 0.4 to 0.6 and z from -0.8 to
  // -0.2. The first grip ends at x = 0.3, so the two holds do not touch, and both tops are at 5.
  return "[" + Grip("Grip", 0, 5) + R"(,
    {"name": "SideWall", "layer": "Wall", "position": [1.1, 10, -1],
     "components": [{"type": "BoxCollider", "size": [1, 20, 2]}]},
    {"name": "SideGrip", "layer": "Climbable", "position": [0.6, 5, -0.5],
     "components": [{"type": "BoxCollider", "center": [-0.1, -0.075, 0], "size": [0.2, 0.15, 0.6]}]}])";
}

TEST(HangingHero, TurnsIntoAnInnerCorner) {
  WallWorld w(InnerCorner());
  ASSERT_TRUE(w.Hang());
  w.Steer({1, 0}, false);
  ASSERT_TRUE(w.h.StepUntil(
      [&] { return w.climb->m_CurrentStatePlaying == w.climb->m_BracedTurnRightStateName; }, 1));
  // Steering is released once the turn has begun, so that he comes to rest on the side hold
  // instead of shuffling along it.
  w.Steer({0, 0}, false);
  ASSERT_TRUE(
      w.h.StepUntil([&] { return w.climb->m_CurrentStatePlaying == w.climb->m_BracedHangStateName; }, 3));
  // A yaw of 90 degrees faces +x, towards the side wall.
  EXPECT_NEAR(w.hero->transform()->EulerAngles().y, 90, 20) << "facing the side wall";
}

TEST(HangingHero, AnInnerTurnWhoseStateNeverPlaysGivesUp) {
  WallWorld w(InnerCorner());
  ASSERT_TRUE(w.Hang());
  w.climb->m_BracedTurnRightStateName = "Climb.Braced Turn Missing";  // not in the controller
  // The capture must exist before the steering that leads to the message.
  LogCapture log;
  w.Steer({1, 0}, false);
  // One second is allowed for starting the turn, on top of the ability's own timeout.
  ASSERT_TRUE(w.h.StepUntil([&] { return log.Contains("never played"); }, 1 + w.climb->m_TurnStateTimeout));
  w.Steer({0, 0}, false);
  w.h.Step(3);
  auto* core = w.hero->GetComponent<Tolmar::ThirdPersonSystem::ThirdPersonSystem>();
  // A sequence left running would also keep Hang() from ever succeeding.
  EXPECT_FALSE(core->IsSequencePlaying()) << "the positioning guard is free again";
  EXPECT_EQ(w.climb->m_CurrentStatePlaying, w.climb->m_BracedHangStateName);
  // The hero still answers: a hop up starts.
  w.Steer({0, 1}, true);
  w.h.Step(3);
  EXPECT_EQ(w.climb->m_CurrentStatePlaying, w.climb->m_HopUpStateName);
}

TEST(HangingHero, WithoutWallUnderTheFeetHeHangsAndCannotJump) {
  // The wall ends below his feet: both foot casts miss.
  WallWorld w("[" + Grip("Grip", 0, 5) + "]", {0, 3.4f, -0.7f}, 3.0f);
  // The wall stops at 3 while he hangs about 1.5 below the grip at 5, which puts him near 3.5.
  ASSERT_TRUE(w.Hang());
  EXPECT_FALSE(w.climb->bWallOnFoot);
  EXPECT_EQ(w.climb->startState, w.climb->m_BeginHangStateName);
  EXPECT_EQ(w.climb->m_CurrentStatePlaying, w.climb->m_HangStateName);
  // The same two inputs with a jump start a hop up and a side jump when he is braced.
  for (Vector2 move : {Vector2{0, 1}, Vector2{1, 0}}) {
    w.Steer(move, true);
    w.h.Step(3);
    EXPECT_EQ(w.climb->m_CurrentStatePlaying, w.climb->m_HangStateName)
        << "no hop or side jump while hanging";
    EXPECT_FALSE(w.climb->m_FinishOnAnimationEnd);
  }
  w.Steer({0, -1}, false);
  w.h.Step(2);
  EXPECT_EQ(w.climb->m_CurrentStatePlaying, w.climb->m_DropHangStateName) << "dropping still works";
}

}  // namespace
