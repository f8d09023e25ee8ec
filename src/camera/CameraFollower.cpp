/*
 * Drives the camera through a chain of flags. A start method plays an animation and sets
 * checkIdle; once the animator reports "CameraIdle", LateUpdate turns on followHero and begins a
 * slow glide; arrival clears checkFinishEffect, unlocks the controls and switches to the normal
 * smoothing. Reset breaks the chain at any point and restores the poses recorded in Awake. While
 * following, FollowFrame decides which heading the offset is turned by.
 */
#include "camera/CameraFollower.h"

#include "character/ThirdPersonSystem.h"
#include "climbing/ClimbLadderAbility.h"
#include "climbing/ClimbingAbility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "run/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace spire;

namespace {
constexpr float kArrivalDistance = 0.5f;  // the glide-in counts as arrived within this distance

// Truncation to two decimals keeps the view from trembling with tiny position changes.
float Trunc2(float v) { return std::trunc(v * 100.0f) / 100.0f; }
}  // namespace

void CameraFollower::Awake() {
  originPoint = transform()->Position();
  originRotation = transform()->Rotation();
  animator = GetComponent<Animator>();
  smoothTime = smoothFollow;
  // The children's poses are recorded here so that Reset can undo what the animation does to them.
  for (int i = 0; i < transform()->ChildCount(); ++i) {
    Transform* child = transform()->GetChild(i);
    childPoses_.push_back({Ref<Transform>(child), child->LocalPosition(), child->LocalRotation()});
  }
  // An empty list has no valid index to draw, so the skybox then keeps the material it has.
  if (skybox && !skyboxMaterials.empty()) {
    skybox->material = skyboxMaterials[Random::Range(0, static_cast<int>(skyboxMaterials.size()))];
  }
}

void CameraFollower::PlayState(const char* state) {
  // Layer 0 is also the layer whose state LateUpdate checks. Without an animator nothing plays,
  // and that check cannot pass either.
  if (Animator* a = animator.Get()) a->Play(state, 0, 0.0f);
}

void CameraFollower::OnGameStart() {
  followHero = false;
  checkIdle = true;
  PlayState("CameraIdle");
}

void CameraFollower::StartFollow() {
  // The lock is released in LateUpdate when the glide arrives, which needs a current hero and
  // followHero still set.
  if (GameManager* gm = GameManager::Find()) gm->lockControll = true;
  followHero = false;
  PlayState("CameraToIdle");
  checkIdle = true;
}

void CameraFollower::CameraIdle() { PlayState("CameraIdle"); }

void CameraFollower::CameraToHigh() {
  Log::Info("CameraToHigh");
  PlayState("CameraToHigh");
}

// The lower bound keeps the sum used in LateUpdate from going below zero for the smoothTime in
// force at this call: at 0.3, a request of -1 is stored as -0.3.
void CameraFollower::SetMoreSmoothTime(float smooth) { addSmooth = std::max(smooth, -smoothTime); }

void CameraFollower::Reset() {
  followHero = false;
  checkIdle = false;
  // Dropping this flag keeps an abandoned glide from unlocking the controls later.
  checkFinishEffect = false;
  velocity = Vector3::Zero();
  smoothTime = smoothFollow;
  wallHeadingKept_ = false;
  transform()->SetPositionAndRotation(originPoint, originRotation);
  // The rise to the top at a win leaves the camera high up; the next run starts from rest.
  PlayState("CameraIdle");
  for (const ChildPose& pose : childPoses_) {
    if (Transform* t = pose.child.Get()) {
      t->SetLocalPosition(pose.localPosition);
      t->SetLocalRotation(pose.localRotation);
    }
  }
}

void CameraFollower::LateUpdate() {
  // Tested before the hero lookup, so following is armed even if no hero exists yet; the glide
  // then waits for one.
  if (checkIdle && animator && animator->GetCurrentStateInfo(0).IsName("CameraIdle")) {
    followHero = true;
    checkIdle = false;
    checkFinishEffect = true;
    smoothTime = smoothDown;
  }
  GameManager* gm = GameManager::Find();
  GameObject* hero = gm ? gm->myHeroNow.Get() : nullptr;
  if (!hero || !followHero) return;

  Transform* h = hero->transform();
  Vector3 p = h->Position();
  // The offset in the hero's frame, with the heading of FollowFrame.
  Vector3 local = h->TransformPoint(gm->gameOver ? offsetGameOver : offset) - p;
  // The inverse rotation takes the hero's present turn out of the offset, and FollowFrame puts the
  // chosen heading in. While he hangs on the wall the two cancel. If he turns 180 degrees about
  // the vertical on a terrace with an unrotated kept heading, an offset of (0, 3, -7) at unit
  // scale stays (0, 3, -7) instead of swinging to (0, 3, 7).
  Vector3 target = p + FollowFrame(*hero) * (Quaternion::Inverse(h->Rotation()) * local);
  // Only the point looked at is truncated: a height of 4.567 becomes 4.56, plus lookHeight 3 gives
  // 7.56. The camera's own position keeps full precision.
  Vector3 lookAt(Trunc2(p.x), Trunc2(p.y) + lookHeight, Trunc2(p.z));
  Vector3 next = Vector3::SmoothDamp(transform()->Position(), target, velocity, smoothTime + addSmooth,
                                     std::numeric_limits<float>::infinity(), Time::DeltaTime());
  transform()->SetPosition(next);
  transform()->LookAt(lookAt);
  // The flag makes arrival count once per glide, so catching up with the hero later can't release
  // a lock set for another reason.
  if (checkFinishEffect && Vector3::Distance(next, target) <= kArrivalDistance) {
    checkFinishEffect = false;
    gm->lockControll = false;
    smoothTime = smoothFollow;
  }
}

Quaternion CameraFollower::FollowFrame(GameObject& hero) {
  using Tolmar::ThirdPersonSystem::ThirdPersonAbility;
  using Tolmar::ThirdPersonSystem::ThirdPersonSystem;
  namespace Climbing = Tolmar::ThirdPersonSystem::ClimbingSystem;
  Transform* h = hero.transform();
  auto* engine = hero.GetComponent<ThirdPersonSystem>();
  ThirdPersonAbility* active = engine ? engine->ActiveAbility() : nullptr;
  // Without a ThirdPersonSystem or an active ability the pointer is null, both casts give null,
  // and the hero counts as off the wall.
  bool onTheWall = dynamic_cast<Climbing::ClimbingAbility*>(active) != nullptr ||
                   dynamic_cast<Climbing::ClimbLadderAbility*>(active) != nullptr;
  // Before the first grab the heading is refreshed on every call. The first grab sets the flag,
  // and from then on only calls made on the wall refresh it, so stepping onto a terrace returns
  // the last wall heading. Reset and UnlockFollower clear the flag.
  if (onTheWall || !wallHeadingKept_) {
    wallHeadingKept_ = wallHeadingKept_ || onTheWall;
    wallHeading_ = h->Rotation();
  }
  return wallHeading_;
}

void CameraFollower::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("offset", offset);
  v.Field("smoothFollow", smoothFollow);
  v.Field("smoothDown", smoothDown);
  v.Field("offsetGameOver", offsetGameOver);
  v.Field("lookHeight", lookHeight);
  v.Field("skybox", skybox);
  v.Field("skyboxMaterials", skyboxMaterials);
}

void CameraFollower::Register() {
  TypeRegistry::Register<CameraFollower, Component>("CameraFollower")
      .Method("OnGameStart", &CameraFollower::OnGameStart)
      .Method("StartFollow", &CameraFollower::StartFollow)
      .Method("CameraIdle", &CameraFollower::CameraIdle)
      .Method("CameraToHigh", &CameraFollower::CameraToHigh);
}
