/*
 * Plays one clip at a time by binding its curves once and writing their values on every update.
 * Both Play forms lead to Begin, which resets the clock, binds the curves and samples the first
 * pose; Advance then moves the clock, samples again and sends out the events it passed. An empty
 * playing_ means idle, and Sample relies on it being set.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/animation/AnimationSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace spire {

void ClipPlayer::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("clip", clip_);
  v.Field("clips", clips_);
  v.Field("playAutomatically", playAutomatically_);
  v.Field("unscaledTime", unscaledTime_);
}

void ClipPlayer::Awake() {
  if (auto* s = AnimationSubsystem::Of(*this)) s->Add(this);
}

void ClipPlayer::OnEnable() {
  if (playAutomatically_ && clip_) Play();
}

void ClipPlayer::OnDestroy() {
  if (auto* s = AnimationSubsystem::Of(*this)) s->Remove(this);
}

// The default clip is tested first, then the list in order, so the first match wins when names
// repeat. The result points into the player's own members and goes stale once clips_ changes.
const std::shared_ptr<AnimationClip>* ClipPlayer::Find(std::string_view name) const {
  if (clip_ && clip_->name == name) return &clip_;
  for (const auto& c : clips_)
    if (c && c->name == name) return &c;
  return nullptr;
}

void ClipPlayer::Play() {
  if (!clip_) {
    Log::Warning("animation: clip player on \"{}\" has no default clip", Name());
    return;
  }
  Begin(clip_);
}

bool ClipPlayer::Play(std::string_view clipName) {
  const auto* clip = Find(clipName);
  if (!clip) {
    Log::Warning("animation: clip player on \"{}\" has no clip \"{}\"", Name(), clipName);
    return false;
  }
  Begin(*clip);
  return true;
}

void ClipPlayer::Stop() { playing_.reset(); }

bool ClipPlayer::IsPlaying(std::string_view clipName) const { return playing_ && playing_->name == clipName; }

void ClipPlayer::Begin(const std::shared_ptr<AnimationClip>& clip) {
  playing_ = clip;
  time_ = 0;
  entered_ = true;
  // Sample pairs this list with the clip's curves by index, so a curve without a target still
  // takes a slot, holding -1.
  curveBindings_.clear();
  for (const auto& curve : clip->curves)
    curveBindings_.push_back(bindings_.Bind(transform(), nullptr, curve, clip->name));
  Sample();
}

void ClipPlayer::Sample() {
  const AnimationClip& clip = *playing_;
  double t = time_;
  // The clock of a looping clip keeps growing and is wrapped only here: 2.5 s into a 1 s clip
  // samples at 0.5.
  if (clip.loop && clip.length > 0)
    t = std::fmod(t, static_cast<double>(clip.length));
  else
    t = std::min(t, static_cast<double>(clip.length));
  for (std::size_t i = 0; i < clip.curves.size(); ++i)
    if (curveBindings_[i] >= 0)
      bindings_.Write(curveBindings_[i], clip.curves[i].curve.Evaluate(static_cast<float>(t)));
}

void ClipPlayer::Advance(float deltaTime) {
  if (!playing_) return;
  std::shared_ptr<AnimationClip> clip = playing_;  // an event may start another clip
  // After the first update the window starts where the previous one ended, at the old time plus
  // epsilon, so consecutive windows meet without overlap.
  double from = entered_ ? time_ : time_ + kClipTimeEpsilon;
  time_ += std::max(0.0f, deltaTime);
  bool finished = !clip->loop && time_ + kClipTimeEpsilon >= clip->length;
  if (finished) time_ = clip->length;
  Sample();
  std::vector<AnimationEvent> events;
  clip->ForEachEvent(from, time_ + kClipTimeEpsilon, entered_,
                     [&](const AnimationEvent& e) { events.push_back(e); });
  // Player state is settled before any receiver runs: a handler may call Play, and clearing
  // entered_ or playing_ afterwards would undo that new start.
  entered_ = false;
  if (finished) playing_.reset();
  for (const auto& e : events) {
    int handled = 0;
    // Handlers may add or destroy components, so the loop runs over a copied list of refs and
    // skips those that read null.
    std::vector<Ref<Component>> targets;
    for (const auto& c : gameObject()->Components()) targets.emplace_back(c.get());
    for (auto& ref : targets)
      if (Component* c = ref.Get()) handled += InvokeMethod(*c, e.function, e.argument) ? 1 : 0;
    if (handled == 0 && std::find(warned_.begin(), warned_.end(), e.function) == warned_.end()) {
      warned_.push_back(e.function);
      Log::Warning("animation: \"{}\" has no receiver for animation event \"{}\"", Name(), e.function);
    }
  }
}

}  // namespace spire
