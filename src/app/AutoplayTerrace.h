#pragma once
// What the autoplay bot does on a terrace (a recess in the wall whose floor he stands on), from
// what a player sees. Hanging on its edge, a grab pulls him up onto it by himself. Standing in
// it, he climbs what stands in front of him (a step, a block) with a swipe up while there is
// such a thing, and goes over what stands across the way toward the side where the route goes
// on (a low wall that also bars the edge) with a swipe that way; then he walks back out with a
// swipe down (the tower camera keeps facing the wall while he stands, so down is out), which
// lowers him over the edge onto it; hanging there, the holds inside the recess are behind him,
// and he goes on along the edge like any long ledge. A terrace is visited once.
//
// None of this applies anywhere else: a standing place counts as a terrace only with a roof
// over it (the wall above the recess).

#include "engine/core/Vector.h"

#include <vector>

class TerraceWatch {
 public:
  enum class Act { None, ClimbOn, SideStep, WalkOut };

  // The hero has settled. Standing on a terrace (or on what stands on it): what to do next
  // (SideStep: a swipe along the wall toward `Aside()`, over what stands across the way toward
  // `routeSide`: +1 his right, -1 his left, 0 straight above, where the route goes on). Hanging
  // after the walk-out: notes that he is on the edge now (None).
  Act Settled(spire::Vector3 feet, spire::Vector3 forward, spire::Vector3 right, bool standing,
              int routeSide);
  spire::Vector3 Aside() const { return aside_; }
  // Hanging on the edge after the walk-out: a hold inside the recess (the things he climbed
  // there) is not the way on.
  bool BehindHim(spire::Vector3 feet, spire::Vector3 hold) const;
  bool OnTheEdge() const { return state_ == State::Out; }

 private:
  enum class State { None, On, WalkingOut, Out };
  State state_ = State::None;
  spire::Vector3 floor_;         // where he first stood on it
  spire::Vector3 inward_;        // into the recess, level
  spire::Vector3 right_;         // along the wall, his right as he faced into the recess
  spire::Vector3 aside_;         // the way to a clear path out
  float lastClimbFrom_ = -1e9f;  // the highest he stood at when he last tried to climb on
  int failedClimbs_ = 0;         // tries in a row that did not take him higher
  float madeAside_ = -1e9f;      // the farthest he got toward the route's side
  int failedAside_ = 0;          // tries in a row that did not get him farther
  std::vector<spire::Vector3> visited_;

  bool Visited(spire::Vector3 point) const;
};
