/*
 * Ends the run when a character enters the trigger, whose height UpdateHeight sets from the hero
 * and whose placed position, recorded in Awake, ResetPoint restores.
 */
#include "run/FailArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "run/GameManager.h"
#include "run/HeroContact.h"

#include <algorithm>

using namespace spire;

void FailArea::Awake() { initPosition = transform()->Position(); }

void FailArea::UpdateHeight(Vector3 heroPosition) {
  Vector3 p = transform()->Position();
  // With distance 5, a hero at y 12 puts the trigger at 7, and one at y 3 puts it at 0.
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
