/*
 * Turns touching or hanging on facade objects into a knock-off of the hero. Obstacles and vines
 * react to trigger events and share Strike, which breaks the object and passes its position to
 * KnockOff. The crumbling hold has no trigger handler: its sequence looks up the run controller's
 * hero and tests him at intervals. The vine's sequence switches the same collider that its trigger
 * handler checks.
 */
#include "run/Hazards.h"

#include "climbing/ClimbingAbility.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "run/GameManager.h"
#include "run/ItemFeedback.h"
#include "run/KnockOff.h"

using namespace spire;
using Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbingAbility;

namespace {

// The hit shared by obstacles and vines: the break sound and burst where the hero was struck,
// the object goes at the end of the frame, and the hero is knocked off.
void Strike(Component& hazard, Collider* other, float rangeCheck) {
  ItemFeedback::PlaySound("BreakObstacle");
  if (other) ItemFeedback::HitBurst(other->transform()->Position());
  // The object lasts until the end of the frame, so its position can still be read for KnockOff
  // below.
  spire::Destroy(hazard.gameObject());
  if (GameManager* game = GameManager::Find()) KnockOff(*game, hazard.transform()->Position(), rangeCheck);
}

}  // namespace

// ---- ObstacleObject

void ObstacleObject::Awake() {
  Transform* t = transform();
  if (t->ChildCount() == 0) {
    Log::Error("ObstacleObject {}: no look to show (it needs at least one child)", Name());
  } else {
    t->GetChild(Random::Range(0, t->ChildCount()))->gameObject()->SetActive(true);
  }
  showRate += GameData::Instance().levelSelected;
  // The draw runs from 0 to 99: a showRate of 60 at level 5 becomes 65, so draws 0 to 64 keep the
  // obstacle and 65 to 99 remove it. From 100 up it stays every time.
  if (Random::Range(0, 100) >= showRate) spire::Destroy(gameObject());
}

void ObstacleObject::OnTriggerEnter(Collider* other) {
  if (broken_) return;
  // Set before the strike because the object outlives it until the frame ends; a second contact in
  // that time must not knock the hero off again.
  broken_ = true;
  ItemFeedback::SilenceMusic();
  Strike(*this, other, rangeCheck);
}

void ObstacleObject::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("rangeCheck", rangeCheck);
  v.Field("showRate", showRate);
}

void ObstacleObject::Register() { TypeRegistry::Register<ObstacleObject, Component>("ObstacleObject"); }

// ---- ShardVine

void ShardVine::Start() {
  // Fetched before the sequence starts, since Cycle switches this collider and OnTriggerEnter
  // ignores contacts without it.
  boxCollider = GetComponent<BoxCollider>();
  StartSequence(Cycle());
}

Sequence ShardVine::Cycle() {
  // The look follows the trigger itself, so that what a player sees never drifts from it.
  auto dangerous = [this](bool on) {
    if (BoxCollider* box = boxCollider.Get()) box->SetEnabled(on);
    if (GameObject* look = thorns.Get()) look->SetActive(on);
  };
  while (true) {
    dangerous(true);
    co_await Wait(damageTime);
    dangerous(false);
    co_await Wait(safeTime);
  }
}

void ShardVine::OnTriggerEnter(Collider* other) {
  BoxCollider* box = boxCollider.Get();
  if (broken_ || !box || !box->IsEnabled()) return;
  broken_ = true;
  Strike(*this, other, rangeCheck);
}

void ShardVine::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("rangeCheck", rangeCheck);
  v.Field("damageTime", damageTime);
  v.Field("safeTime", safeTime);
  v.Field("boxCollider", boxCollider);
  v.Field("thorns", thorns);
}

void ShardVine::Register() { TypeRegistry::Register<ShardVine, Component>("ShardVine"); }

// ---- HideRock

void HideRock::Start() { StartSequence(Cycle()); }

bool HideRock::HeroHangsHere() const {
  GameManager* game = GameManager::Find();
  GameObject* hero = game ? game->myHeroNow.Get() : nullptr;
  auto* climbing = hero ? hero->GetComponent<ClimbingAbility>() : nullptr;
  // The ability keeps its last hold after it lets go; only a hero still hanging counts.
  return climbing && climbing->Active && climbing->CurrentLedgeTransform() == transform();
}

Sequence HideRock::Cycle() {
  while (true) {
    // The test comes before the waits: with the default times it runs at about 0, 4 and 8 seconds,
    // and the warning shows from 2 to 4 and from 6 to 8.
    if (HeroHangsHere()) {
      // Needs no null checks: HeroHangsHere has just found the game, the hero and the ability, and
      // no wait lies between.
      GameManager* game = GameManager::Find();
      auto* climbing = game->myHeroNow->GetComponent<ClimbingAbility>();
      Log::Info("HideRock {}: the hold gives way", Name());
      KnockOff(*game, transform()->Position(), kRangeCheck, [climbing] { climbing->ClearCurrentLedge(); });
      co_return;
    }
    co_await Wait(damageTime);
    if (GameObject* look = warning.Get()) look->SetActive(true);
    co_await Wait(safeTime);
    if (GameObject* look = warning.Get()) look->SetActive(false);
  }
}

void HideRock::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("damageTime", damageTime);
  v.Field("safeTime", safeTime);
  v.Field("warning", warning);
}

void HideRock::Register() { TypeRegistry::Register<HideRock, Component>("HideRock"); }
