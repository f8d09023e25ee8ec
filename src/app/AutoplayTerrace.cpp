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
}  // namespace

bool TerraceWatch::Visited(Vector3 point) const {
  for (Vector3 v : visited_)
    if (Vector3::Distance(v, point) < 4.0f) return true;
  return false;
}

TerraceWatch::Act TerraceWatch::Settled(Vector3 feet, Vector3 forward, Vector3 right, bool standing,
                                        int routeSide) {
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
    lastClimbFrom_ = madeAside_ = -1e9f;
    failedClimbs_ = failedAside_ = 0;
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
  // Something standing across the way along the wall toward where the route goes on (a low wall
  // between him and that end of the recess): over it, sideways, while each try gets him on.
  if (state_ != State::WalkingOut && routeSide != 0 && SomethingToClimb(feet, right_ * float(routeSide))) {
    float made = Vector3::Dot(feet - floor_, right_ * float(routeSide));
    failedAside_ = made > madeAside_ + 0.2f ? 0 : failedAside_ + 1;
    madeAside_ = std::max(madeAside_, made);
    if (failedAside_ < 3) {
      aside_ = right_ * float(routeSide);
      return Act::SideStep;
    }
  }
  // Nothing more to climb: out.
  state_ = State::WalkingOut;  // (or stopped on the way out: on out)
  return Act::WalkOut;
}

bool TerraceWatch::BehindHim(Vector3 feet, Vector3 hold) const {
  if (state_ != State::Out) return false;
  return Vector3::Dot(hold - feet, inward_) > 1.0f;
}
