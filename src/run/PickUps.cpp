/*
 * Three trigger objects that are each used up by their first contact. A coin or life plays the
 * collect sound, hands itself to the game manager and is destroyed. The arrow first draws lots in
 * Start on whether it stays in the level, and on contact asks the manager for the arrow move.
 */
#include "run/PickUps.h"

#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "run/GameManager.h"
#include "run/ItemFeedback.h"

using namespace spire;

// ---- CoinObject

void CoinObject::OnTriggerEnter(Collider*) {
  // A hero with several colliders can enter more than once; the flag makes only the first entry
  // pay out.
  if (collected_) return;
  collected_ = true;
  ItemFeedback::PlaySound("CollectCoin");
  // The manager receives the coin itself, so this has to come before the destruction.
  if (GameManager* game = GameManager::Find()) game->CollectCoin(this);
  spire::Destroy(gameObject());
}

void CoinObject::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("amount", amount);
}

void CoinObject::Register() { TypeRegistry::Register<CoinObject, Component>("CoinObject"); }

// ---- LifeObject

void LifeObject::OnTriggerEnter(Collider*) {
  if (collected_) return;
  collected_ = true;
  ItemFeedback::PlaySound("CollectCoin");
  if (GameManager* game = GameManager::Find()) game->CollectLife(this);
  spire::Destroy(gameObject());
}

void LifeObject::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("amount", amount);
}

void LifeObject::Register() { TypeRegistry::Register<LifeObject, Component>("LifeObject"); }

// ---- CollArrowUp

void CollArrowUp::Start() {
  if (GameData::Instance().levelSelected < kFirstLevel) percentShow = 0;
  // Stays only when the roll is below the percentage: at 30, a roll of 29 keeps the arrow and 30
  // removes it. The 0 set above for levels before the first removes it every time.
  if (Random::Range(0, 100) >= percentShow) spire::Destroy(gameObject());
}

void CollArrowUp::OnTriggerEnter(Collider*) {
  if (used_) return;
  used_ = true;
  spire::Destroy(gameObject());
  GameManager* game = GameManager::Find();
  // The arrow is spent even while steering is locked, but then gives no move, so a hero knocked
  // off by KnockOff is not carried up in mid-fall.
  if (game && !game->lockControll) game->MoveArrowItem();
}

void CollArrowUp::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("percentShow", percentShow);
}

void CollArrowUp::Register() { TypeRegistry::Register<CollArrowUp, Component>("CollArrowUp"); }
