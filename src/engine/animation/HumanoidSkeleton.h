#pragma once
// The humanoid skeleton convention: a character template names its bone objects after this
// table ("Hips", "Spine", "LeftUpperArm" ...), anywhere below the object that carries the
// animator. A template is humanoid when it has "Hips"; every other bone is optional, but a limb
// takes IK only when all three of its bones exist.
//
//   Hips ─ Spine ─ Chest ─ Neck ─ Head
//              └ Chest ─ Left/RightShoulder ─ UpperArm ─ LowerArm ─ Hand
//   Hips ─ Left/RightUpperLeg ─ LowerLeg ─ Foot

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <array>
#include <optional>
#include <string_view>

namespace spire {

enum class HumanBone : int {
  Hips,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
  Spine,
  Chest,
  Neck,
  Head,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftHand,
  RightHand,
  Count
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

// The object name of a bone ("LeftHand").
std::string_view HumanBoneName(HumanBone bone);
std::optional<HumanBone> HumanBoneFromName(std::string_view name);

class HumanoidSkeleton {
 public:
  // Finds the bones below `root` (depth first, the first object of each name wins; the root
  // itself is not a bone). Missing bones read as null.
  void Bind(Transform* root);
  void Clear() { bones_ = {}; }

  Transform* Bone(HumanBone bone) const { return bones_[static_cast<int>(bone)].Get(); }
  bool IsHuman() const { return Bone(HumanBone::Hips) != nullptr; }

 private:
  std::array<Ref<Transform>, kHumanBoneCount> bones_{};
};

}  // namespace spire
