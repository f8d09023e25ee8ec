/*
 * Tells the GameManager to ready the run when a character enters the ground piece's trigger.
 */
#include "run/FirstFloor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "run/GameManager.h"
#include "run/HeroContact.h"

using namespace spire;

void FirstFloor::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("matBuilding", matBuilding);
}

void FirstFloor::OnTriggerEnter(Collider* other) {
  if (!IsCharacter(other)) return;
  Log::Info("起跳，完成游戏准备");
  // OnGameReady restarts the ocean's speed-up from zero and presses jump, so it should run once
  // per climb.
  if (GameManager* gm = GameManager::Find()) gm->OnGameReady();
  // Once per built tower: the trigger goes.
  if (auto* box = GetComponent<BoxCollider>()) Destroy(box);
}

void FirstFloor::Register() { TypeRegistry::Register<FirstFloor, Component>("FirstFloor"); }
