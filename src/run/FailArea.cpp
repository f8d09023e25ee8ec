#include "run/FailArea.h"

#include "character/AnimatorManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "run/GameManager.h"
#include "run/HeroContact.h"

#include <algorithm>

using namespace spire;
using Tolmar::ThirdPersonSystem::AnimatorManager;

namespace {
void SetHeroState(GameObject* hero, const std::string& state) {
  if (auto* animator = hero ? hero->GetComponent<AnimatorManager>() : nullptr)
    animator->SetAnimatorState(state);
}
}  // namespace

// ---- FailArea

void FailArea::Awake() { initPosition = transform()->Position(); }

void FailArea::UpdateHeight(Vector3 heroPosition) {
  Vector3 p = transform()->Position();
  p.y = std::max(heroPosition.y - distance, 0.0f);
  transform()->SetPosition(p);
}

void FailArea::ResetPoint() { transform()->SetPosition(initPosition); }

void FailArea::OnTriggerEnter(Collider* other) {
  if (!IsCharacter(other)) return;
  Log::Info("Game Over");
  if (GameManager* gm = GameManager::Find()) gm->OnGameOver(false, EGameOverReason::Falldown);
}

void FailArea::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("distance", distance);
}

void FailArea::Register() { TypeRegistry::Register<FailArea, Component>("FailArea"); }

// ---- FailArea_Ocean

void KnockOffHero(GameObject* hero) {
  if (!hero) return;
  SetHeroState(hero, "Air.Falling");
  if (auto* body = hero->GetComponent<Rigidbody>()) body->SetKinematic(true);
  hero->AddComponent<MoveDown>();
}

void FailArea_Ocean::OnTriggerEnter(Collider* other) {
  if (!IsCharacter(other)) return;
  Log::Info("FailArea_Ocean");
  GameManager* gm = GameManager::Find();
  if (!gm) return;
  // The tower pieces near the water stop colliding, so the hero sinks through them.
  gm->hitColliders.clear();
  for (Collider* c : Physics::OverlapSphere(transform()->Position(), rangeCheck))
    gm->hitColliders.emplace_back(c);
  gm->SetCollider(false);
  KnockOffHero(gm->myHeroNow.Get());
  gm->lockControll = true;
  gm->OnGameOver(false, EGameOverReason::Ocean);
}

void FailArea_Ocean::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("rangeCheck", rangeCheck);
}

void FailArea_Ocean::Register() { TypeRegistry::Register<FailArea_Ocean, Component>("FailArea_Ocean"); }

// ---- MoveDown

void MoveDown::Update() {
  if (stopMove) return;
  Transform* t = transform();
  t->SetPosition(t->Position() - t->Up() * (speedMove * Time::DeltaTime()));
  Vector3 p = t->Position();
  if (p.y > 0) return;
  t->SetPosition({p.x, 0, p.z});
  GameManager* gm = GameManager::Find();
  GameObject* hero = gm ? gm->myHeroNow.Get() : nullptr;
  if (hero && hero->GetComponent<MoveDown>()) SetHeroState(hero, "Air.Hard Landing");
  if (gm) gm->OnGameOver(true, EGameOverReason::Falldown);
  stopMove = true;
}

void MoveDown::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("speedMove", speedMove);
  v.Field("stopMove", stopMove);
}

void MoveDown::Register() { TypeRegistry::Register<MoveDown, Component>("MoveDown"); }
