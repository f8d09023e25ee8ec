#pragma once
// What the autoplay bot makes of the things on the facade, from what a player sees: obstacles
// (never move into one), vines (their thorns grow while they are dangerous and shrink while they
// are harmless: pass only early in a shrink), and crumbling holds (their crack swells after each
// moment it gives way and shrinks toward the next: take one only just after it gave way, so the
// hero is gone again before the next). Coins, extra time and arrows lie on the route and are
// taken on the way.

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/physics/Bounds.h"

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
    float scale = 0;   // of its pulsing look
    float phase = -1;  // seconds into its 4 s cycle, from the look; -1 while not known yet
  };
  static float PhaseOf(Kind kind, float scale, float previousScale);
  static bool Crosses(const Seen& item, spire::Vector3 from, spire::Vector3 to, float margin);

  std::vector<Seen> seen_;
};
