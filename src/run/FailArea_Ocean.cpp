/*
 * Ends the run when a character touches the water, after switching off nearby colliders and
 * knocking the hero off.
 */
#include "run/FailArea_Ocean.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "run/GameManager.h"
#include "run/HeroContact.h"
#include "run/MoveDown.h"
#include "run/RunMoments.h"

using namespace spire;

void FailArea_Ocean::OnTriggerEnter(Collider* other) {
  if (!IsCharacter(other)) return;
  Log::Info("FailArea_Ocean");
  GameManager* gm = GameManager::Find();
  if (!gm) return;
  // The tower pieces near the water stop colliding, so the hero sinks through them.
  gm->hitColliders.clear();
  for (Collider* c : Physics::OverlapSphere(transform()->Position(), rangeCheck))
    gm->hitColliders.emplace_back(c);
  // Works on hitColliders, so the sweep has to come first. It leaves the Ground and Character
  // layers alone, and ReviveGame later turns the same list back on.
  gm->SetCollider(false);
  if (GameObject* hero = gm->myHeroNow.Get()) RunMoments::SplashMoment(hero->transform()->Position());
  KnockOffHero(gm->myHeroNow.Get());
  gm->lockControll = true;
  // Returns early if the run has already ended; the steps above happen either way.
  gm->OnGameOver(false, EGameOverReason::Ocean);
}

void FailArea_Ocean::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("rangeCheck", rangeCheck);
}

void FailArea_Ocean::Register() { TypeRegistry::Register<FailArea_Ocean, Component>("FailArea_Ocean"); }
