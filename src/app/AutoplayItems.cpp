#include "app/AutoplayItems.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "run/Hazards.h"

#include <algorithm>
#include <cmath>

using namespace spire;

namespace {
constexpr int kRefreshFrames = 30;        // how often the list of hazards is looked up again
constexpr float kLookRadius = 8;          // what the bot looks at around the hero, units
constexpr float kBodyMargin = 0.4f;       // the hero's capsule radius and a little
constexpr float kVineSafeFor = 0.8f;      // pass a vine only this soon after its thorns went in, seconds
constexpr float kCrumbleReadyFor = 0.9f;  // take a crumbling hold only this soon after its crack closed
constexpr float kTakesHold = 1.0f;        // a body centre this close to a hold hangs on it, units
}  // namespace

void ItemWatch::Refresh() {
  // The hazards of the tower, looked up now and then (a tower is built, pieces are broken) rather
  // than every frame; a vine is found even while its trigger is off.
  hazards_.clear();
  World* world = World::Current();
  if (!world) return;
  obstacles_.AnyOf(*world, [&](ObstacleObject& c) {
    hazards_.push_back({Kind::Obstacle, c.gameObject()});
    return false;
  });
  vines_.AnyOf(*world, [&](ShardVine& c) {
    hazards_.push_back({Kind::Vine, c.gameObject()});
    return false;
  });
  crumbles_.AnyOf(*world, [&](HideRock& c) {
    hazards_.push_back({Kind::Crumble, c.gameObject()});
    return false;
  });
}

void ItemWatch::Observe(Vector3 heroPosition) {
  if (framesToRefresh_-- <= 0) {
    Refresh();
    framesToRefresh_ = kRefreshFrames;
  }
  std::vector<Seen>& now = scratch_;
  now.clear();
  for (const Hazard& hazard : hazards_) {
    GameObject* object = hazard.object.Get();
    Collider* collider = object ? object->GetComponent<Collider>() : nullptr;
    if (!collider) continue;  // gone, or an obstacle spot without a trigger of its own
    Seen item{hazard.kind, collider->GetBounds(), object->Id()};
    if (Vector3::Distance(item.bounds.ClosestPoint(heroPosition), heroPosition) > kLookRadius) continue;
    if (hazard.kind != Kind::Obstacle) {
      Transform* cue = object->transform()->Find(hazard.kind == Kind::Vine ? "Thorns" : "Crack");
      item.cue = cue && cue->gameObject()->ActiveSelf();
      for (const Seen& before : seen_) {
        if (before.id != item.id) continue;
        item.calmSince = before.calmSince;
        if (before.cue && !item.cue) item.calmSince = Time::CurrentTime();  // seen to go just now
      }
      if (item.cue) item.calmSince = -1;
    }
    now.push_back(item);
  }
  std::swap(seen_, now);
}

bool ItemWatch::Crosses(const Seen& item, Vector3 from, Vector3 to, float margin) {
  // Samples along the way against the item's box grown by the hero's size (he is tall: more
  // margin up and down).
  Bounds grown = item.bounds;
  grown.extents = grown.extents + Vector3(margin, margin + 0.5f, margin);
  for (int i = 0; i <= 20; ++i) {
    if (grown.Contains(Vector3::Lerp(from, to, i / 20.0f))) return true;
  }
  return false;
}

bool ItemWatch::PathClear(Vector3 from, Vector3 to) const {
  for (const Seen& item : seen_)
    if (item.kind == Kind::Obstacle && Crosses(item, from, to, kBodyMargin)) return false;
  return true;
}

bool ItemWatch::SafeToGo(Vector3 from, Vector3 to) const {
  const float now = Time::CurrentTime();
  auto calmFor = [now](const Seen& item, float seconds) {
    return !item.cue && item.calmSince >= 0 && now - item.calmSince <= seconds;
  };
  for (const Seen& item : seen_) {
    if (item.kind == Kind::Vine && Crosses(item, from, to, kBodyMargin) && !calmFor(item, kVineSafeFor))
      return false;
    if (item.kind == Kind::Crumble && Vector3::Distance(item.bounds.ClosestPoint(to), to) < kTakesHold &&
        !calmFor(item, kCrumbleReadyFor))
      return false;
  }
  return true;
}
