// The ledge search of the climbing base: which walls in front of the hero count as a ledge, and
// where he would hang. A bare climbing component with the constructor defaults (S = 2, E = 1.5,
// R = 0.3) in front of blocks built for each case.

#include "ScenarioHarness.h"

#include "character/ThirdPersonSystem.h"
#include "climbing/ThirdPersonAbstractClimbing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "run/GameManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace spire;
using spire::testing::ScenarioHarness;
using Tolmar::ThirdPersonSystem::ThirdPersonSystem;
using Tolmar::ThirdPersonSystem::ClimbingSystem::ThirdPersonAbstractClimbing;

// Opens the end height of the downward rays to the tests.
class Probe : public ThirdPersonAbstractClimbing {
 public:
  float EndHeight() const { return RayEndHeight(); }
};

struct Block {
  const char* name;
  Vector3 center, size;  // the block's box; its origin is at the centre of its front top edge
};

class SearchWorld {
 public:
  explicit SearchWorld(const std::vector<Block>& blocks) {
    World& world = h.world();
    nlohmann::json doc = nlohmann::json::array();
    for (const Block& b : blocks) {
      Vector3 origin{b.center.x, b.center.y + b.size.y / 2, b.center.z - b.size.z / 2};
      Vector3 offset = b.center - origin;
      doc.push_back({{"name", b.name},
                     {"layer", "Climbable"},
                     {"position", {origin.x, origin.y, origin.z}},
                     {"components",
                      {{{"type", "BoxCollider"},
                        {"center", {offset.x, offset.y, offset.z}},
                        {"size", {b.size.x, b.size.y, b.size.z}}}}}});
    }
    for (GameObject* root : BuildObjectTrees(world, doc, "ledge search test")) world.ActivateTree(root);
    GameObject* hero = world.CreateGameObject("Hero");
    body = hero->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    hero->AddComponent<ThirdPersonSystem>();
    climb = hero->AddComponent<Probe>();
    climb->m_ClimbableMask = LayerMask{1u << Layer::kClimbable};
    h.Step();
  }

  bool Search(Vector3 heroAt, RaycastHit& hit) {
    climb->transform()->SetPosition(heroAt);
    return climb->HasFoundLedge(hit, false);
  }

  ScenarioHarness h;
  Rigidbody* body = nullptr;
  ThirdPersonAbstractClimbing* climb = nullptr;
};

TEST(LedgeSearch, AcceptsTopsBetweenTheTwoHeightsAndWideEnoughGrips) {
  struct Case {
    const char* what;
    Block block;
    bool found;
  };
  // The hero stands at the origin facing +z; the blocks' front faces are 0.5 ahead.
  const Case cases[] = {
      {"top 1.8 up", {"A", {0, 1.3, 1.0}, {2, 1.0, 1.0}}, true},
      {"top 2.2 up: the rays start inside it", {"A", {0, 1.7, 1.0}, {2, 1.0, 1.0}}, false},
      {"top 1.2 up: below the end of the rays", {"A", {0, 0.7, 1.0}, {2, 1.0, 1.0}}, false},
      {"a grip 0.25 wide", {"A", {0, 1.6, 0.6}, {0.25, 0.2, 0.2}}, false},
      {"a grip 0.5 wide", {"A", {0, 1.6, 0.6}, {0.5, 0.2, 0.2}}, true},
      {"too far ahead", {"A", {0, 1.6, 1.9}, {2, 0.2, 0.2}}, false},
  };
  for (const Case& c : cases) {
    SearchWorld w({c.block});
    RaycastHit hit;
    EXPECT_EQ(w.Search({0, 0, 0}, hit), c.found) << c.what;
    if (c.found) {
      EXPECT_NEAR(w.climb->topHit.point.y, c.block.center.y + c.block.size.y / 2, 1e-3f) << c.what;
      EXPECT_NEAR(hit.normal.z, -1, 1e-3f) << c.what;
    }
  }
}

TEST(LedgeSearch, TheGripPointIsTheMiddleOfTheSpanTouched) {
  // A grip 0.5 wide whose centre lies 0.1 to the right of the hero: the probes find its span
  // inside ±0.45 around the hit and the hero takes hold of its middle.
  SearchWorld w({{"Grip", {0.1f, 1.6f, 0.6f}, {0.5f, 0.2f, 0.2f}}});
  RaycastHit hit;
  ASSERT_TRUE(w.Search({0, 0, 0}, hit));
  EXPECT_NEAR(hit.point.x, 0.1f, 0.05f);
}

TEST(LedgeSearch, TheLowerOfTwoHoldsWins) {
  SearchWorld w({{"High", {0, 1.9f, 0.6f}, {2, 0.1f, 0.2f}}, {"Low", {0, 1.65f, 0.6f}, {2, 0.1f, 0.2f}}});
  RaycastHit hit;
  ASSERT_TRUE(w.Search({0, 0, 0}, hit));
  EXPECT_EQ(hit.transform->gameObject()->Name(), "Low");
  EXPECT_NEAR(w.climb->topHit.point.y, 1.7f, 1e-3f);
}

TEST(LedgeSearch, AWallHitMustLieAboveTheFeet) {
  // The filter of one wall hit: at the hero's own height it is no ledge; a hair above it is,
  // when the rays find the block's top; a floor-like normal never is.
  SearchWorld w({{"A", {0, 0.9f, 1.0f}, {2, 1.8f, 1.0f}}});
  w.climb->transform()->SetPosition({0, 0, 0});
  RaycastHit probe;
  ASSERT_TRUE(w.Search({0, 0, 0}, probe));
  struct Case {
    float y;
    Vector3 normal;
    bool kept;
  };
  for (Case c :
       {Case{0, {0, 0, -1}, false}, Case{0.01f, {0, 0, -1}, true}, Case{0.5f, {0, 0.5f, -0.87f}, false}}) {
    RaycastHit hit = probe;
    hit.point = {0, c.y, 0.5f};
    hit.normal = c.normal;
    std::vector<RaycastHit> front, top;
    w.climb->AddHitsToList(hit, front, top);
    EXPECT_EQ(!top.empty(), c.kept) << c.y;
  }
}

TEST(LedgeSearch, FallingFastLowersTheEndOfTheRays) {
  SearchWorld w({});
  struct Case {
    bool bySpeed;
    float vy;
    float e;
  };
  for (Case c : {Case{false, -20, 1.5f}, Case{true, 0, 1.5f}, Case{true, 3, 1.5f}, Case{true, -5, 1.0f},
                 Case{true, -20, 0}}) {
    w.climb->m_UpdateCastByVerticalSpeed = c.bySpeed;
    w.body->SetVelocity({0, c.vy, 0});
    EXPECT_NEAR(static_cast<Probe*>(w.climb)->EndHeight(), c.e, 1e-4f) << c.bySpeed << " " << c.vy;
  }
}

TEST(LedgeSearch, TurnHoldsHangFromTheTouchedPoint) {
  struct Case {
    const char* name;
    float expectX;
  };
  for (Case c : {Case{"Grip", 0.0f}, Case{"Ledge5Turn", 0.3f}}) {
    SearchWorld w({{c.name, {0.0f, 1.6f, 0.6f}, {3.0f, 0.2f, 0.2f}}});
    RaycastHit hit;
    ASSERT_TRUE(w.Search({0.3f, 0, 0}, hit)) << c.name;
    w.climb->frontHit = hit;
    Vector3 p = w.climb->CalculatePositionOnLedge();
    EXPECT_NEAR(p.x, c.expectX, 0.06f) << c.name;
    EXPECT_NEAR(p.y, 1.7f - w.climb->m_VerticalDeltaFromLedge, 1e-3f) << c.name;
    EXPECT_NEAR(p.z, 0.5f - w.climb->m_ForwardDeltaFromLedge, 1e-3f) << c.name;
  }
}

TEST(LedgeSearch, TheLedgeReferenceIsOneNamedObjectTurnedIntoTheWall) {
  SearchWorld w({{"A", {0, 1.6f, 0.6f}, {2, 0.2f, 0.2f}}});
  RaycastHit hit;
  ASSERT_TRUE(w.Search({0, 0, 0}, hit));
  GameObject* reference = ThirdPersonAbstractClimbing::climbingLedgeReference.Get();
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->Name(), "Climbing Ledge Reference");
  EXPECT_NEAR(reference->transform()->Forward().z, 1, 1e-3f) << "turned into the wall";
}

}  // namespace
