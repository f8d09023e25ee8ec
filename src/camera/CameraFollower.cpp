#include "camera/CameraFollower.h"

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
  for (int i = 0; i < transform()->ChildCount(); ++i) {
    Transform* child = transform()->GetChild(i);
    childPoses_.push_back({Ref<Transform>(child), child->LocalPosition(), child->LocalRotation()});
  }
  if (skybox && !skyboxMaterials.empty()) {
    skybox->material = skyboxMaterials[Random::Range(0, static_cast<int>(skyboxMaterials.size()))];
  }
}

void CameraFollower::PlayState(const char* state) {
  if (Animator* a = animator.Get()) a->Play(state, 0, 0.0f);
}

void CameraFollower::OnGameStart() {
  followHero = false;
  checkIdle = true;
  PlayState("CameraIdle");
}

void CameraFollower::StartFollow() {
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

void CameraFollower::SetMoreSmoothTime(float smooth) { addSmooth = std::max(smooth, -smoothTime); }

void CameraFollower::Reset() {
  followHero = false;
  checkIdle = false;
  checkFinishEffect = false;
  velocity = Vector3::Zero();
  smoothTime = smoothFollow;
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
  Vector3 target = h->TransformPoint(gm->gameOver ? offsetGameOver : offset);
  Vector3 p = h->Position();
  Vector3 lookAt(Trunc2(p.x), Trunc2(p.y) + lookHeight, Trunc2(p.z));
  Vector3 next = Vector3::SmoothDamp(transform()->Position(), target, velocity, smoothTime + addSmooth,
                                     std::numeric_limits<float>::infinity(), Time::DeltaTime());
  transform()->SetPosition(next);
  transform()->LookAt(lookAt);
  if (checkFinishEffect && Vector3::Distance(next, target) <= kArrivalDistance) {
    checkFinishEffect = false;
    gm->lockControll = false;
    smoothTime = smoothFollow;
  }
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
