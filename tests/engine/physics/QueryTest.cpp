// Ray, sphere and capsule casts and overlap tests against boxes (axis-aligned and rotated),
// spheres and capsules, with the exact distances, points and normals of the geometry.

#include "PhysicsTestSupport.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <string>
#include <vector>

using namespace spire;
using spire::testing::ExpectVec;

namespace {

constexpr float kExact = 1e-4f;  // a tenth of a millimetre
// sqrt(1/2), the x and z size of a unit normal on a face turned 45° about y.
constexpr float kR2 = 0.70710678f;
const Vector3 kForward{0, 0, 1};

// A: box at (0, 0, 5), 2 × 2 × 2.  B: the same box at (10, 0, 5) turned 45° about y.
// S: sphere at (20, 0, 5), radius 1.  C: upright capsule at (30, 0, 5), radius 0.5, height 3.
class QueryScene : public spire::testing::PhysicsTest {
 protected:
  // The shapes stand 10 apart in x, so a cast along z at one of them meets no other, and the tests
  // can expect at most one hit there. The creation order matters too: later tests take A and B as
  // root objects 0 and 1 and expect overlaps to list A before B.
  QueryScene() {
    Box("A", {0, 0, 5}, {2, 2, 2});
    Box("B", {10, 0, 5}, {2, 2, 2}, Quaternion::Euler(0, 45, 0));
    Sphere("S", {20, 0, 5}, 1);
    Capsule("C", {30, 0, 5}, 0.5f, 3);
  }
};

// With a null collider the other fields are not looked at, so a miss is written as {nullptr}.
struct Expected {
  const char* collider;  // null: no hit
  float distance = 0;
  Vector3 point;
  Vector3 normal;
};

// Checks one cast result against its table row. An ASSERT here only leaves this function, so the
// calling loop still goes on to its next case.
void ExpectHit(bool hit, const RaycastHit& h, const Expected& e, const std::string& name) {
  if (!e.collider) {
    EXPECT_FALSE(hit) << name << " hit " << (h.collider ? h.collider->Name() : "?") << " at " << h.distance;
    return;
  }
  // These two must be ASSERTs: the lines below dereference h.collider, which a failed cast may
  // leave empty.
  ASSERT_TRUE(hit) << name;
  ASSERT_TRUE(h.collider) << name;
  EXPECT_EQ(h.collider->Name(), e.collider) << name;
  // The hit names the transform of the collider's own object, even where a body sits on a parent.
  EXPECT_EQ(h.transform.Get(), h.collider->transform()) << name;
  EXPECT_NEAR(h.distance, e.distance, kExact) << name;
  ExpectVec(h.point, e.point, kExact, name.c_str());
  ExpectVec(h.normal, e.normal, kExact, name.c_str());
}

struct RayCase {
  const char* name;
  Vector3 origin;
  Vector3 direction;
  float maxDistance;
  Expected expected;
};

// Besides the geometry, the table fixes the rules at the limits. A ray starting inside a shape
// does not hit it, one starting on a face hits at 0 only when it goes in, and the maximum distance
// is inclusive (4 hits, 3.999 does not). Distances are in world units whatever the length of the
// direction: (0, 0, 2) still gives 4. A zero direction or a negative length finds nothing.
TEST_F(QueryScene, RaycastHitsTheExactSurface) {
  const float inf = Physics::kInfinity;
  // Turned box: its near corner is at z 5 − 1.4142136, and the face recedes one for one with x, so
  // at x 10.5 the ray meets it at 3.5857864 + 0.5 = 4.0857864. Sphere off centre: 0.6 to the side
  // leaves a depth of sqrt(1 − 0.6²) = 0.8, so the hit is at 5 − 0.8 = 4.2. Capsule cap: the cap's
  // centre is at y 3/2 − 0.5 = 1, so y 1.3 is 0.3 above it and the depth is sqrt(0.5² − 0.3²) =
  // 0.4, giving 4.6.
  const RayCase cases[] = {
      {"box face", {0, 0, 0}, kForward, inf, {"A", 4, {0, 0, 4}, {0, 0, -1}}},
      {"box face off centre", {0.5f, 0.5f, 0}, kForward, inf, {"A", 4, {0.5f, 0.5f, 4}, {0, 0, -1}}},
      {"along a box edge", {1, 0, 0}, kForward, inf, {"A", 4, {1, 0, 4}, {0, 0, -1}}},
      {"at a box corner", {1, 1, 0}, kForward, inf, {"A", 4, {1, 1, 4}, {0, 0, -1}}},
      {"starting 5 mm in front", {0, 0, 3.995f}, kForward, inf, {"A", 0.005f, {0, 0, 4}, {0, 0, -1}}},
      {"starting on the face, going in", {0, 0, 4}, kForward, inf, {"A", 0, {0, 0, 4}, {0, 0, -1}}},
      {"starting on the face, going out", {0, 0, 4}, {0, 0, -1}, inf, {nullptr}},
      {"starting inside the box", {0, 0, 5}, kForward, inf, {nullptr}},
      {"from below", {0, -5, 5}, {0, 1, 0}, inf, {"A", 4, {0, -1, 5}, {0, -1, 0}}},
      {"passing 1 mm beside the edge", {1.001f, 0, 0}, kForward, inf, {nullptr}},
      {"one step too short", {0, 0, 0}, kForward, 3.999f, {nullptr}},
      {"exactly long enough", {0, 0, 0}, kForward, 4, {"A", 4, {0, 0, 4}, {0, 0, -1}}},
      {"long direction vector", {0, 0, 0}, {0, 0, 2}, inf, {"A", 4, {0, 0, 4}, {0, 0, -1}}},
      {"turned box face",
       {10.5f, 0, 0},
       kForward,
       inf,
       {"B", 4.0857864f, {10.5f, 0, 4.0857864f}, {kR2, 0, -kR2}}},
      {"turned box, far side",
       {9.5f, 0, 10},
       {0, 0, -1},
       inf,
       {"B", 4.0857864f, {9.5f, 0, 5.9142136f}, {-kR2, 0, kR2}}},
      {"sphere centre", {20, 0, 0}, kForward, inf, {"S", 4, {20, 0, 4}, {0, 0, -1}}},
      {"sphere off centre", {20.6f, 0, 0}, kForward, inf, {"S", 4.2f, {20.6f, 0, 4.2f}, {0.6f, 0, -0.8f}}},
      {"starting inside the sphere", {20, 0, 5}, kForward, inf, {nullptr}},
      {"capsule side", {30, 0, 0}, kForward, inf, {"C", 4.5f, {30, 0, 4.5f}, {0, 0, -1}}},
      {"capsule cap", {30, 1.3f, 0}, kForward, inf, {"C", 4.6f, {30, 1.3f, 4.6f}, {0, 0.6f, -0.8f}}},
      {"capsule from above", {30, 5, 5}, {0, -1, 0}, inf, {"C", 3.5f, {30, 1.5f, 5}, {0, 1, 0}}},
      {"starting inside the capsule", {30, 0, 5}, {1, 0, 0}, inf, {nullptr}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, {nullptr}},
      {"negative length", {0, 0, 0}, kForward, -1, {nullptr}},
  };
  for (const RayCase& c : cases) {
    RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
    ExpectHit(found, hit, c.expected, c.name);
    // The form without a RaycastHit and the one collecting all hits must agree with the first on
    // whether there is a hit.
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance), found) << c.name;
    auto all = Physics::RaycastAll(c.origin, c.direction, c.maxDistance);
    EXPECT_EQ(all.size(), found ? 1u : 0u) << c.name;
  }
}

struct SweepCase {
  const char* name;
  Vector3 point1, point2;  // equal for spheres
  float radius;
  Vector3 direction;
  Expected expected;
};

// Runs each case through the single cast and the collecting cast, and expects the nearest hit to
// come first in the list. In sphere mode point2 is not used.
void RunSweeps(const SweepCase* cases, std::size_t count, bool capsule) {
  for (std::size_t i = 0; i < count; ++i) {
    const SweepCase& c = cases[i];
    RaycastHit hit;
    bool found = capsule ? Physics::CapsuleCast(c.point1, c.point2, c.radius, c.direction, hit)
                         : Physics::SphereCast(c.point1, c.radius, c.direction, hit);
    ExpectHit(found, hit, c.expected, c.name);
    auto all = capsule ? Physics::CapsuleCastAll(c.point1, c.point2, c.radius, c.direction)
                       : Physics::SphereCastAll(c.point1, c.radius, c.direction);
    // Stops the remaining cases on a mismatch, which also keeps all.front() below from reading an
    // empty list.
    ASSERT_EQ(all.empty(), !found) << c.name;
    if (found) {
      ExpectHit(true, all.front(), c.expected, std::string(c.name) + " (all)");
    }
  }
}

// A shape that starts overlapping reports distance 0, a zero point and the reversed cast direction
// as normal, since there is no single contact point. Merely touching is different: moving in gives
// a real point and normal at distance 0, while moving away or sliding along gives no hit.
TEST_F(QueryScene, SphereCastStopsAtTheExactContact) {
  const Vector3 f = kForward;
  // Box edge: the centre passes 0.3 beside the edge at x 1, so contact comes sqrt(0.5² − 0.3²) =
  // 0.4 before z 4, at 3.6. Box corner: 0.3 off in both x and y leaves sqrt(0.25 − 0.18) =
  // 0.2645751, giving 3.7354249. Turned box: the ray distance 4.0857864 shrinks by 0.5 · sqrt(2) =
  // 0.7071068, because the radius is measured along the slanted normal.
  SweepCase cases[] = {
      {"box face", {0, 0, 0}, {}, 0.5f, f, {"A", 3.5f, {0, 0, 4}, {0, 0, -1}}},
      // Bullet's rounded box edges would stop these early.
      {"box edge", {1.3f, 0, 0}, {}, 0.5f, f, {"A", 3.6f, {1, 0, 4}, {0.6f, 0, -0.8f}}},
      {"box corner", {1.3f, 1.3f, 0}, {}, 0.5f, f, {"A", 3.7354249f, {1, 1, 4}, {0.6f, 0.6f, -0.5291503f}}},
      {"turned box face",
       {10.5f, 0, 0},
       {},
       0.5f,
       f,
       {"B", 3.3786797f, {10.1464466f, 0, 3.7322330f}, {kR2, 0, -kR2}}},
      {"sphere", {20, 0, 0}, {}, 0.5f, f, {"S", 3.5f, {20, 0, 4}, {0, 0, -1}}},
      {"capsule", {30, 0, 0}, {}, 0.5f, f, {"C", 4, {30, 0, 4.5f}, {0, 0, -1}}},
      {"touching, moving in", {0, 0, 3.5f}, {}, 0.5f, f, {"A", 0, {0, 0, 4}, {0, 0, -1}}},
      {"touching, moving away", {0, 0, 3.5f}, {}, 0.5f, {0, 0, -1}, {nullptr}},
      {"touching, sliding along", {0, 0, 3.5f}, {}, 0.5f, {-1, 0, 0}, {nullptr}},
      {"starts overlapping", {0, 0, 3.8f}, {}, 0.5f, f, {"A", 0, {0, 0, 0}, {0, 0, -1}}},
      {"starts overlapping, moving away", {0, 0, 3.8f}, {}, 0.5f, {0, 0, -1}, {"A", 0, {0, 0, 0}, {0, 0, 1}}},
      {"starts inside, sideways", {0, 0, 5}, {}, 0.5f, {1, 0, 0}, {"A", 0, {0, 0, 0}, {-1, 0, 0}}},
      {"starts inside the sphere", {20, 0, 5}, {}, 0.2f, {0, 1, 0}, {"S", 0, {0, 0, 0}, {0, -1, 0}}},
  };
  // The table leaves point2 at its default; the capsule run below needs both ends in the same
  // place.
  for (SweepCase& c : cases) c.point2 = c.point1;
  RunSweeps(cases, std::size(cases), false);
  RunSweeps(cases, std::size(cases), true);  // a capsule with both ends together is that sphere
}

TEST_F(QueryScene, CapsuleCastStopsAtTheExactContact) {
  const Vector3 f = kForward;
  // Above the top: the lower centre is 0.2 over the edge at y 1, so contact is sqrt(0.3² − 0.2²) =
  // 0.2236068 before z 4, with a normal y of 0.2 / 0.3. Across the cap: the centres are 0.5 apart
  // in y and the radii add up to 0.8, so the distance is 5 − sqrt(0.8² − 0.5²) = 4.3755002.
  // Passing over: 1.4 apart in y is more than 0.8, so they never meet.
  const SweepCase cases[] = {
      // The touching stretch of a capsule lying against a face reports its middle.
      {"upright against a face", {0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f, f, {"A", 3.5f, {0, 0, 4}, {0, 0, -1}}},
      {"reaching over the top edge",
       {0, 0.8f, 0},
       {0, 1.8f, 0},
       0.3f,
       f,
       {"A", 3.7f, {0, 0.9f, 4}, {0, 0, -1}}},
      {"above the top, on the edge",
       {0, 1.2f, 0},
       {0, 2, 0},
       0.3f,
       f,
       {"A", 3.7763932f, {0, 1, 4}, {0, 0.6666667f, -0.7453560f}}},
      {"turned box",
       {10.5f, -0.5f, 0},
       {10.5f, 0.5f, 0},
       0.5f,
       f,
       {"B", 3.3786797f, {10.1464466f, 0, 3.7322330f}, {kR2, 0, -kR2}}},
      {"lying, against a sphere", {19, 0, 0}, {21, 0, 0}, 0.5f, f, {"S", 3.5f, {20, 0, 4}, {0, 0, -1}}},
      {"parallel to a capsule", {30, -0.5f, 0}, {30, 0.5f, 0}, 0.5f, f, {"C", 4, {30, 0, 4.5f}, {0, 0, -1}}},
      {"across a capsule's cap",
       {29, 1.5f, 0},
       {31, 1.5f, 0},
       0.3f,
       f,
       {"C", 4.3755002f, {30, 1.3125f, 4.6096876f}, {0, 0.625f, -0.7806248f}}},
      {"passing over a capsule", {29, 2.4f, 0}, {31, 2.4f, 0}, 0.3f, f, {nullptr}},
      {"starts inside", {0, -0.5f, 4.8f}, {0, 0.5f, 4.8f}, 0.3f, f, {"A", 0, {0, 0, 0}, {0, 0, -1}}},
  };
  RunSweeps(cases, std::size(cases), true);
}

TEST_F(QueryScene, ThinHoldEdgesAreExact) {
  // A hold-sized box (0.6 wide, 0.15 thick, 0.2 deep): Bullet's margin would be a large share of
  // it. A capsule coming at its top front edge from below-front, and a ray grazing its top.
  Box("Hold", {0, 10, 0.1f}, {0.6f, 0.15f, 0.2f});
  RaycastHit hit;
  // The hold's front face lies at z 0.1 − 0.2 / 2 = 0, so the casts from z −1 have exactly 1 to go
  // before that plane.
  ASSERT_TRUE(Physics::CapsuleCast({0, 10.125f, -1}, {0, 10.6f, -1}, 0.1f, kForward, hit));
  EXPECT_EQ(hit.collider->Name(), "Hold");
  // Lowest sphere centre 0.05 above the top face (y 10.075): it meets the top front edge when
  // the horizontal gap is sqrt(0.1² − 0.05²).
  EXPECT_NEAR(hit.distance, 1.0f - std::sqrt(0.0075f), kExact);
  ExpectVec(hit.point, {0, 10.075f, 0}, kExact, "edge point");
  ExpectVec(hit.normal, {0, 0.5f, -0.8660254f}, kExact, "edge normal");
  // The ray runs in the plane of the top face itself, and that still counts as a hit on the front
  // edge.
  ASSERT_TRUE(Physics::Raycast({0, 10.075f, -1}, kForward, hit));
  EXPECT_NEAR(hit.distance, 1.0f, kExact);
  ASSERT_TRUE(Physics::SphereCast({0.35f, 10, -1}, 0.1f, kForward, hit));
  // Sphere centre 0.05 beside the side face x = 0.3: touches the front vertical edge.
  EXPECT_NEAR(hit.distance, 1.0f - std::sqrt(0.01f - 0.0025f), kExact);
}

// These shapes lie at negative z, behind the row built by the fixture, so casts towards −z meet
// only them.
TEST_F(QueryScene, AllHitsAscendingWithOneHitPerCollider) {
  Box("Near", {0, 0, -5}, {1, 1, 1});
  Box("Trigger", {0, 0, -8}, {1, 1, 1}, Quaternion::Identity(), 0, true);
  Sphere("Ball", {0, 0, -11}, 1);
  Capsule("Lying", {0, 0, -15}, 0.5f, 3)->SetDirection(2);  // along z: the ray runs through it
  auto names = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.collider->Name());
    return out;
  };
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, -1});
  EXPECT_EQ(names(hits), (std::vector<std::string>{"Near", "Trigger", "Ball", "Lying"}));
  // Near faces along the ray: 5 − 0.5, 8 − 0.5, 11 − 1, and 15 − 3 / 2 for the capsule's end. The
  // trigger counts under the default rule.
  std::vector<float> expected{4.5f, 7.5f, 10, 13.5f};
  ASSERT_EQ(hits.size(), expected.size());
  for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].distance, expected[i], kExact) << i;

  auto spheres = Physics::SphereCastAll({0, 0, -4.8f}, 0.4f, {0, 0, -1}, 20, Physics::kAllLayers,
                                        QueryTriggerInteraction::Ignore);
  // Starting inside "Near" gives it first at distance 0; the trigger is left out.
  EXPECT_EQ(names(spheres), (std::vector<std::string>{"Near", "Ball", "Lying"}));
  EXPECT_EQ(spheres[0].distance, 0);
  ExpectVec(spheres[0].point, {0, 0, 0}, 0, "start inside point");
  // From the start at 4.8 to the ball's centre at 11, less both radii: 1 + 0.4 = 1.4.
  EXPECT_NEAR(spheres[1].distance, 11 - 4.8f - 1.4f, kExact);

  // Storage reuse form, and a zero-length cast that only finds what it starts in.
  std::vector<RaycastHit> reused(7);
  // The seven old entries must be replaced, not added to, and the return value is the new count.
  EXPECT_EQ(Physics::CapsuleCastAll({0, -0.2f, -4.8f}, {0, 0.2f, -4.8f}, 0.1f, {0, 0, -1}, reused, 0), 1);
  EXPECT_EQ(reused.size(), 1u);
}

// The body's object has no collider of its own; both shapes are on children. Each child gives its
// own hit with its own transform, while rigidbody() leads back to the shared parent.
TEST_F(QueryScene, CollidersOfOneBodyAreHitOneByOne) {
  GameObject* body = Object("Body", {0, 0, -10});
  body->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* front = world.CreateGameObject("Front", body->transform());
  front->transform()->SetLocalPosition({0, 0, 2});
  front->AddComponent<BoxCollider>();
  GameObject* back = world.CreateGameObject("Back", body->transform());
  back->transform()->SetLocalPosition({0, 0, -2});
  back->AddComponent<SphereCollider>();
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, -1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->Name(), "Front");
  // Front's centre is at z −10 + 2 = −8 and its face half a unit nearer; Back's is at −12, with
  // radius 0.5.
  EXPECT_NEAR(hits[0].distance, 7.5f, kExact);
  EXPECT_EQ(hits[1].collider->Name(), "Back");
  EXPECT_NEAR(hits[1].distance, 11.5f, kExact);
  EXPECT_EQ(hits[1].rigidbody(), body->GetComponent<Rigidbody>());
  EXPECT_EQ(hits[1].transform.Get(), back->transform());
}

// With a tie in distance the collider created first wins, in the full list as well as in the
// single cast.
TEST_F(QueryScene, EqualDistancesKeepCreationOrder) {
  Box("Twin1", {0, 0, -5}, {1, 1, 1});
  Box("Twin2", {0, 0, -5}, {1, 1, 1});
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, -1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->Name(), "Twin1");
  EXPECT_EQ(hits[1].collider->Name(), "Twin2");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.collider->Name(), "Twin1");
}

// ---- masks and trigger rules

class FilterScene : public spire::testing::PhysicsTest {
 protected:
  // The boxes stand in one line along z in creation order. Casts sort by distance and overlaps by
  // creation, so here both give the same sequence and one expected list serves for all queries.
  FilterScene() {
    Box("Plain", {0, 0, 5}, {2, 2, 2}, Quaternion::Identity(), 0);
    Box("Wall", {0, 0, 10}, {2, 2, 2}, Quaternion::Identity(), Layer::kWall);
    Box("Zone", {0, 0, 15}, {2, 2, 2}, Quaternion::Identity(), 0, true);
    Box("Ignored", {0, 0, 20}, {2, 2, 2}, Quaternion::Identity(), Layer::kIgnoreRaycast);
  }
};

TEST_F(FilterScene, LayerMaskAndTriggerRuleSelectTheColliders) {
  using Q = QueryTriggerInteraction;
  struct Case {
    const char* name;
    std::uint32_t mask;
    Q rule;
    // Only matters with UseGlobal; Ignore and Collide override it, as the Collide case with the
    // global setting off shows.
    bool globalHitsTriggers;
    std::vector<std::string> expected;
  };
  const std::uint32_t wall = 1u << Layer::kWall;
  // A mask has one bit per layer, so 1u selects layer 0 alone: "Plain" and the trigger "Zone".
  // Both the mask and the trigger rule must let a collider through, so an empty mask finds nothing
  // even with Collide.
  const Case cases[] = {
      {"default layers, global on",
       Physics::kDefaultRaycastLayers,
       Q::UseGlobal,
       true,
       {"Plain", "Wall", "Zone"}},
      {"default layers, global off", Physics::kDefaultRaycastLayers, Q::UseGlobal, false, {"Plain", "Wall"}},
      {"all layers", Physics::kAllLayers, Q::UseGlobal, true, {"Plain", "Wall", "Zone", "Ignored"}},
      {"wall only", wall, Q::UseGlobal, true, {"Wall"}},
      {"ignore triggers", Physics::kAllLayers, Q::Ignore, true, {"Plain", "Wall", "Ignored"}},
      {"collide with triggers though global is off", 1u, Q::Collide, false, {"Plain", "Zone"}},
      {"empty mask", 0u, Q::Collide, true, {}},
  };
  for (const Case& c : cases) {
    // The setting is global and would carry over from the previous case, so each one sets it; the
    // fixture's destructor restores it.
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
    std::vector<std::string> rays, spheres, overlaps;
    for (const auto& h : Physics::RaycastAll({0, 0, 0}, kForward, Physics::kInfinity, c.mask, c.rule))
      rays.push_back(h.collider->Name());
    for (const auto& h :
         Physics::SphereCastAll({0, 0, 0}, 0.5f, kForward, Physics::kInfinity, c.mask, c.rule))
      spheres.push_back(h.collider->Name());
    // The capsule runs through the centres of all four boxes, so only the filter decides what is
    // found.
    for (Collider* col : Physics::OverlapCapsule({0, 0, 5}, {0, 0, 20}, 0.5f, c.mask, c.rule))
      overlaps.push_back(col->Name());
    EXPECT_EQ(rays, c.expected) << c.name;
    EXPECT_EQ(spheres, c.expected) << c.name;
    EXPECT_EQ(overlaps, c.expected) << c.name;
    RaycastHit hit;
    bool any = Physics::Raycast({0, 0, 0}, kForward, hit, Physics::kInfinity, c.mask, c.rule);
    ASSERT_EQ(any, !c.expected.empty()) << c.name;
    if (any) {
      EXPECT_EQ(hit.collider->Name(), c.expected.front()) << c.name;
    }
    EXPECT_EQ(Physics::CheckCapsule({0, 0, 5}, {0, 0, 20}, 0.5f, c.mask, c.rule), any) << c.name;
  }
}

// ---- overlaps

TEST_F(QueryScene, OverlapTestsCountTouchingAndNothingCloser) {
  // p2 is read for capsules only.
  struct Case {
    const char* name;
    bool capsule;
    Vector3 p1, p2;
    float radius;
    bool expected;
  };
  // Touching counts as overlapping. The turned box's corner is at z 5 − 1.4142136 = 3.5857864,
  // 0.3857864 from the capsule's axis at 3.2, so radius 0.38 falls short and 0.39 reaches. For the
  // capsule pair, the upright one's cap centre is at y 1 and the radii add up to 1: an axis at
  // 2.01 misses, one at 1.99 overlaps.
  const Case cases[] = {
      {"sphere touching a face", false, {0, 0, 3.5f}, {}, 0.5f, true},
      {"sphere 1 mm off a face", false, {0, 0, 3.499f}, {}, 0.5f, false},
      // Values exact in binary, so that "touching" is exact: 0.375² + 0.5² = 0.625².
      {"sphere touching an edge", false, {1.375f, 0, 3.5f}, {}, 0.625f, true},
      {"sphere beside an edge", false, {1.385f, 0, 3.5f}, {}, 0.625f, false},
      {"sphere inside a box", false, {0, 0, 5}, {}, 0.01f, true},
      {"capsule short of a turned corner", true, {10, -0.5f, 3.2f}, {10, 0.5f, 3.2f}, 0.38f, false},
      {"capsule reaching a turned corner", true, {10, -0.5f, 3.2f}, {10, 0.5f, 3.2f}, 0.39f, true},
      {"capsule touching a sphere", true, {19, 0, 3.75f}, {21, 0, 3.75f}, 0.25f, true},
      {"capsule short of a sphere", true, {19, 0, 3.74f}, {21, 0, 3.74f}, 0.25f, false},
      {"capsule over a capsule", true, {29, 2.01f, 5}, {31, 2.01f, 5}, 0.5f, false},
      {"capsule on a capsule", true, {29, 1.99f, 5}, {31, 1.99f, 5}, 0.5f, true},
  };
  for (const Case& c : cases) {
    bool check =
        c.capsule ? Physics::CheckCapsule(c.p1, c.p2, c.radius) : Physics::CheckSphere(c.p1, c.radius);
    auto found =
        c.capsule ? Physics::OverlapCapsule(c.p1, c.p2, c.radius) : Physics::OverlapSphere(c.p1, c.radius);
    EXPECT_EQ(check, c.expected) << c.name;
    EXPECT_EQ(found.size(), c.expected ? 1u : 0u) << c.name;
  }
  // Several at once come in creation order.
  auto found = Physics::OverlapSphere({5, 0, 5}, 4.5f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->Name(), "A");
  EXPECT_EQ(found[1]->Name(), "B");
  // The sizes are half extents: 3.2 + 0.5 = 3.7 gets past B's corner at 3.586. Turned 45°, a half
  // extent of 0.2 reaches only 3 + 0.283 = 3.283, while 0.45 reaches 3 + 0.636 = 3.636.
  EXPECT_TRUE(Physics::CheckBox({10, 0, 3.2f}, {0.5f, 0.5f, 0.5f}, Quaternion::Identity()));
  EXPECT_FALSE(Physics::CheckBox({10, 0, 3.0f}, {0.2f, 0.2f, 0.2f}, Quaternion::Euler(0, 45, 0)));
  EXPECT_EQ(Physics::OverlapBox({10, 0, 3.0f}, {0.45f, 0.45f, 0.45f}, Quaternion::Euler(0, 45, 0)).size(),
            1u);
}

TEST_F(QueryScene, ColliderHelpersUseTheExactShape) {
  // Relies on the fixture creating A first and B second.
  auto* a = world.RootObjects()[0]->GetComponent<BoxCollider>();
  ExpectVec(a->ClosestPoint({3, 0.5f, 5}), {1, 0.5f, 5}, kExact, "closest on face");
  // A point inside the shape is its own closest point; it is not pushed out to the surface.
  ExpectVec(a->ClosestPoint({0, 0, 5}), {0, 0, 5}, kExact, "inside");
  Bounds b = world.RootObjects()[1]->GetComponent<BoxCollider>()->GetBounds();
  ExpectVec(b.center, {10, 0, 5}, kExact, "turned box bounds centre");
  // Bounds are axis-aligned, so a half size of 1 turned 45° grows to sqrt(2) in x and z, while y
  // keeps 1.
  ExpectVec(b.extents, {1.4142136f, 1, 1.4142136f}, kExact, "turned box bounds");
  RaycastHit hit;
  // Tests this one collider; its face is 4 away, so a length of 10 reaches it and 3 does not.
  EXPECT_TRUE(a->Raycast({0, 0, 0}, kForward, hit, 10));
  EXPECT_NEAR(hit.distance, 4, kExact);
  EXPECT_FALSE(a->Raycast({0, 0, 0}, kForward, hit, 3));
}

// A plain TEST, because the fixture would add a PhysicsWorld. The box sits where each of these
// queries looks, so the empty results come from the missing subsystem: queries then report nothing
// instead of failing.
TEST(PhysicsWithoutSubsystem, QueriesFindNothing) {
  World world;
  GameObject* o = world.CreateGameObject("Box");
  o->AddComponent<BoxCollider>();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 1));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
}

}  // namespace
