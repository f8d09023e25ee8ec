#pragma once
// Analytic two-bone IK for arms and legs: bends the middle joint (elbow, knee) so that the end
// (hand, foot) reaches a target, in the plane that holds the target and a pole point. A target
// out of reach straightens the limb toward it.

#include "engine/core/Quaternion.h"

namespace spire {

class Transform;

struct TwoBonePose {
  Vector3 mid;  // new middle joint position
  Vector3 end;  // new end position
};

namespace TwoBoneIK {

// Pure geometry. `root`, `mid`, `end`: current joint positions (the bone lengths are taken from
// them). `pole`: a world point the middle joint bends toward; when it lies on the root-target
// line, the current bend direction is kept.
TwoBonePose Solve(Vector3 root, Vector3 mid, Vector3 end, Vector3 target, Vector3 pole);

// Rotates `upper` and `middle` (world rotations) so that `end` reaches the target blended from
// its current position by `weight` (0..1; 0 changes nothing). The end keeps its world rotation.
void Apply(Transform& upper, Transform& middle, Transform& end, Vector3 target, Vector3 pole, float weight);

}  // namespace TwoBoneIK
}  // namespace spire
