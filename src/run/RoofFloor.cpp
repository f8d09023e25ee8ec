/*
 * Starts the finish of a run when something collides with the roof: steering is locked, the input
 * is pointed at the flag, the camera goes high and the roof sounds play. The controller's lock is
 * also the once-only gate.
 */
#include "run/RoofFloor.h"

#include "camera/CameraFollower.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "input/InputManager.h"
#include "run/GameManager.h"
#include "run/SoundManager.h"

#include <cmath>

using namespace spire;

// Divides the smaller offset by the larger, then caps the result at 0.49 either way: (1, 4) gives
// 0.25, while (3, 4) gives 0.75 and so 0.49.
float RoofFloor::SteeringRatio(float dx, float dz) {
  float s = std::fabs(dx) > std::fabs(dz) ? dz / dx : dx / dz;
  if (s >= 0.5f) s = 0.49f;
  if (s <= -0.5f) s = -0.49f;
  return s;
}

void RoofFloor::OnCollisionEnter(const Collision&) {
  GameManager* gm = GameManager::Find();
  // A lock that is already set, by an earlier contact or by other code, makes this contact do
  // nothing.
  if (!gm || gm->lockControll) return;
  Log::Info("到顶了");
  gm->lockControll = true;
  GameObject* hero = gm->myHeroNow.Get();
  if (auto* input = gm->inputManager.Get(); input && hero && flag) {
    Vector3 f = flag->transform()->Position(), h = hero->transform()->Position();
    float s = SteeringRatio(f.x - h.x, f.z - h.z);
    Log::Info("RoofFloor：({:.2f}, 1.00)", s);
    input->Move({s, 1});
  }
  if (gm->containCamera) {
    if (auto* follower = gm->containCamera->GetComponent<CameraFollower>()) follower->CameraToHigh();
  }
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayLevelCompleteSound();
    sound->PlayWindRoofSound();
  }
}

void RoofFloor::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("flag", flag);
}

void RoofFloor::Register() { TypeRegistry::Register<RoofFloor, Component>("RoofFloor"); }
