// Rigid bodies: resting, sliding, gravity, kinematic motion, forces, constraints, materials and
// interpolation.

#include "PhysicsTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>
#include <functional>
#include <memory>

using namespace spire;
using spire::testing::ExpectVec;

namespace {

// Runs test code inside the ticks of the world.
class Hook : public Component {
 public:
  // Any of these may be empty, in which case that tick does nothing. Tests rely on this to drop a
  // callback midway by assigning nullptr.
  std::function<void()> fixed, update, late;

 protected:
  void FixedUpdate() override {
    if (fixed) fixed();
  }
  void Update() override {
    if (update) update();
  }
  void LateUpdate() override {
    if (late) late();
  }
};

class BodyTest : public spire::testing::PhysicsTest {
 protected:
  // The floor is 1 thick and centred at y = -0.5, so its top is at y = 0, the level the resting
  // heights below are measured from. It reaches 20 to each side of the origin.
  BodyTest() { Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, Quaternion::Identity(), Layer::kGround); }
};

TEST_F(BodyTest, FrozenCapsuleRestsOnAFloorForTenSeconds) {
  Rigidbody* hero = Hero({0, 0, 0});
  // The extremes over all 500 steps are kept, since a brief sink or hop could be gone again by the
  // final pose.
  float lowest = 0, highest = 0;
  for (int i = 0; i < 500; ++i) {
    Steps(1);
    float y = hero->transform()->Position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  Vector3 p = hero->transform()->Position();
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
  EXPECT_GT(lowest, -0.005f);
  EXPECT_LT(highest, 0.005f);
  // Compared exactly, without a tolerance: a frozen rotation must not drift at all.
  EXPECT_EQ(hero->transform()->Rotation(), Quaternion::Identity());
  EXPECT_LT(hero->Velocity().Magnitude(), 0.01f);
}

TEST_F(BodyTest, SlidesAlongAWallWithoutClimbingIt) {
  Box("Wall", {0, 1.5f, 1.3f}, {40, 3, 1}, Quaternion::Identity(), Layer::kWall);  // face at z = 0.8
  auto frictionless = std::make_shared<PhysicMaterial>();
  frictionless->dynamicFriction = frictionless->staticFriction = 0;
  // Minimum lets the zero win over the other surface. Averaged with a default 0.6 it would still
  // leave a friction of 0.3.
  frictionless->frictionCombine = PhysicMaterialCombine::Minimum;
  struct Case {
    const char* name;
    std::shared_ptr<PhysicMaterial> material;
    float minX, maxX;
  };
  // Without friction, 100 steps of 0.02 s at 2 m/s cover 4 m, hence the narrow range around it.
  const Case cases[] = {
      {"frictionless capsule", frictionless, 3.9f, 4.05f},
      // Pressing into the wall every step, the default friction (0.6) eats much of the speed.
      {"default material", nullptr, 1.0f, 4.0f},
  };
  float x = 0;
  for (const Case& c : cases) {
    Rigidbody* hero = Hero({x, 0, 0});
    hero->GetComponent<CapsuleCollider>()->SetSharedMaterial(c.material);
    auto* hook = hero->gameObject()->AddComponent<Hook>();
    // The vertical speed is passed through unchanged. Overwriting it would cancel gravity and
    // could hide a climb up the wall.
    hook->fixed = [hero] {
      Vector3 v = hero->Velocity();
      hero->SetVelocity({2, v.y, 2});  // diagonally into the wall, every step
    };
    float highest = 0;
    for (int i = 0; i < 100; ++i) {
      Steps(1);
      highest = std::max(highest, hero->transform()->Position().y);
    }
    Vector3 p = hero->transform()->Position();
    EXPECT_GT(p.x - x, c.minX) << c.name;  // slid along
    EXPECT_LT(p.x - x, c.maxX) << c.name;
    // The wall's face is at 0.8, so a centre at 0.5 leaves 0.3 for the capsule's radius.
    EXPECT_NEAR(p.z, 0.5f, 0.02f) << c.name;  // against the wall, not through it
    EXPECT_LT(highest, 0.02f) << c.name;      // never climbed
    EXPECT_EQ(hero->transform()->Rotation(), Quaternion::Identity()) << c.name;
    // The finished hero is switched off and the next one starts 10 m further on, so the cases
    // cannot collide. Both still fit along the wall, which reaches to x = 20.
    hero->gameObject()->SetActive(false);
    x += 10;
  }
}

TEST_F(BodyTest, GravityPullsAndSwitchingItOffStopsFalling) {
  GameObject* o = Object("Ball", {0, 20, 0});
  o->AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* body = o->AddComponent<Rigidbody>();
  // The fall is 9.81 * 0.0004 * 1275, about 5.003, so the ball ends near 14.997. The exact formula
  // for one second gives 4.905; the difference of 0.098 is well beyond the tolerance, so this
  // check also fixes the integration method.
  Steps(50);
  // Semi-implicit Euler over 50 steps of 0.02 s: y = 20 − g·dt²·n(n+1)/2.
  EXPECT_NEAR(o->transform()->Position().y, 20 - 9.81f * 0.0004f * 1275, 0.01f);
  body->SetUseGravity(false);
  Vector3 v = body->Velocity();
  // Half a second at about 9.8 m/s takes the ball down a further 4.9 m to about 10, still clear of
  // the floor, so no contact disturbs the velocity.
  Steps(25);
  ExpectVec(body->Velocity(), v, 1e-3f, "no more pull");
  body->SetVelocity({0, 0, 0});
  float y = o->transform()->Position().y;
  Steps(25);
  EXPECT_NEAR(o->transform()->Position().y, y, 1e-5f);

  Physics::SetGravity({0, 0, -2});  // global gravity reaches bodies that use it
  body->SetUseGravity(true);
  // Ten steps of 0.02 s at -2 m/s² give -0.4 m/s along z. The new gravity has no y part, so y
  // stays at 0.
  Steps(10);
  EXPECT_NEAR(body->Velocity().z, -0.4f, 1e-3f);
  EXPECT_NEAR(body->Velocity().y, 0, 1e-5f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  GameObject* pusher = Object("Pusher", {-2, 0.5f, 0});
  pusher->AddComponent<BoxCollider>();
  auto* kinematic = pusher->AddComponent<Rigidbody>();
  kinematic->SetKinematic(true);
  auto* hook = pusher->AddComponent<Hook>();
  hook->fixed = [pusher] { pusher->transform()->Translate({0.05f, 0, 0}, Space::World); };  // 2.5 m/s

  GameObject* crate = Object("Crate", {0, 0.5f, 0});
  crate->AddComponent<BoxCollider>();
  crate->AddComponent<Rigidbody>();
  // The hook moves the pusher 0.05 per step, so 60 steps take it from -2 to 1.
  Steps(60);
  EXPECT_NEAR(pusher->transform()->Position().y, 0.5f, 1e-6f);  // no gravity on a kinematic body
  EXPECT_NEAR(pusher->transform()->Position().x, 1.0f, 1e-4f);
  EXPECT_GT(crate->transform()->Position().x, 1.5f);  // pushed ahead
  // Two boxes of width 1 that touch have centres 1 apart; 0.99 allows a slight overlap at the
  // contact.
  EXPECT_GE(crate->transform()->Position().x - pusher->transform()->Position().x, 0.99f);

  // A kinematic body keeps the velocity it is given without moving by it.
  kinematic->SetVelocity({0, 0, 7});
  // Clearing the hook stops the pusher's own motion, so a change of position now could come from
  // the stored velocity alone.
  hook->fixed = nullptr;
  Steps(5);
  EXPECT_NEAR(pusher->transform()->Position().z, 0, 1e-6f);
  ExpectVec(kinematic->Velocity(), {0, 0, 7}, 0, "kept velocity");
  // ... and starts from it when it turns dynamic.
  kinematic->SetUseGravity(false);
  // The stored 7 m/s takes effect on this switch: one step of 0.02 s moves the body 0.14 along z.
  // Gravity was turned off first, so the velocity is the one thing driving it.
  kinematic->SetKinematic(false);
  Steps(1);
  EXPECT_NEAR(pusher->transform()->Position().z, 7 * 0.02f, 0.005f);
}

TEST_F(BodyTest, TeleportingKeepsVelocity) {
  GameObject* o = Object("Ball", {0, 30, 0});
  o->AddComponent<SphereCollider>();
  auto* body = o->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({1, 0, 0});
  Steps(10);
  // By now the ball has reached x = 0.2. The step after the jump has to start from the new place
  // and give x = 0.02, not go on from the old one to 0.22.
  o->transform()->SetPosition({0, 40, 5});
  Steps(1);
  ExpectVec(o->transform()->Position(), {0.02f, 40, 5}, 1e-5f, "moved from the new place");
  ExpectVec(body->Velocity(), {1, 0, 0}, 1e-5f, "velocity kept");
  ExpectVec(body->Position(), o->transform()->Position(), 1e-6f, "body pose");
}

TEST_F(BodyTest, ForcesChangeVelocityByMode) {
  GameObject* o = Object("Ball", {0, 30, 0});
  o->AddComponent<SphereCollider>();
  auto* body = o->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  // A mass other than 1 separates the modes that divide by mass from those that do not.
  body->SetMass(2);
  struct Case {
    ForceMode mode;
    float amount;
    float expectedChange;
  };
  // Force and Acceleration act over one step of 0.02 s: 10 / 2 * 0.02 and 5 * 0.02 both give 0.1.
  // Impulse and VelocityChange act at once: 4 / 2 = 2, and 3 whatever the mass.
  const Case cases[] = {
      {ForceMode::Force, 10, 10 / 2.0f * 0.02f},
      {ForceMode::Acceleration, 5, 5 * 0.02f},
      {ForceMode::Impulse, 4, 2},
      {ForceMode::VelocityChange, 3, 3},
  };
  for (const Case& c : cases) {
    // The velocity builds up from case to case, so each one is judged by its change and not by its
    // total.
    float before = body->Velocity().x;
    body->AddForce({c.amount, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body->Velocity().x - before, c.expectedChange, 1e-4f) << static_cast<int>(c.mode);
  }
  // Forces last one step only.
  float v = body->Velocity().x;
  Steps(3);
  EXPECT_NEAR(body->Velocity().x, v, 1e-5f);
}

TEST_F(BodyTest, FrozenAxesDoNotMove) {
  GameObject* o = Object("Slider", {0, 5, 0});
  o->AddComponent<BoxCollider>();
  auto* body = o->AddComponent<Rigidbody>();
  body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  // Unfrozen, 3 m/s upward would raise the box noticeably within these 20 steps. The free x axis
  // still moves: 20 * 0.02 * 1 = 0.4.
  body->SetVelocity({1, 3, 0});
  // The spin is there to be suppressed: without it, an unchanged rotation would prove little.
  body->SetAngularVelocity({0, 5, 0});
  Steps(20);
  Vector3 p = o->transform()->Position();
  EXPECT_NEAR(p.y, 5, 1e-6f);  // neither gravity nor velocity move it up or down
  EXPECT_NEAR(p.x, 0.4f, 1e-4f);
  EXPECT_EQ(o->transform()->Rotation(), Quaternion::Identity());
}

TEST_F(BodyTest, MaterialsSetBounceAndFriction) {
  auto bouncy = std::make_shared<PhysicMaterial>();
  bouncy->bounciness = 1;
  // Maximum keeps the full bounciness of 1 even if the floor has less.
  bouncy->bounceCombine = PhysicMaterialCombine::Maximum;
  GameObject* ball = Object("Ball", {0, 3, 0});
  ball->AddComponent<SphereCollider>()->SetSharedMaterial(bouncy);
  ball->AddComponent<Rigidbody>();
  float peakAfterBounce = 0;
  bool bounced = false;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    float vy = ball->GetComponent<Rigidbody>()->Velocity().y;
    if (vy > 0) bounced = true;
    // Heights count only after the ball has first moved upward. Otherwise the drop height of 3
    // would be the peak and the check would pass without a bounce.
    if (bounced) peakAfterBounce = std::max(peakAfterBounce, ball->transform()->Position().y);
  }
  EXPECT_TRUE(bounced);
  EXPECT_GT(peakAfterBounce, 2.5f);  // dropped from 3 (centre), keeps nearly all its height

  auto ice = std::make_shared<PhysicMaterial>();
  ice->dynamicFriction = ice->staticFriction = 0;
  ice->frictionCombine = PhysicMaterialCombine::Minimum;
  // Rotation is frozen so that friction can only slow the box, not tip it over. The two sleds
  // start at different x and slide along z, so they stay apart.
  auto slide = [&](std::shared_ptr<PhysicMaterial> material, float x) {
    GameObject* o = Object("Sled", {x, 0.5f, 0});
    o->AddComponent<BoxCollider>()->SetSharedMaterial(std::move(material));
    auto* body = o->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    body->SetVelocity({0, 0, 3});
    return body;
  };
  Rigidbody* onIce = slide(ice, 5);
  Rigidbody* onDefault = slide(nullptr, 10);
  // Friction of 0.6 slows a sled by 0.6 * 9.81, about 5.9 m/s², so 3 m/s is gone after roughly
  // 0.51 s. These steps cover a full second.
  Steps(50);
  EXPECT_NEAR(onIce->Velocity().z, 3, 0.05f);
  EXPECT_NEAR(onDefault->Velocity().z, 0, 0.05f);  // friction 0.6: stops within about half a second
}

TEST(PhysicMaterialTest, CombineRulesAndParsing) {
  using C = PhysicMaterialCombine;
  // When the two sides name different rules, one of them decides. Average of both gives (0.2 +
  // 0.6) / 2 = 0.4; Minimum beats Average and gives 0.2; Multiply beats Minimum and gives 0.2 *
  // 0.6 = 0.12; Maximum beats Multiply and gives 0.6.
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, C::Average, 0.6f, C::Average), 0.4f);
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, C::Average, 0.6f, C::Minimum), 0.2f);
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, C::Multiply, 0.6f, C::Minimum), 0.12f);
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, C::Multiply, 0.6f, C::Maximum), 0.6f);
  LogCapture log;
  // Covers four habits of the parser at once: a missing staticFriction keeps its default of 0.6, a
  // combine rule may be a name or a number, an explicit 0 is kept, and an unknown key is logged
  // without failing the rest.
  auto m = PhysicMaterial::Parse(R"({"dynamicFriction": 0, "bounciness": 0.5, "frictionCombine": "Minimum",
                                     "bounceCombine": 3, "colour": "red"})",
                                 "Test/Ice");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->dynamicFriction, 0);
  EXPECT_EQ(m->staticFriction, 0.6f);
  EXPECT_EQ(m->bounciness, 0.5f);
  EXPECT_EQ(m->frictionCombine, C::Minimum);
  EXPECT_EQ(m->bounceCombine, C::Maximum);
  EXPECT_TRUE(log.Contains("ignored entry \"colour\""));
  // This is valid JSON but not an object, so there is no material. The log names the second
  // argument, which tells the user which resource is at fault.
  EXPECT_FALSE(PhysicMaterial::Parse("[1, 2]", "Test/Broken"));
  EXPECT_TRUE(log.Contains("Test/Broken"));
}

TEST_F(BodyTest, InterpolationBlendsBetweenStepsWithoutChangingThePhysics) {
  // Two copies of a falling ball, one interpolated; frames of 1/60 s against steps of 1/50 s.
  World plain;
  // The comparison world needs its own physics subsystem; without one its ball would have nothing
  // to move it.
  plain.AddSubsystem<PhysicsWorld>();
  auto makeBall = [](World& w) {
    GameObject* o = w.CreateGameObject("Ball");
    o->transform()->SetPosition({0, 10, 0});
    o->AddComponent<SphereCollider>();
    auto* body = o->AddComponent<Rigidbody>();
    body->SetVelocity({1, 0, 0});
    return body;
  };
  Rigidbody* reference = makeBall(plain);
  // Two worlds exist from here on, so the fixture's world is made current again before its ball is
  // built, and once more before the results are read.
  world.MakeCurrent();
  Rigidbody* ball = makeBall(world);
  ball->SetInterpolation(RigidbodyInterpolation::Interpolate);

  Vector3 stepStart, seenInStep;
  bool checkedBlend = false;
  auto* hook = ball->gameObject()->AddComponent<Hook>();
  // Runs at the start of a physics step and notes the pose before that step moves the body. If a
  // frame holds several steps the last one wins, and its start is where the blend begins.
  hook->fixed = [&] {
    seenInStep = ball->transform()->Position();
    EXPECT_EQ(seenInStep, ball->Position());  // physics ticks see the physics pose
    stepStart = seenInStep;
  };
  hook->late = [&] {
    // stepStart is set by the first step, and a frame of 1/60 s is shorter than a step, so the
    // earliest frames have nothing to blend from.
    if (world.GetClock().physicsStepCount < 2) return;
    // The share of a step left over after the last one. After two frames, 0.0333 s minus one step
    // of 0.02 leaves 0.0133, so alpha is about 0.67.
    float alpha = static_cast<float>(world.GetClock().physicsAccumulator / 0.02);
    Vector3 expected = Vector3::Lerp(stepStart, ball->Position(), alpha);
    ExpectVec(ball->transform()->Position(), expected, 1e-5f, "blend");
    // Near 0 or 1 a blend looks like one of its end poses, so at least one frame must fall clearly
    // in between for the test to count. This also catches a hook that never got this far.
    checkedBlend = checkedBlend || (alpha > 0.1f && alpha < 0.9f);
  };
  for (int i = 0; i < 60; ++i) {
    world.Frame(1 / 60.0f);
    plain.Frame(1 / 60.0f);
  }
  EXPECT_TRUE(checkedBlend);
  world.MakeCurrent();
  // The tolerance is 0: a blended pose that found its way back into the simulation would show up
  // as a difference, however small.
  ExpectVec(ball->Position(), reference->Position(), 0, "same physics with and without blending");

  // A jump made by frame code is shown as it is, not blended.
  hook->late = nullptr;
  hook->update = [&] { ball->transform()->SetPosition({5, 50, 5}); };
  Vector3 shown;
  // The jump is made in Update, so a second hook reads the pose in LateUpdate of the same frame,
  // when blending would already have been visible.
  auto* watcher = ball->gameObject()->AddComponent<Hook>();
  watcher->late = [&] { shown = ball->transform()->Position(); };
  world.Frame(1 / 60.0f);
  ExpectVec(shown, {5, 50, 5}, 0, "teleport shown at once");
  ExpectVec(ball->Position(), {5, 50, 5}, 0, "body teleported");
}

}  // namespace
