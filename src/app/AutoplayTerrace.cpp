#include "app/AutoplayTerrace.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

using namespace spire;

namespace {
constexpr float kHangDrop = 1.5f;     // a hanging hero's feet are this far below the hold's top
constexpr float kAboveGround = 1.5f;  // the ground piece's top is at 1: higher is on the tower
constexpr float kHeadRoom = 4.5f;     // a roof this close above his feet makes it a recess
constexpr float kClimbAhead = 1.2f;   // something to climb this close in front of him
constexpr float kBodyRadius = 0.3f;
const LayerMask kClimbable{(1u << Layer::kClimbable) | (1u << Layer::kClimbableOther)};
const LayerMask kRoof{(1u << Layer::kWall) | (1u << Layer::kGround)};

bool InARecess(Vector3 feet) {
  return feet.y > kAboveGround && Physics::Raycast(feet + Vector3::Up() * 1.0f, Vector3::Up(), kHeadRoom,
                                                   kRoof, QueryTriggerInteraction::Ignore);
}

// A step, a low wall or a block in front of him, below his head.
bool SomethingToClimb(Vector3 feet, Vector3 forward) {
  for (float h : {0.3f, 0.9f})
    if (Physics::Raycast(feet + Vector3::Up() * h, forward, kClimbAhead, kClimbable,
                         QueryTriggerInteraction::Ignore))
      return true;
  return false;
}
// Something he climbed lies between him and the edge.
bool WayOutBlocked(Vector3 from, Vector3 inward) {
  return Physics::Raycast(from + Vector3::Up() * 0.3f, -inward, 3.6f, kClimbable,
                          QueryTriggerInteraction::Ignore);
}
// A clear way out somewhere between him and the recess's side wall that way, with room for
// his body.
bool ClearLaneAside(Vector3 feet, Vector3 aside, Vector3 inward) {
  RaycastHit hit;
  float room = 3.0f;
  if (Physics::Raycast(feet + Vector3::Up() * 1.0f, aside, hit, room, kRoof, QueryTriggerInteraction::Ignore))
    room = hit.distance;
  for (float d = 0.4f; d + kBodyRadius <= room; d += 0.1f)
    if (!WayOutBlocked(feet + aside * d, inward) &&
        !WayOutBlocked(feet + aside * (d - kBodyRadius), inward) &&
        !WayOutBlocked(feet + aside * (d + kBodyRadius), inward))
      return true;
  return false;
}
}  // namespace

bool TerraceWatch::Visited(Vector3 point) const {
  for (Vector3 v : visited_)
    if (Vector3::Distance(v, point) < 4.0f) return true;
  return false;
}

TerraceWatch::Act TerraceWatch::Settled(Vector3 feet, Vector3 forward, Vector3 right, bool standing) {
  Vector3 level(forward.x, 0, forward.z);
  if (state_ == State::None || state_ == State::Out) {
    if (state_ == State::Out && (standing || feet.y + kHangDrop > floor_.y + 1.0f))
      state_ = State::None;  // gone on
    if (!standing || !InARecess(feet) || Visited(feet)) return Act::None;
    state_ = State::On;
    floor_ = feet;
    inward_ = level.Normalized();
    right_ = Vector3(right.x, 0, right.z).Normalized();
    visited_.push_back(feet);
    lastClimbFrom_ = -1e9f;
    failedClimbs_ = 0;
    Log::Debug("autoplay: standing on a terrace at ({:.2f}, {:.2f}, {:.2f})", feet.x, feet.y, feet.z);
  }
  if (state_ == State::WalkingOut && !standing) {
    state_ = State::Out;  // lowered over the edge, hanging on it
    return Act::None;
  }
  if (!standing) return Act::None;
  if (state_ == State::On && SomethingToClimb(feet, level.Normalized())) {
    // Each try should take him higher; after two that did not, he gives up and goes out.
    failedClimbs_ = feet.y > lastClimbFrom_ + 0.2f ? 0 : failedClimbs_ + 1;
    lastClimbFrom_ = std::max(lastClimbFrom_, feet.y);
    if (failedClimbs_ < 2) return Act::ClimbOn;
  }
  // Nothing more to climb: out, first aside to a clear lane if what he climbed is in the way.
  if (state_ != State::WalkingOut && WayOutBlocked(feet, inward_)) {
    for (float side : {1.0f, -1.0f}) {
      if (ClearLaneAside(feet, right_ * side, inward_)) {
        state_ = State::SideStepping;
        aside_ = right_ * side;
        return Act::SideStep;
      }
    }
  }
  state_ = State::WalkingOut;  // (or stopped on the way out: on out)
  return Act::WalkOut;
}

bool TerraceWatch::BehindHim(Vector3 feet, Vector3 hold) const {
  if (state_ != State::Out) return false;
  return Vector3::Dot(hold - feet, inward_) > 1.0f;
}
