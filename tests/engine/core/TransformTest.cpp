/*
 * Checks the transform tree: how local and world poses relate, how paths and sibling order behave,
 * and how changes are reported. Each test builds a small hierarchy in its own World, alters it
 * through Transform calls and reads the result back. The expected numbers follow from scale first,
 * then rotation, then translation, with yaw 90 turning +z into +x.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace spire;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, ParentingKeepsWorldPoseOrLocalPose) {
  World world;
  GameObject* parent = world.CreateGameObject("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* child = world.CreateGameObject("Child");
  child->transform()->SetPosition({0, 1, 0});

  // With true the world pose stays and the local one is recomputed. The offset from the parent is
  // (-10, 1, 0); undoing yaw 90 gives (0, 1, -10), and dividing by the scale of 2 gives (0, 0.5,
  // -5). The local scale becomes 1 / 2 for the same reason.
  child->transform()->SetParent(parent->transform(), true);
  ExpectNear(child->transform()->Position(), {0, 1, 0});
  ExpectNear(child->transform()->LossyScale(), {1, 1, 1});
  ExpectNear(child->transform()->LocalPosition(),
             {0, 0.5f, -5});  // (-10, 1, 0) seen from a yaw-90 parent, halved
  ExpectNear(child->transform()->LocalScale(), {0.5f, 0.5f, 0.5f});

  GameObject* other = world.CreateGameObject("Other");
  other->transform()->SetLocalPosition({0, 0, 1});
  // With false the local pose stays and the world pose changes: (0, 0, 1) is doubled, turned to
  // (2, 0, 0) and added to the parent's x of 10, which gives 12.
  other->transform()->SetParent(parent->transform(), false);
  ExpectNear(other->transform()->LocalPosition(), {0, 0, 1});
  ExpectNear(other->transform()->Position(), {12, 0, 0});  // forward of a yaw-90 parent is +x, scaled
  ExpectNear(other->transform()->Forward(), {1, 0, 0});
}

TEST(Transform, MovingAParentMovesChildrenAndConversionsAgree) {
  World world;
  GameObject* a = world.CreateGameObject("A");
  GameObject* b = world.CreateGameObject("B", a->transform());
  b->transform()->SetLocalPosition({0, 0, 2});
  a->transform()->SetPosition({1, 0, 0});
  a->transform()->Rotate({0, 180, 0});
  // Yaw 180 turns the local (0, 0, 2) into (0, 0, -2), and the parent's position adds 1 to x.
  ExpectNear(b->transform()->Position(), {1, 0, -2});
  ExpectNear(a->transform()->TransformPoint({0, 0, 2}), {1, 0, -2});
  ExpectNear(a->transform()->InverseTransformPoint({1, 0, -2}), {0, 0, 2});
  // Directions are only rotated. If the parent's position were added, as it is for points, x would
  // come out as 0 instead of -1.
  ExpectNear(a->transform()->TransformDirection(Vector3::Right()), Vector3::Left());
  ExpectNear(a->transform()->InverseTransformDirection(Vector3::Left()), Vector3::Right());
  // The target is straight ahead along +z from (1, 0, 0), so this undoes the half turn and yaw
  // returns to 0.
  a->transform()->LookAt(Vector3(1, 0, 5));
  ExpectNear(a->transform()->Forward(), {0, 0, 1});
  EXPECT_NEAR(a->transform()->EulerAngles().y, 0.0f, 1e-3f);
}

TEST(Transform, TreeFindSiblingOrderAndCycles) {
  World world;
  GameObject* root = world.CreateGameObject("Root");
  GameObject* panel = world.CreateGameObject("Panel", root->transform());
  GameObject* start = world.CreateGameObject("Start", panel->transform());
  GameObject* second = world.CreateGameObject("Second", root->transform());
  start->SetActive(false);
  EXPECT_EQ(root->transform()->Find("Panel/Start"), start->transform());  // inactive ones too
  EXPECT_EQ(root->transform()->Find("Panel/Missing"), nullptr);
  EXPECT_EQ(start->transform()->Path(), "Root/Panel/Start");
  EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
  second->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), second->transform());
  // Root has two children, so index 5 is out of range and yields null.
  EXPECT_EQ(root->transform()->GetChild(5), nullptr);
  // Start is a grandchild of Root. Accepting it as the parent would cut both off in a loop without
  // a root, so Root stays at the top.
  root->transform()->SetParent(start->transform());  // refused: a cycle
  EXPECT_EQ(root->transform()->Parent(), nullptr);
  EXPECT_TRUE(start->transform()->IsChildOf(root->transform()));
}

TEST(Transform, ChangeNoticesReachDescendantsOnce) {
  World world;
  GameObject* a = world.CreateGameObject("A");
  GameObject* b = world.CreateGameObject("B", a->transform());
  b->transform()->SetNotifyOnChange(true);
  EXPECT_TRUE(world.TakeChangedTransforms().empty());
  // Two moves before the list is taken give one entry, and B then reads the latest position. A is
  // not listed, as notices were switched on for B alone.
  a->transform()->SetPosition({1, 0, 0});
  a->transform()->SetPosition({2, 0, 0});
  auto changed = world.TakeChangedTransforms();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].Get(), b->transform());
  EXPECT_NEAR(b->transform()->Position().x, 2.0f, 1e-6f);
  // Taking the list empties it, so a later move is reported afresh.
  a->transform()->SetPosition({3, 0, 0});
  EXPECT_EQ(world.TakeChangedTransforms().size(), 1u);
}
