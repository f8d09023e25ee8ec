/*
 * Wins the run when a collider enters the trigger. Steering is zeroed and the hero's body made
 * kinematic first, so forces no longer move him when the controller handles the win.
 */
#include "run/WinArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputManager.h"
#include "run/GameManager.h"

using namespace spire;

void WinArea::OnTriggerEnter(Collider*) {
  GameManager* gm = GameManager::Find();
  if (!gm) return;
  if (auto* input = gm->inputManager.Get()) input->Move({0, 0});
  if (GameObject* hero = gm->myHeroNow.Get()) {
    if (auto* body = hero->GetComponent<Rigidbody>()) body->SetKinematic(true);
  }
  gm->OnGameWin(3);
}

void WinArea::Register() { TypeRegistry::Register<WinArea, Component>("WinArea"); }
