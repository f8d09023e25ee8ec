/*
 * Places the middle joint of a two-bone limb with the law of cosines, then turns the bones to
 * match. Solve works on points only; Apply feeds it world positions, rotates the upper bone, then
 * the middle one, and finally restores the end's rotation. Apply expects middle to hang below
 * upper and end below middle, since each rotation must carry the joints after it.
 */
#include "engine/animation/TwoBoneIK.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace spire::TwoBoneIK {
namespace {

constexpr float kTiny = 1e-6f;

// A unit vector perpendicular to `axis` pointing toward `toward` (from the axis), or zero.
Vector3 PerpendicularToward(Vector3 toward, Vector3 axis) {
  // Removes the part of `toward` that runs along the axis; this holds only for a unit axis.
  return (toward - axis * Vector3::Dot(toward, axis)).Normalized();
}

Vector3 AnyPerpendicular(Vector3 axis) {
  Vector3 p = Vector3::Cross(axis, Vector3::Up());
  // The first cross product vanishes when the axis is vertical, so another reference direction is
  // needed.
  if (p.SqrMagnitude() < kTiny) p = Vector3::Cross(axis, Vector3::Right());
  return p.Normalized();
}

}  // namespace

TwoBonePose Solve(Vector3 root, Vector3 mid, Vector3 end, Vector3 target, Vector3 pole) {
  const float upperLen = Vector3::Distance(root, mid);
  const float lowerLen = Vector3::Distance(mid, end);
  Vector3 toTarget = target - root;
  float dist = toTarget.Magnitude();
  if (upperLen < kTiny || lowerLen < kTiny) return {mid, end};
  // With the target on the root there is no direction to it, so the limb's current direction
  // serves.
  Vector3 axis = dist > kTiny ? toTarget / dist : (end - root).Normalized();
  if (axis.SqrMagnitude() < kTiny) return {mid, end};

  Vector3 bend = PerpendicularToward(pole - root, axis);
  if (bend.SqrMagnitude() < kTiny) bend = PerpendicularToward(mid - root, axis);
  if (bend.SqrMagnitude() < kTiny) bend = AnyPerpendicular(axis);

  // Keep the triangle valid: the limb can neither fold through itself nor stretch.
  const float reach = upperLen + lowerLen;
  const float closest = std::fabs(upperLen - lowerLen);
  // The small margins keep d above zero even for equal bones, where closest is 0, and stop just
  // short of a fully straight limb.
  float d = std::clamp(dist, closest + 1e-5f, reach * 0.99999f);
  // Bones of 3 and 4 with d = 5 give (9 + 25 - 16) / 30 = 0.6 and a sine of 0.8, so the middle
  // joint lies 1.8 along the axis and 2.4 along the bend.
  float cosRoot = (upperLen * upperLen + d * d - lowerLen * lowerLen) / (2 * upperLen * d);
  cosRoot = std::clamp(cosRoot, -1.0f, 1.0f);
  float sinRoot = std::sqrt(std::max(0.0f, 1 - cosRoot * cosRoot));
  TwoBonePose pose;
  pose.mid = root + axis * (upperLen * cosRoot) + bend * (upperLen * sinRoot);
  pose.end = root + axis * d;
  return pose;
}

void Apply(Transform& upper, Transform& middle, Transform& end, Vector3 target, Vector3 pole, float weight) {
  weight = Mathf::Clamp01(weight);
  if (weight <= 0) return;
  Vector3 a = upper.Position(), b = middle.Position(), c = end.Position();
  const Quaternion endRotation = end.Rotation();
  Vector3 goal = Vector3::Lerp(c, target, weight);
  TwoBonePose pose = Solve(a, b, c, goal, pole);
  Vector3 fromUpper = b - a, toUpper = pose.mid - a;
  if (fromUpper.SqrMagnitude() > kTiny && toUpper.SqrMagnitude() > kTiny)
    upper.SetRotation(Quaternion::FromToRotation(fromUpper, toUpper) * upper.Rotation());
  // Read again because rotating the upper bone has moved both the middle joint and the end.
  Vector3 bNow = middle.Position();
  Vector3 fromLower = end.Position() - bNow, toLower = pose.end - bNow;
  if (fromLower.SqrMagnitude() > kTiny && toLower.SqrMagnitude() > kTiny)
    middle.SetRotation(Quaternion::FromToRotation(fromLower, toLower) * middle.Rotation());
  end.SetRotation(endRotation);
}

}  // namespace spire::TwoBoneIK
