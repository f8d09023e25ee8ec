#include "run/Floors.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "run/GameManager.h"
#include "run/HeroContact.h"

using namespace spire;

spire::Vector3 Floors::GetRevivePosition() const {
  return revivePoint ? revivePoint->Position() : transform()->Position();
}

void Floors::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("height", height);
  v.Field("matBuilding", matBuilding);
  v.Field("revivePoint", revivePoint);
}

void Floors::Start() {
  // Each piece shows its first child in one of four orientations.
  if (Transform* first = transform()->GetChild(0)) {
    first->SetLocalRotation(Quaternion::Euler(0, 90.0f * Random::Range(0, 4), 0));
  }
}

void Floors::Register() { TypeRegistry::Register<Floors, Component>("Floors"); }

void FirstFloor::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("matBuilding", matBuilding);
}

void FirstFloor::OnTriggerEnter(Collider* other) {
  if (!IsCharacter(other)) return;
  Log::Info("起跳，完成游戏准备");
  if (GameManager* gm = GameManager::Find()) gm->OnGameReady();
  // Once per built tower: the trigger goes.
  if (auto* box = GetComponent<BoxCollider>()) Destroy(box);
}

void FirstFloor::Register() { TypeRegistry::Register<FirstFloor, Component>("FirstFloor"); }
