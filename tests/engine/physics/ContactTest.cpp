// Trigger and collision contacts: who gets which callback, when, and when a collider goes away.

#include "PhysicsTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

#include <functional>
#include <string>
#include <vector>

using namespace spire;

namespace {

std::vector<std::string> gLog;

// Writes "<own object>: <event> <other object>" for every contact callback.
class ContactLog : public Component {
 public:
  std::function<void(Collider*)> onTriggerEnter;
  Collision lastEnter;

  void OnTriggerEnter(Collider* other) override {
    gLog.push_back(Name() + ": enter " + other->Name());
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(Collider* other) override { gLog.push_back(Name() + ": exit " + other->Name()); }
  void OnCollisionEnter(const Collision& c) override {
    gLog.push_back(Name() + ": hit " + c.gameObject->Name());
    lastEnter = c;
  }
  void OnCollisionExit(const Collision& c) override {
    gLog.push_back(Name() + ": left " + c.gameObject->Name());
  }
};

class Mover : public Component {
 public:
  Vector3 perStep;

 protected:
  void FixedUpdate() override { transform()->Translate(perStep, Space::World); }
};

using Lines = std::vector<std::string>;

Lines Take() { return std::exchange(gLog, {}); }

class ContactTest : public spire::testing::PhysicsTest {
 protected:
  ContactTest() {
    gLog.clear();
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, Quaternion::Identity(), Layer::kGround);
  }
  ~ContactTest() override { gLog.clear(); }

  BoxCollider* Zone(const char* name, Vector3 center, Vector3 size) {
    BoxCollider* zone = Box(name, center, size, Quaternion::Identity(), Layer::kTrigger, true);
    zone->gameObject()->AddComponent<ContactLog>();
    return zone;
  }
  Rigidbody* KinematicHero(Vector3 feet, Vector3 perStep) {
    Rigidbody* hero = Hero(feet);
    hero->SetKinematic(true);
    hero->gameObject()->AddComponent<ContactLog>();
    hero->gameObject()->AddComponent<Mover>()->perStep = perStep;
    return hero;
  }
  // Steps until something is logged (or `limit` steps), and returns the steps taken.
  int StepsUntilLogged(int limit) {
    for (int i = 1; i <= limit; ++i) {
      Steps(1);
      if (!gLog.empty()) return i;
    }
    return -1;
  }
};

TEST_F(ContactTest, KinematicBodyEntersAndLeavesAStaticTrigger) {
  Zone("Zone", {0, 1, 5}, {2, 2, 2});  // z 4..6
  Rigidbody* hero = KinematicHero({0, 0, 0}, {0, 0, 0.25f});
  // The capsule (radius 0.3) first overlaps when the feet pass z = 3.7: after step 15 (3.75).
  EXPECT_EQ(StepsUntilLogged(100), 15);
  EXPECT_EQ(Take(), (Lines{"Zone: enter Hero", "Hero: enter Zone"}));
  // It leaves once the feet pass z = 6.3: step 26 (6.5).
  EXPECT_EQ(StepsUntilLogged(100), 26 - 15);
  EXPECT_EQ(Take(), (Lines{"Zone: exit Hero", "Hero: exit Zone"}));
  EXPECT_NEAR(hero->transform()->Position().z, 6.5f, 1e-4f);
  Steps(20);
  EXPECT_TRUE(Take().empty());
}

TEST_F(ContactTest, MovingStaticTriggerReachesARestingBody) {
  Rigidbody* hero = Hero({0, 0, 0});
  hero->gameObject()->AddComponent<ContactLog>();
  Steps(5);
  EXPECT_EQ(Take(), (Lines{"Hero: hit Floor"}));  // a dynamic body standing on the floor
  // A water plane rising from below, moved by setting its transform each frame.
  BoxCollider* water = Zone("Water", {0, -3, 0}, {10, 2, 10});
  water->gameObject()->AddComponent<Mover>()->perStep = {0, 0.15f, 0};
  // The top (y −2 + 0.15·n) passes the feet at y 0 in step 14.
  EXPECT_EQ(StepsUntilLogged(100), 14);
  EXPECT_EQ(Take(), (Lines{"Hero: enter Water", "Water: enter Hero"}));
  Steps(10);
  EXPECT_TRUE(Take().empty());  // still inside: no repeats
}

TEST_F(ContactTest, SwitchedOffTriggerExitsAndDestroyedOneStopsReporting) {
  BoxCollider* zone = Zone("Zone", {0, 1, 0}, {4, 4, 4});
  Rigidbody* hero = KinematicHero({0, 0, 0}, {0, 0, 0});
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone: enter Hero", "Hero: enter Zone"}));

  zone->SetEnabled(false);
  EXPECT_TRUE(Take().empty());  // delivered after the next step
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone: exit Hero", "Hero: exit Zone"}));
  Steps(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(Physics::CheckSphere({0, 1, 0}, 0.1f, 1u << Layer::kTrigger));

  zone->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone: enter Hero", "Hero: enter Zone"}));

  // Deactivating the hero: its own components are off, the zone still hears the exit.
  hero->gameObject()->SetActive(false);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone: exit Hero"}));
  hero->gameObject()->SetActive(true);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone: enter Hero", "Hero: enter Zone"}));

  Destroy(zone->gameObject());
  Steps(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(ContactTest, TriggerThatDestroysItsColliderFiresOnce) {
  BoxCollider* start = Zone("Start", {0, 1, 3}, {2, 2, 1});
  Ref<BoxCollider> startRef = start;
  start->gameObject()->GetComponent<ContactLog>()->onTriggerEnter = [startRef](Collider*) {
    Destroy(startRef.Get());
  };
  Rigidbody* hero = KinematicHero({0, 0, 0}, {0, 0, 0.2f});
  Steps(40);
  EXPECT_EQ(Take(), (Lines{"Start: enter Hero", "Hero: enter Start"}));
  EXPECT_FALSE(startRef);
  // Walking back through the same place: the collider is gone.
  hero->GetComponent<Mover>()->perStep = {0, 0, -0.2f};
  Steps(40);
  EXPECT_TRUE(Take().empty());
}

TEST_F(ContactTest, FallingBodyReportsOneCollisionEnter) {
  GameObject* ball = Object("Ball", {0, 2, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* body = ball->AddComponent<Rigidbody>();
  auto* ballLog = ball->AddComponent<ContactLog>();
  auto* floorLog = world.RootObjects()[0]->AddComponent<ContactLog>();
  int steps = StepsUntilLogged(100);
  // Falling 1.5 m takes about 0.55 s.
  EXPECT_GE(steps, 26);
  EXPECT_LE(steps, 29);
  EXPECT_EQ(Take(), (Lines{"Floor: hit Ball", "Ball: hit Floor"}));
  const Collision& c = ballLog->lastEnter;
  EXPECT_EQ(c.collider->Name(), "Floor");
  EXPECT_FALSE(c.rigidbody);
  ASSERT_GE(c.ContactCount(), 1);
  spire::testing::ExpectVec(c.contacts[0].normal, {0, 1, 0}, 1e-3f, "normal towards the ball");
  EXPECT_NEAR(c.contacts[0].point.y, 0, 0.06f);  // within one step's fall of the surface
  EXPECT_GT(c.relativeVelocity.y, 4.0f);         // the floor comes up at the falling ball
  EXPECT_GT(c.impulse.y, 0);
  EXPECT_EQ(floorLog->lastEnter.rigidbody.Get(), body);
  spire::testing::ExpectVec(floorLog->lastEnter.contacts[0].normal, {0, -1, 0}, 1e-3f,
                            "normal towards the floor");
  Steps(50);
  EXPECT_TRUE(Take().empty());  // resting: no more enters

  ball->transform()->SetPosition({0, 5, 0});
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Floor: left Ball", "Ball: left Floor"}));

  // Resting again, then the floor is switched off under it: the contact ends with an exit.
  Steps(60);
  EXPECT_EQ(Take(), (Lines{"Floor: hit Ball", "Ball: hit Floor"}));
  world.RootObjects()[0]->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Floor: left Ball", "Ball: left Floor"}));
  Steps(20);
  EXPECT_LT(ball->transform()->Position().y, 0);  // nothing holds it up any more
}

TEST_F(ContactTest, ContactsNeedABodyAndDynamicBodiesForCollisions) {
  Zone("Zone", {0, 0.5f, 0}, {3, 3, 3});                                            // overlaps the floor
  Box("Crate", {5, 0.5f, 0}, {1, 1, 1})->gameObject()->AddComponent<ContactLog>();  // static
  Rigidbody* hero = KinematicHero({5, 0, -3}, {0, 0, 0.1f});                        // walks through the crate
  Steps(60);
  // Trigger against the static floor: nothing. Kinematic hero against the static crate and
  // floor: no collisions, and nothing stops it.
  EXPECT_TRUE(Take().empty());
  EXPECT_NEAR(hero->transform()->Position().z, 3, 1e-3f);
}

TEST_F(ContactTest, LayerMatrixSwitchesContactsOff) {
  Physics::IgnoreLayerCollision(Layer::kCharacter, Layer::kTrigger);
  Zone("Zone", {0, 1, 3}, {2, 2, 2});
  KinematicHero({0, 0, 0}, {0, 0, 0.2f});
  Steps(40);
  EXPECT_TRUE(Take().empty());

  Physics::IgnoreLayerCollision(Layer::kCharacter, Layer::kGround);
  Rigidbody* falling = Hero({10, 1, 0});
  Steps(50);
  EXPECT_LT(falling->transform()->Position().y, -1);  // through the floor
  Physics::IgnoreLayerCollision(Layer::kCharacter, Layer::kGround, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layer::kGround, Layer::kCharacter));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layer::kTrigger, Layer::kCharacter));
}

TEST_F(ContactTest, ChildTriggerReportsToItsObjectAndToTheBodysObject) {
  Rigidbody* hero = KinematicHero({0, 0, 0}, {0, 0, 0.1f});
  GameObject* sensor = world.CreateGameObject("Sensor", hero->transform());
  sensor->transform()->SetLocalPosition({0, 1, 0.5f});
  auto* trigger = sensor->AddComponent<SphereCollider>();
  trigger->SetRadius(0.2f);
  trigger->SetTrigger(true);
  sensor->AddComponent<ContactLog>();
  EXPECT_EQ(trigger->AttachedRigidbody(), hero);
  Box("Wall", {0, 1, 3}, {4, 2, 1});  // z 2.5..3.5, solid and static
  // The sensor's front (z + 0.7) reaches 2.5 at step 18 (1.8).
  EXPECT_EQ(StepsUntilLogged(100), 18);
  EXPECT_EQ(Take(), (Lines{"Sensor: enter Wall", "Hero: enter Wall"}));
}

}  // namespace
