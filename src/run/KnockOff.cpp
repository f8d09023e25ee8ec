#include "run/KnockOff.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "run/FailArea.h"
#include "run/GameManager.h"
#include "run/MoveDown.h"
#include "run/RunMoments.h"

using namespace spire;

void KnockOff(GameManager& game, Vector3 center, float radius, const std::function<void()>& beforeFall) {
  // A hero already falling is not knocked off again: a second sinking would double his speed.
  GameObject* hero = game.myHeroNow.Get();
  if (hero && hero->GetComponent<MoveDown>()) return;
  game.hitColliders.clear();
  for (Collider* c : Physics::OverlapSphere(center, radius)) game.hitColliders.emplace_back(c);
  game.SetCollider(false);
  if (beforeFall) beforeFall();
  KnockOffHero(hero);
  game.lockControll = true;
  RunMoments::KnockOffMoment();
}
