#pragma once
// What the autoplay bot makes of the things on the facade, from what a player sees: obstacles
// (never move into one), vines (their thorns are out while they are dangerous: pass only soon
// after they were seen to go in), and crumbling holds (a crack shows in the seconds before each
// moment one gives way: take one only soon after its crack was seen to close, so the hero is
// gone again before the next). Coins, extra time and arrows lie on the route and are taken on
// the way.

#include "engine/core/Bounds.h"
#include "engine/core/CachedLookup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "run/Hazards.h"

#include <vector>

class ItemWatch {
 public:
  // Every frame: looks at the items around the hero and follows their pulses.
  void Observe(spire::Vector3 heroPosition);
  // No obstacle lies on the way from `from` to `to` (the hero's body centre before and after).
  bool PathClear(spire::Vector3 from, spire::Vector3 to) const;
  // Moving from `from` to `to` now is safe: no vine on the way is, or is about to be, dangerous,
  // and a crumbling hold taken at `to` will not give way before the hero has moved on.
  bool SafeToGo(spire::Vector3 from, spire::Vector3 to) const;

 private:
  enum class Kind { Obstacle, Vine, Crumble };
  struct Seen {
    Kind kind;
    spire::Bounds bounds;
    spire::ObjectId id;
    bool cue = false;      // its warning look (thorns, crack) shows
    float calmSince = -1;  // game time its cue was seen to go; -1 while not seen
  };
  struct Hazard {
    Kind kind;
    spire::Ref<spire::GameObject> object;
  };
  void Refresh();
  static bool Crosses(const Seen& item, spire::Vector3 from, spire::Vector3 to, float margin);

  std::vector<Hazard> hazards_;
  spire::CachedLookup<ObstacleObject> obstacles_;
  spire::CachedLookup<ShardVine> vines_;
  spire::CachedLookup<HideRock> crumbles_;
  int framesToRefresh_ = 0;
  std::vector<Seen> seen_;
  std::vector<Seen> scratch_;  // the last frame's storage, reused
};
