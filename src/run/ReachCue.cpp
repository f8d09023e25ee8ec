#include "run/ReachCue.h"

#include "character/ThirdPersonSystem.h"
#include "climbing/ClimbingAbility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "run/GameManager.h"

#include <algorithm>
#include <cmath>

using namespace spire;

namespace {
// The hanging origin sits this far below the top of the hold in the hands.
constexpr float kGripAbove = 1.5f;
constexpr float kMinDepth = 0.15f;  // holds hang in front of the hero, on the wall
constexpr float kMaxDepth = 1.3f;   // how far into the wall a hold of the same face may lie
constexpr float kOverlap = 0.7f;    // lateral slack of a hop up or a drop
constexpr float kSideLevel = 0.6f;  // height difference still counted as a side jump
constexpr float kSideReach = 2.6f;  // widest side gap
constexpr float kUpReach = 2.1f;    // highest hop
constexpr float kMinStep = 0.6f;    // a smaller height change is the same row
static_assert(kSideLevel <= kUpReach, "a side jump is within the hop's height");
}  // namespace

bool ReachCue::SettingOn() { return PlayerPrefs::GetInt(kPreferenceKey, 1) != 0; }

void ReachCue::SetSettingOn(bool on) { PlayerPrefs::SetInt(kPreferenceKey, on ? 1 : 0); }

bool ReachCue::Reachable(Vector3 hero, Vector3 forward, Vector3 holdMin, Vector3 holdMax) {
  // Every gesture below stays within kUpReach of the grip height: most holds of a tall tower
  // are out of it, and are ruled out before anything else is worked out.
  const float dy = holdMax.y - (hero.y + kGripAbove);
  if (!(std::fabs(dy) <= kUpReach)) return false;
  forward.y = 0;
  if (forward.SqrMagnitude() < 1e-6f) return false;
  forward = forward.Normalized();
  const Vector3 right(forward.z, 0, -forward.x);
  const Vector3 center = (holdMin + holdMax) * 0.5f;
  const float depth = Vector3::Dot(center - hero, forward);
  if (depth < kMinDepth || depth > kMaxDepth) return false;
  // The hold's extent across the wall.
  float lo = 1e9f, hi = -1e9f;
  for (float x : {holdMin.x, holdMax.x}) {
    for (float z : {holdMin.z, holdMax.z}) {
      const float s = Vector3::Dot(Vector3(x, 0, z), right);
      lo = std::min(lo, s);
      hi = std::max(hi, s);
    }
  }
  const float at = Vector3::Dot(Vector3(hero.x, 0, hero.z), right);
  const float gap = std::max({0.0f, lo - at, at - hi});
  if (std::fabs(dy) <= kSideLevel) return gap > 0.05f && gap <= kSideReach;
  if (dy >= kMinStep && dy <= kUpReach) return gap <= kOverlap;
  if (dy <= -kMinStep && dy >= -kUpReach) return gap <= kOverlap;
  return false;
}

void ReachCue::Update() {
  wait_ -= Time::DeltaTime();
  if (wait_ > 0) return;
  wait_ = interval;
  GameManager* gm = GameManager::Find();
  GameObject* hero = gm ? gm->myHeroNow.Get() : nullptr;
  auto* system = hero ? hero->GetComponent<Tolmar::ThirdPersonSystem::ThirdPersonSystem>() : nullptr;
  const bool hanging = system && dynamic_cast<Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbingAbility*>(
                                     system->ActiveAbility());
  if (!holdMaterial || !cueMaterial || !hanging || gm->gameOver || !SettingOn()) {
    ClearCues();
    return;
  }
  const Vector3 p = hero->transform()->Position();
  const Vector3 f = hero->transform()->Forward();
  std::vector<Ref<Renderer>>& now = scratch_;
  now.clear();
  for (Renderer* r : Renderer::All()) {
    const auto& m = r->SharedMaterial();
    if (m != holdMaterial && m != cueMaterial) continue;
    if (r->GetWorld() != GetWorld()) continue;
    const Bounds b = r->WorldBounds();
    const bool reach = Reachable(p, f, b.center - b.extents, b.center + b.extents);
    if (reach) {
      if (m != cueMaterial) r->SetSharedMaterial(cueMaterial);
      now.emplace_back(r);
    } else if (m == cueMaterial) {
      r->SetSharedMaterial(holdMaterial);
    }
  }
  std::swap(cued_, now);
}

void ReachCue::ClearCues() {
  for (auto& ref : cued_)
    if (Renderer* r = ref.Get(); r && r->SharedMaterial() == cueMaterial) r->SetSharedMaterial(holdMaterial);
  cued_.clear();
}

void ReachCue::OnDisable() { ClearCues(); }

void ReachCue::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("holdMaterial", holdMaterial);
  v.Field("cueMaterial", cueMaterial);
  v.Field("interval", interval);
}

void ReachCue::Register() { TypeRegistry::Register<ReachCue, Component>("ReachCue"); }
