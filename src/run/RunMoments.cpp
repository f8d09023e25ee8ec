/*
 * Drives the run's screen effects from one registered instance. Each frame Update derives the sea
 * danger from the hero's height above the ocean, eases it, and feeds the edge tint and the warning
 * sound; it also fades the flash that KnockOffMoment starts. All timing is unscaled, so the
 * effects go on at normal speed when game time is slowed or stopped.
 */
#include "run/RunMoments.h"

#include "camera/ShakeCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenTint.h"
#include "run/EffectManager.h"
#include "run/GameManager.h"
#include "run/SoundManager.h"

#include <algorithm>
#include <cmath>

using namespace spire;

namespace {
RunMoments* gMoments = nullptr;
}

RunMoments* RunMoments::Find() { return gMoments; }

void RunMoments::OnEnable() { gMoments = this; }

void RunMoments::OnDisable() {
  // Another instance may have enabled itself in the meantime; only the current one clears the
  // pointer.
  if (gMoments == this) gMoments = nullptr;
  ScreenTint::Reset();
}

void RunMoments::Update() {
  const float dt = Time::UnscaledDeltaTime();
  GameManager* gm = GameManager::Find();
  GameObject* hero = gm ? gm->myHeroNow.Get() : nullptr;
  GameObject* ocean = gm ? gm->ocean.Get() : nullptr;
  float target = 0;
  if (hero && ocean && !gm->gameOver && gm->countDown && warnDistance > 0) {
    const float gap = hero->transform()->Position().y - ocean->transform()->Position().y;
    // With a distance of 4, a gap of 1 gives 0.75; a hero below the water gives 1.
    if (gap < warnDistance) target = std::clamp(1.0f - gap / warnDistance, 0.0f, 1.0f);
  }
  // Ease towards the target so the edge does not snap with the waves.
  danger_ += (target - danger_) * std::min(1.0f, dt * 6);
  // One warning per approach: the flag clears only once the danger target is back at 0, and even
  // then warnRepeat seconds must have passed since the last sound.
  if (target > 0 && !warned_ && Time::UnscaledTime() - lastWarn_ >= warnRepeat) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio(warnSound);
    lastWarn_ = static_cast<float>(Time::UnscaledTime());
    warned_ = true;
  }
  if (target <= 0) warned_ = false;
  const float pulse = 0.8f + 0.2f * std::sin(static_cast<float>(Time::UnscaledTime()) * 7.0f);
  // The pulse swings between 0.6 and 1, so danger 0.5 draws an edge of 0.405 to 0.675. The cut at
  // 0.01 ends the long tail of the easing.
  const float edge = danger_ > 0.01f ? (0.35f + 0.65f * danger_) * pulse : 0.0f;
  ScreenTint::SetEdge(warnColor, edge);
  if (flash_ > 0) {
    // Falls from 1 to 0 in flashSeconds; the floor of 0.01 prevents a division by zero. The frame
    // that reaches 0 still sets the tint, which clears it.
    flash_ = std::max(0.0f, flash_ - dt / std::max(flashSeconds, 0.01f));
    ScreenTint::SetFlash(Color(1, 1, 1, 1), flash_ * 0.7f);
  }
}

void RunMoments::KnockOffMoment() {
  // Only the flash needs an instance; the shake below works without one.
  if (RunMoments* m = gMoments) m->flash_ = 1;
  Camera* cam = Camera::Main();
  if (!cam) return;
  auto* shake = cam->GetComponent<Brenvik::Core::ShakeCamera>();
  if (!shake) shake = cam->gameObject()->AddComponent<Brenvik::Core::ShakeCamera>();
  shake->setShakeTime = 0.35f;
  shake->shakeTime = shake->setShakeTime;
  shake->isShake = true;
}

void RunMoments::SplashMoment(Vector3 position) {
  GameManager* gm = GameManager::Find();
  if (GameObject* ocean = gm ? gm->ocean.Get() : nullptr) position.y = ocean->transform()->Position().y;
  if (EffectManager* effects = EffectManager::Instance()) effects->PlayEffect("Splash", position, 3);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio("Splash");
}

void RunMoments::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("warnDistance", warnDistance);
  v.Field("warnSound", warnSound);
  v.Field("warnRepeat", warnRepeat);
  v.Field("warnColor", warnColor);
  v.Field("flashSeconds", flashSeconds);
}

void RunMoments::Register() { TypeRegistry::Register<RunMoments, Component>("RunMoments"); }
