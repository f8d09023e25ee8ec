// The run controller's pick-up operations and the arrow lift: the lift takes the hero out of
// physics and out of his abilities, glides him to just above the roof while he spins once,
// then hands him back with a forward move and a jump press.

#include "camera/CameraFollower.h"
#include "character/FallAbility.h"
#include "character/JumpAbility.h"
#include "character/Locomotion.h"
#include "character/ThirdPersonSystem.h"
#include "climbing/ClimbLadderAbility.h"
#include "climbing/ClimbingAbility.h"
#include "climbing/DropToClimbAbility.h"
#include "climbing/LowerClimbAbility.h"
#include "climbing/StepUpAbility.h"
#include "climbing/VaultAbility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "input/InputManager.h"
#include "run/Floors.h"
#include "run/GameManager.h"
#include "run/ItemFeedback.h"
#include "run/PickUps.h"
#include "ui/ingame/UIGamePlay.h"

#include <cmath>

using namespace spire;
using Tolmar::ThirdPersonSystem::FallAbility;
using Tolmar::ThirdPersonSystem::InputManager;
using Tolmar::ThirdPersonSystem::JumpAbility;
using Tolmar::ThirdPersonSystem::Locomotion;
using Tolmar::ThirdPersonSystem::ThirdPersonSystem;
using Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbingAbility;
using Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbLadderAbility;
using Tolmar::ThirdPersonSystem::ClimbingSystem::DropToClimbAbility;
using Tolmar::ThirdPersonSystem::ClimbingSystem::LowerClimbAbility;
using Tolmar::ThirdPersonSystem::ClimbingSystem::StepUpAbility;
using Tolmar::ThirdPersonSystem::ClimbingSystem::VaultAbility;

namespace {
constexpr float kArrivalDistance = 0.5f;  // the lift ends this close to its target, units
constexpr float kSpinSpeed = 500;         // degrees per second of the lift's one turn
constexpr float kFullTurn = 360;
constexpr float kCameraTighter = -0.3f;  // added to the camera's smoothing while lifting, seconds
}  // namespace

Vector2 GameManager::ScreenPositionOf(Vector3 world) {
  Camera* camera = Camera::Main();
  if (!camera) return {};
  Vector3 p = camera->WorldToScreenPoint(world);
  return {p.x, p.y};
}

void GameManager::CollectCoin(CoinObject* coin) {
  if (!coin) return;
  rewardCoin += coin->amount;
  Vector2 at = ScreenPositionOf(coin->transform()->Position());
  if (auto* hud = UIGamePlay::Instance()) hud->OnCollectCoin(coin->amount, at);
}

void GameManager::CollectLife(LifeObject* item) {
  if (!item) return;
  Vector2 at = ScreenPositionOf(item->transform()->Position());
  life += static_cast<float>(item->amount);
  if (auto* hud = UIGamePlay::Instance()) hud->OnCollectLife(item->amount, at);
}

float GameManager::GetHeightBuilding() const {
  Transform* container = containFloor ? containFloor->transform() : nullptr;
  if (!container || container->ChildCount() == 0) return pointHeroStart.y;
  Transform* last = container->GetChild(container->ChildCount() - 1);
  const Floors* floor = last->gameObject()->GetComponent<Floors>();
  const float base = floor ? floor->height : pointHeroStart.y;
  return base + last->LocalPosition().y;
}

void GameManager::SetHeroAbilitiesEnabled(bool enabled) {
  GameObject* hero = myHeroNow.Get();
  if (!hero) return;
  // The order the abilities come back in matters: the climbing ones first, the core last.
  if (auto* c = hero->GetComponent<ClimbLadderAbility>()) c->SetEnabled(enabled);
  if (auto* c = hero->GetComponent<ClimbingAbility>()) c->SetEnabled(enabled);
  // The short climbs too: one still running when the lift takes the hero would end under it
  // and hand him back to gravity half-way up.
  if (auto* c = hero->GetComponent<DropToClimbAbility>()) c->SetEnabled(enabled);
  if (auto* c = hero->GetComponent<VaultAbility>()) c->SetEnabled(enabled);
  if (auto* c = hero->GetComponent<StepUpAbility>()) c->SetEnabled(enabled);
  if (auto* c = hero->GetComponent<LowerClimbAbility>()) c->SetEnabled(enabled);
  if (auto* c = hero->GetComponent<JumpAbility>()) c->SetEnabled(enabled);
  if (auto* c = hero->GetComponent<FallAbility>()) c->SetEnabled(enabled);
  if (auto* c = hero->GetComponent<Locomotion>()) c->SetEnabled(enabled);
  if (auto* c = hero->GetComponent<ThirdPersonSystem>()) c->SetEnabled(enabled);
}

float GameManager::ArrivalYaw(Vector3 heroPosition) const {
  // Yaw 0 walks a hero beside the front face onto the roof; beside another face it would walk
  // him along the edge and off the tower. Face the roof across the nearest edge instead (which
  // is yaw 0 on the front face).
  Transform* container = containFloor ? containFloor->transform() : nullptr;
  if (!container || container->ChildCount() == 0) return 0;
  Vector3 d = container->GetChild(container->ChildCount() - 1)->Position() - heroPosition;
  if (std::fabs(d.x) < 1e-3f && std::fabs(d.z) < 1e-3f) return 0;
  float yaw = std::atan2(d.x, d.z) * Mathf::kRad2Deg;
  return std::round(yaw / 90) * 90;
}

void GameManager::MoveArrowItem() {
  GameObject* hero = myHeroNow.Get();
  if (!hero) return;
  Transform* t = hero->transform();
  t->SetParent(nullptr);  // a moving hold or ladder may carry him
  if (auto* body = hero->GetComponent<Rigidbody>()) {
    body->SetUseGravity(false);
    body->SetKinematic(true);
  }
  auto* ladder = hero->GetComponent<ClimbLadderAbility>();
  if (ladder && typeHold == ETypeHold::Ladder) ladder->SetLeaveObject();
  auto* ledge = hero->GetComponent<ClimbingAbility>();
  if (ledge && typeHold == ETypeHold::Climb) ledge->SetLeaveObject();
  SetHeroAbilitiesEnabled(false);

  moveArrow = true;
  Vector3 p = t->Position();
  targetMove = {p.x, GetHeightBuilding(), p.z};
  if (CameraFollower* f = Follower()) f->SetMoreSmoothTime(kCameraTighter);
  lockControll = true;
  if (InputManager* input = inputManager.Get()) input->Move({0, 0});
  ItemFeedback::PlaySound("JumpArrow");
  rotated = 0;
  Log::Info("arrow lift to height {:.1f}", targetMove.y);
}

void GameManager::HandleMoveItem() {
  if (!moveArrow) return;
  GameObject* hero = myHeroNow.Get();
  if (!hero) {
    // The hero went (a rebuild): the lift has nothing left to carry.
    moveArrow = false;
    if (CameraFollower* f = Follower()) f->SetMoreSmoothTime(0);
    return;
  }
  Transform* t = hero->transform();
  const float dt = Time::DeltaTime();
  t->SetPosition(
      Vector3::SmoothDamp(t->Position(), targetMove, velocity, smoothTime, Physics::kInfinity, dt));
  if (rotated < kFullTurn) {
    rotated += dt * kSpinSpeed;
    t->SetEulerAngles({0, rotated, 0});
  }
  if (Vector3::Distance(t->Position(), targetMove) > kArrivalDistance) return;

  moveArrow = false;
  if (auto* body = hero->GetComponent<Rigidbody>()) {
    body->SetUseGravity(true);
    body->SetKinematic(false);
  }
  SetHeroAbilitiesEnabled(true);
  if (auto* ledge = hero->GetComponent<ClimbingAbility>()) ledge->SetLeaveObject();
  t->SetEulerAngles({0, ArrivalYaw(t->Position()), 0});
  if (InputManager* input = inputManager.Get()) {
    input->Move({0, 1});
    input->jumpButton().SetButtonState(true, false, true);
  }
  lockControll = false;
  if (CameraFollower* f = Follower()) f->SetMoreSmoothTime(0);
  Log::Info("arrow lift arrived at ({:.2f}, {:.2f}, {:.2f})", t->Position().x, t->Position().y,
            t->Position().z);
}
