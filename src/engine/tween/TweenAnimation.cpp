/*
 * Builds one tween from the component's fields and passes playback requests on to it. PlayForward
 * and Restart go through Make, which creates the tween on demand and reuses it while it is active;
 * PlayBackwards, Rewind and Pause act only on a tween that already exists. Kill releases the
 * tween, so the next Make reads the fields again.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"

namespace spire {

void TweenAnimation::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("animationType", animationType);
  v.Field("endValue", endValue);
  v.Field("isRelative", isRelative);
  v.Field("duration", duration);
  v.Field("delay", delay);
  v.Field("ease", ease);
  v.Field("loops", loops);
  v.Field("loopType", loopType);
  v.Field("unscaledTime", unscaledTime);
  v.Field("autoPlay", autoPlay);
  v.Field("target", target);
  v.Field("id", id);
}

void TweenAnimation::Start() {
  if (autoPlay) PlayForward();
}

void TweenAnimation::OnDestroy() { Kill(); }

// Returns false when there is no transform to move or the animation type is unknown; the callers
// then do nothing. While the tween is active the fields are not read again, so a change to them
// shows only after Kill.
bool TweenAnimation::Make() {
  if (tween_ && tween_->IsActive()) return true;
  GameObject* object = target ? target.Get() : gameObject();
  Transform* t = object ? object->transform() : nullptr;
  if (!t) return false;
  Ease e = kDefaultEase;
  if (!EaseFromName(ease, e))
    Log::Warning("tween: \"{}\" has an unknown ease \"{}\"; using OutQuad", Name(), ease);
  LoopType lt = LoopType::Restart;
  // An unknown name leaves lt at Restart.
  if (loopType == "Yoyo")
    lt = LoopType::Yoyo;
  else if (loopType != "Restart")
    Log::Warning("tween: \"{}\" has an unknown loop type \"{}\"", Name(), loopType);

  if (animationType == "Move") {
    auto tw = Tweens::Move(t, endValue, duration);
    tw->SetRelative(isRelative);
    tween_ = tw;
  } else if (animationType == "LocalMove") {
    auto tw = Tweens::LocalMove(t, endValue, duration);
    tw->SetRelative(isRelative);
    tween_ = tw;
  } else if (animationType == "Scale") {
    auto tw = Tweens::Scale(t, endValue, duration);
    tw->SetRelative(isRelative);
    tween_ = tw;
  } else if (animationType == "Rotate") {
    Quaternion end = Quaternion::Euler(endValue);
    // A relative rotation is composed here, from the local rotation at the moment the tween is
    // made; the other types leave the offset to SetRelative.
    if (isRelative) end = t->LocalRotation() * end;
    tween_ = Tweens::LocalRotate(t, end, duration);
  } else {
    Log::Error("tween: \"{}\" has an unknown animation type \"{}\" (Move, LocalMove, Scale or Rotate)",
               Name(), animationType);
    return false;
  }
  // Without auto-kill the tween outlives its end, which PlayBackwards and Rewind depend on.
  tween_->SetEase(e)
      .SetDelay(delay)
      .SetLoops(loops, lt)
      .SetUnscaled(unscaledTime)
      .SetAutoKill(false)
      .SetId(id);
  // Ends with this component as well as with its target.
  tween_->SetLink(this);
  tween_->SetTarget(t);
  // The factory has already handed the tween to the engine as running, so it is held here until
  // the caller's PlayForward or Restart.
  tween_->Pause();
  return true;
}

void TweenAnimation::PlayForward() {
  if (Make()) tween_->PlayForward();
}

void TweenAnimation::PlayBackwards() {
  if (tween_ && tween_->IsActive()) tween_->PlayBackwards();
}

void TweenAnimation::Restart() {
  if (Make()) tween_->Restart();
}

void TweenAnimation::Rewind() {
  if (tween_ && tween_->IsActive()) tween_->Rewind();
}

void TweenAnimation::Pause() {
  if (tween_) tween_->Pause();
}

void TweenAnimation::Kill() {
  if (tween_) tween_->Kill();
  tween_.reset();
}

}  // namespace spire
