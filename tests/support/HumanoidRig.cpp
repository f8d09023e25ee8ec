/*
 * Builds a skeleton out of plain game objects, each bone a child of the one it hangs from and
 * placed by a local offset, so positions add up along the chain. One loop makes both sides, and
 * the caller gets the root.
 */
#include "HumanoidRig.h"

#include "engine/core/Transform.h"

namespace spire::testing {

GameObject* MakeHumanoid(World& world, const std::string& name) {
  GameObject* root = world.CreateGameObject(name);
  auto bone = [&](const char* n, Transform* parent, Vector3 local) {
    GameObject* b = world.CreateGameObject(n, parent);
    b->transform()->SetLocalPosition(local);
    return b->transform();
  };
  Transform* hips = bone("Hips", root->transform(), {0, 1, 0});
  Transform* spine = bone("Spine", hips, {0, 0.1f, 0});
  Transform* chest = bone("Chest", spine, {0, 0.2f, 0});
  Transform* neck = bone("Neck", chest, {0, 0.25f, 0});
  bone("Head", neck, {0, 0.1f, 0});
  for (int side = 0; side < 2; ++side) {
    // Mirrors only the sideways offsets: the hands end at x = -0.2 and 0.2, both at height 1 + 0.1
    // + 0.2 + 0.2 - 0.3 - 0.3 = 0.9.
    float x = side == 0 ? -1.0f : 1.0f;
    std::string s = side == 0 ? "Left" : "Right";
    Transform* shoulder = bone((s + "Shoulder").c_str(), chest, {0.1f * x, 0.2f, 0});
    Transform* upper = bone((s + "UpperArm").c_str(), shoulder, {0.1f * x, 0, 0});
    Transform* lower = bone((s + "LowerArm").c_str(), upper, {0, -0.3f, 0});
    bone((s + "Hand").c_str(), lower, {0, -0.3f, 0});
    Transform* thigh = bone((s + "UpperLeg").c_str(), hips, {0.1f * x, -0.05f, 0});
    Transform* shin = bone((s + "LowerLeg").c_str(), thigh, {0, -0.45f, 0});
    bone((s + "Foot").c_str(), shin, {0, -0.45f, 0});
  }
  return root;
}

}  // namespace spire::testing
