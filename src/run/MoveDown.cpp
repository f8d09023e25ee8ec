/*
 * Sinks an object along its own down axis until it reaches height 0, then ends the run.
 * KnockOffHero starts it by setting the falling state, freezing the body and adding the component,
 * whose Update does the rest.
 */
#include "run/MoveDown.h"

#include "character/AnimatorManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "run/GameManager.h"

#include <string>

using namespace spire;
using Tolmar::ThirdPersonSystem::AnimatorManager;

namespace {
void SetHeroState(GameObject* hero, const std::string& state) {
  if (auto* animator = hero ? hero->GetComponent<AnimatorManager>() : nullptr)
    animator->SetAnimatorState(state);
}
}  // namespace

void KnockOffHero(GameObject* hero) {
  if (!hero) return;
  SetHeroState(hero, "Air.Falling");
  if (auto* body = hero->GetComponent<Rigidbody>()) body->SetKinematic(true);
  // Does not look for a MoveDown already there, so the caller must, as KnockOff does.
  hero->AddComponent<MoveDown>();
}

void MoveDown::Update() {
  if (stopMove) return;
  Transform* t = transform();
  t->SetPosition(t->Position() - t->Up() * (speedMove * Time::DeltaTime()));
  Vector3 p = t->Position();
  if (p.y > 0) return;
  // Takes back the overshoot of the last step: from 0.1 a step of 0.2 ends at -0.1 and is raised
  // to 0.
  t->SetPosition({p.x, 0, p.z});
  GameManager* gm = GameManager::Find();
  GameObject* hero = gm ? gm->myHeroNow.Get() : nullptr;
  // The landing state is given only when the current hero is himself sinking.
  if (hero && hero->GetComponent<MoveDown>()) SetHeroState(hero, "Air.Hard Landing");
  if (gm) gm->OnGameOver(true, EGameOverReason::Falldown);
  // Keeps the game over from being reported every frame. The component stays on the hero, so
  // KnockOff still finds it after the landing.
  stopMove = true;
}

void MoveDown::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("speedMove", speedMove);
  v.Field("stopMove", stopMove);
}

void MoveDown::Register() { TypeRegistry::Register<MoveDown, Component>("MoveDown"); }
