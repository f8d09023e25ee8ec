// Colliders follow their transforms (directly, through parents, with scale), join and leave the
// physics world with their enabled state, take their fields from templates, and move between
// bodies when bodies come and go.

#include "PhysicsTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLoader.h"

#include <nlohmann/json.hpp>

using namespace spire;
using spire::testing::ExpectVec;

namespace {

constexpr float kExact = 1e-4f;

class SyncTest : public spire::testing::PhysicsTest {
 protected:
  // Distance of the first hit of a ray from `origin` along `direction`, or −1.
  static float RayDistance(Vector3 origin, Vector3 direction) {
    RaycastHit hit;
    return Physics::Raycast(origin, direction, hit) ? hit.distance : -1;
  }
};

TEST_F(SyncTest, QueriesSeeTransformChangesAtOnce) {
  BoxCollider* box = Box("Box", {0, 0, 5}, {2, 2, 2});
  EXPECT_NEAR(RayDistance({0, 0, 0}, {0, 0, 1}), 4, kExact);
  box->transform()->SetPosition({0, 0, 9});  // no step in between
  EXPECT_NEAR(RayDistance({0, 0, 0}, {0, 0, 1}), 8, kExact);
  box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  EXPECT_NEAR(RayDistance({0, 0, 0}, {0, 0, 1}), 9 - 1.4142136f, kExact);  // the turned box's corner
  box->transform()->SetLocalScale({1, 1, 3});
  box->transform()->SetRotation(Quaternion::Identity());
  EXPECT_NEAR(RayDistance({0, 0, 0}, {0, 0, 1}), 6, kExact);
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 5.5f}, 0.4f));
}

TEST_F(SyncTest, ChildCollidersFollowTheirParents) {
  GameObject* pivot = Object("Pivot", {0, 0, 0});
  GameObject* arm = world.CreateGameObject("Arm", pivot->transform());
  arm->transform()->SetLocalPosition({0, 0, 5});
  auto* box = arm->AddComponent<BoxCollider>();
  box->SetCenter({0, 1, 0});  // the shape sits above the arm's origin
  EXPECT_NEAR(RayDistance({0, 1, -5}, {0, 0, 1}), 9.5f, kExact);

  pivot->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // the arm swings to +x
  EXPECT_NEAR(RayDistance({0, 1, 0}, {1, 0, 0}), 4.5f, kExact);
  EXPECT_EQ(RayDistance({0, 1, -5}, {0, 0, 1}), -1);

  pivot->transform()->SetRotation(Quaternion::Euler(0, 0, 90));  // rolled: the centre offset turns too
  // Arm at (0, 0, 5); the centre (0, 1, 0) rolled 90° about z lands at (−1, 0, 5).
  ExpectVec(box->GetBounds().center, {-1, 0, 5}, kExact, "rolled centre");
  EXPECT_NEAR(RayDistance({-1, 0, 0}, {0, 0, 1}), 4.5f, kExact);

  pivot->transform()->SetRotation(Quaternion::Identity());
  pivot->transform()->SetLocalScale({2, 2, 2});  // scale through the parent
  // Arm at (0, 0, 10), centre (0, 2, 10), half size 0.5 → 1.
  EXPECT_NEAR(RayDistance({0, 2, 0}, {0, 0, 1}), 9, kExact);
  EXPECT_NEAR(arm->GetComponent<BoxCollider>()->GetBounds().extents.x, 1, kExact);
}

TEST_F(SyncTest, SphereAndCapsuleScaleByTheirAxes) {
  SphereCollider* sphere = Sphere("Ball", {0, 0, 10}, 0.5f);
  sphere->transform()->SetLocalScale({1, 3, 2});  // the largest axis sizes the radius
  EXPECT_NEAR(RayDistance({0, 0, 0}, {0, 0, 1}), 8.5f, kExact);
  CapsuleCollider* capsule = Capsule("Pole", {10, 0, 10}, 0.5f, 2);
  capsule->transform()->SetLocalScale({2, 3, 1});                 // height × 3, radius × max(2, 1)
  EXPECT_NEAR(RayDistance({10, 10, 10}, {0, -1, 0}), 7, kExact);  // top at 3
  EXPECT_NEAR(RayDistance({10, 0, 0}, {0, 0, 1}), 9, kExact);     // radius 1
  capsule->SetDirection(0);  // lying along x: height 2 × 2 = 4, radius 0.5 × max(3, 1)
  EXPECT_NEAR(RayDistance({20, 0, 10}, {-1, 0, 0}), 8, kExact);
  EXPECT_NEAR(RayDistance({10, 0, 0}, {0, 0, 1}), 8.5f, kExact);
}

TEST_F(SyncTest, ShapeSettersTakeEffectAtOnce) {
  BoxCollider* box = Box("Box", {0, 0, 5}, {2, 2, 2});
  box->SetSize({2, 2, 4});
  EXPECT_NEAR(RayDistance({0, 0, 0}, {0, 0, 1}), 3, kExact);
  box->SetCenter({0, 0, 1});
  EXPECT_NEAR(RayDistance({0, 0, 0}, {0, 0, 1}), 4, kExact);
  box->SetTrigger(true);
  EXPECT_NEAR(RayDistance({0, 0, 0}, {0, 0, 1}), 4, kExact);  // triggers are hit by default
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(RayDistance({0, 0, 0}, {0, 0, 1}), -1);
  Physics::SetQueriesHitTriggers(true);
  SphereCollider* ball = Sphere("Ball", {0, 0, -5}, 0.5f);
  ball->SetRadius(2);
  EXPECT_NEAR(RayDistance({0, 0, 0}, {0, 0, -1}), 3, kExact);
  CapsuleCollider* pole = Capsule("Pole", {0, 0, 20}, 0.5f, 2);
  pole->SetHeight(6);
  EXPECT_NEAR(RayDistance({0, 10, 20}, {0, -1, 0}), 7, kExact);
  pole->SetRadius(1);
  EXPECT_NEAR(RayDistance({0, 10, 20}, {0, -1, 0}), 7, kExact);  // height is end to end
  EXPECT_NEAR(RayDistance({0, 0, 10}, {0, 0, 1}), 9, kExact);
}

TEST_F(SyncTest, DisabledOrInactiveCollidersAreNotInTheWorld) {
  BoxCollider* box = Box("Box", {0, 0, 5}, {2, 2, 2});
  int count = physics->ColliderCount();
  box->SetEnabled(false);
  EXPECT_EQ(physics->ColliderCount(), count - 1);
  EXPECT_EQ(RayDistance({0, 0, 0}, {0, 0, 1}), -1);
  box->transform()->SetPosition({0, 0, 7});  // moved while out of the world
  box->SetEnabled(true);
  EXPECT_NEAR(RayDistance({0, 0, 0}, {0, 0, 1}), 6, kExact);
  box->gameObject()->SetActive(false);
  EXPECT_EQ(RayDistance({0, 0, 0}, {0, 0, 1}), -1);
  box->gameObject()->SetActive(true);
  EXPECT_NEAR(RayDistance({0, 0, 0}, {0, 0, 1}), 6, kExact);
  Destroy(box->gameObject());
  Steps(1);
  EXPECT_EQ(RayDistance({0, 0, 0}, {0, 0, 1}), -1);
  EXPECT_EQ(physics->ColliderCount(), count - 1);
}

TEST_F(SyncTest, TemplatesSetFieldsAndNeverJoinThePhysicsWorld) {
  const char* json = R"({
    "name": "Lift", "layer": 20,
    "components": [
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false, "mass": 3, "constraints": 112,
       "interpolation": 1},
      {"type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 1], "isTrigger": true}
    ],
    "children": [
      {"name": "Step", "position": [0, 0, 2],
       "components": [{"type": "CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.25, "height": 1,
                       "direction": 2},
                      {"type": "SphereCollider", "radius": 0.75}]}
    ]})";
  auto roots = BuildObjectTrees(World::Templates(), nlohmann::json::parse(json), "physics template");
  ASSERT_EQ(roots.size(), 1u);
  World::Templates().ActivateTree(roots[0]);
  EXPECT_EQ(physics->ColliderCount(), 0);
  EXPECT_EQ(physics->BodyCount(), 0);

  GameObject* lift = Instantiate(roots[0], {10, 0, 0}, Quaternion::Identity());
  ASSERT_TRUE(lift);
  EXPECT_EQ(physics->ColliderCount(), 3);
  EXPECT_EQ(physics->BodyCount(), 1);
  auto* body = lift->GetComponent<Rigidbody>();
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FALSE(body->UseGravity());
  EXPECT_EQ(body->Mass(), 3);
  EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(body->Interpolation(), RigidbodyInterpolation::Interpolate);
  auto* box = lift->GetComponent<BoxCollider>();
  EXPECT_TRUE(box->IsTrigger());
  ExpectVec(box->Center(), {0, 1, 0}, 0, "centre");
  ExpectVec(box->Size(), {1, 2, 1}, 0, "size");
  EXPECT_EQ(box->AttachedRigidbody(), body);
  GameObject* step = lift->transform()->Find("Step")->gameObject();
  auto* capsule = step->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->Direction(), 2);
  EXPECT_EQ(capsule->AttachedRigidbody(), body);
  EXPECT_EQ(body->SolidColliders().size(), 2u);
  EXPECT_EQ(body->AttachedColliders().size(), 3u);

  // Queries find the copy where it was placed: the trigger box spans y 0..2 at x 10.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 10, 1u << 20));
  EXPECT_EQ(hit.collider.Get(), box);
  EXPECT_NEAR(hit.distance, 3, kExact);
  // The sphere of "Step" (radius 0.75 at (10, 0, 2)); the child is on the default layer.
  ASSERT_TRUE(Physics::Raycast({10, 0, 10}, {0, 0, -1}, hit, 20, Physics::kAllLayers));
  EXPECT_EQ(hit.collider.Get(), step->GetComponent<SphereCollider>());
  EXPECT_NEAR(hit.distance, 7.25f, kExact);
}

TEST_F(SyncTest, BodiesAdoptAndReleaseColliders) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  BoxCollider* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  Steps(10);
  EXPECT_NEAR(crate->transform()->Position().y, 3, 0);  // static: stays
  auto* body = crate->gameObject()->AddComponent<Rigidbody>();
  EXPECT_EQ(crate->AttachedRigidbody(), body);
  Steps(60);
  EXPECT_NEAR(crate->transform()->Position().y, 0.5f, 0.01f);  // fell onto the floor

  // A collider put under the body moves with it; taken out again, it stays where it is.
  BoxCollider* lid = Box("Lid", {0, 0.5f, 3}, {1, 0.2f, 1});
  lid->transform()->SetParent(crate->transform(), true);
  EXPECT_TRUE(Physics::CheckSphere({0, 0.5f, 3}, 0.05f));  // re-attached at the same place
  EXPECT_EQ(lid->AttachedRigidbody(), body);
  EXPECT_EQ(body->SolidColliders().size(), 2u);
  crate->transform()->SetPosition({0, 0.5f, -4});
  EXPECT_TRUE(Physics::CheckSphere({0, 0.5f, -1}, 0.05f));  // the lid came along
  lid->transform()->SetParent(nullptr, true);
  EXPECT_EQ(lid->AttachedRigidbody(), nullptr);
  EXPECT_EQ(body->SolidColliders().size(), 1u);

  Destroy(body);
  Steps(1);
  EXPECT_EQ(crate->AttachedRigidbody(), nullptr);
  crate->transform()->SetPosition({0, 5, 0});
  Steps(30);
  EXPECT_NEAR(crate->transform()->Position().y, 5, 0);  // static again
  EXPECT_TRUE(Physics::CheckSphere({0, 5, 0}, 0.1f));
}

TEST_F(SyncTest, RebuildingTheBroadphaseKeepsResults) {
  // A burst of colliders (a tower being built), then a frame without new ones rebuilds the trees.
  for (int i = 0; i < 300; ++i)
    Box("Piece", {static_cast<float>(i % 10), static_cast<float>(i / 10), 0}, {0.9f, 0.9f, 0.9f});
  std::vector<RaycastHit> before, after;
  Physics::RaycastAll({4.2f, -5, 0.1f}, {0, 1, 0}, before);
  Steps(1);  // the frame that added them
  Steps(1);  // a quiet frame: rebuild
  Physics::RaycastAll({4.2f, -5, 0.1f}, {0, 1, 0}, after);
  ASSERT_EQ(before.size(), 30u);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].collider, before[i].collider);
    EXPECT_EQ(after[i].distance, before[i].distance);
  }
}

}  // namespace
