/*
 * Maps bone names to HumanBone values and fills the bone slots by walking the object tree below a
 * root. Both directions use one name table, and Bind empties the slots before each walk, so no
 * bone of an earlier root remains.
 */
#include "engine/animation/HumanoidSkeleton.h"

#include "engine/core/GameObject.h"

namespace spire {
namespace {

// Indexed by the enum's value, so the order here must match HumanBone exactly.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",         "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg",
    "LeftFoot",     "RightFoot",     "Spine",         "Chest",        "Neck",
    "Head",         "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm",
    "LeftLowerArm", "RightLowerArm", "LeftHand",      "RightHand"};

void Collect(Transform* t, std::array<Ref<Transform>, kHumanBoneCount>& bones) {
  for (Transform* child : t->Children()) {
    if (auto bone = HumanBoneFromName(child->gameObject()->Name())) {
      auto& slot = bones[static_cast<int>(*bone)];
      // A filled slot is kept, so later objects with the same name are ignored; their children are
      // still searched.
      if (!slot) slot = child;
    }
    Collect(child, bones);
  }
}

}  // namespace

std::string_view HumanBoneName(HumanBone bone) {
  int i = static_cast<int>(bone);
  return i >= 0 && i < kHumanBoneCount ? kNames[i] : std::string_view();
}

std::optional<HumanBone> HumanBoneFromName(std::string_view name) {
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (kNames[i] == name) return static_cast<HumanBone>(i);
  return std::nullopt;
}

void HumanoidSkeleton::Bind(Transform* root) {
  bones_ = {};
  if (root) Collect(root, bones_);
}

}  // namespace spire
