#include "app/AutoplayItems.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "run/Hazards.h"

#include <algorithm>
#include <cmath>

using namespace spire;

namespace {
constexpr float kLookRadius = 8;            // what the bot looks at around the hero, units
constexpr float kBodyMargin = 0.4f;         // the hero's capsule radius and a little
constexpr float kHalfCycle = 2;             // seconds each half of a vine's or crumbling hold's pulse lasts
constexpr float kVineSafeUntil = 2.8f;      // pass a vine only this early in its harmless half, seconds
constexpr float kCrumbleReadyUntil = 1.0f;  // take a crumbling hold only this soon after it gave way
constexpr float kTakesHold = 1.0f;          // a body centre this close to a hold hangs on it, units
// The pulses of the looks: scale at the bottom and top (the templates' MoveObject settings).
constexpr float kThornsMin = 0.2f, kThornsMax = 1.0f;
constexpr float kCrackMin = 0.9f, kCrackMax = 1.12f;
}  // namespace

float ItemWatch::PhaseOf(Kind kind, float scale, float previousScale) {
  if (previousScale < 0 || scale == previousScale) return -1;
  const float lo = kind == Kind::Vine ? kThornsMin : kCrackMin;
  const float hi = kind == Kind::Vine ? kThornsMax : kCrackMax;
  const bool growing = scale > previousScale;
  // The pulse eases out-quad: eased = 1 - (1 - t)^2 over each half.
  float eased = std::clamp(growing ? (scale - lo) / (hi - lo) : (hi - scale) / (hi - lo), 0.0f, 1.0f);
  float t = 1 - std::sqrt(1 - eased);
  return (growing ? 0 : kHalfCycle) + t * kHalfCycle;
}

void ItemWatch::Observe(Vector3 heroPosition) {
  std::vector<Seen> now;
  const LayerMask layers{(1u << Layer::kTrigger) | (1u << Layer::kClimbable)};
  for (Collider* c :
       Physics::OverlapSphere(heroPosition, kLookRadius, layers, QueryTriggerInteraction::Collide)) {
    GameObject* object = c->gameObject();
    Seen item{Kind::Obstacle, c->GetBounds(), object->Id()};
    const char* look = nullptr;
    if (object->GetComponent<ObstacleObject>()) {
      item.kind = Kind::Obstacle;
    } else if (object->GetComponent<ShardVine>()) {
      item.kind = Kind::Vine;
      look = "Thorns";
    } else if (object->GetComponent<HideRock>()) {
      item.kind = Kind::Crumble;
      look = "Crack";
    } else {
      continue;
    }
    if (look) {
      Transform* pulse = object->transform()->Find(look);
      item.scale = pulse ? pulse->LocalScale().x : 0;
      float previous = -1;
      for (const Seen& before : seen_)
        if (before.id == item.id) previous = before.scale;
      item.phase = PhaseOf(item.kind, item.scale, previous);
      if (item.phase < 0) {
        for (const Seen& before : seen_)
          if (before.id == item.id) item.phase = before.phase;  // a pulse at its turn: keep the estimate
      }
    }
    now.push_back(item);
  }
  seen_ = std::move(now);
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
  for (const Seen& item : seen_) {
    if (item.kind == Kind::Vine && Crosses(item, from, to, kBodyMargin) &&
        (item.phase < kHalfCycle || item.phase > kVineSafeUntil))
      return false;
    if (item.kind == Kind::Crumble && Vector3::Distance(item.bounds.ClosestPoint(to), to) < kTakesHold &&
        (item.phase < 0 || item.phase > kCrumbleReadyUntil))
      return false;
  }
  return true;
}
