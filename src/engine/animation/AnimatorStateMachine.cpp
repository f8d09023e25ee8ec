// The per-layer state machine of Animator: requests, time, cross-fades and transitions.

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace spire {
namespace {

constexpr double kFadeEpsilon = kClipTimeEpsilon;
constexpr double kTimeEpsilon = kClipTimeEpsilon;

// Rounds to the nearest multiple of the time tolerance, so callers do not see the small drift that
// repeated additions leave behind.
float ReportedTime(double t) { return static_cast<float>(std::round(t / kTimeEpsilon) * kTimeEpsilon); }

}  // namespace

// Accepts the full name, the short name or a qualified name. For the last, only the full name at
// the end and the dot before it are compared; any text may stand in front of the dot.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  if (!state) return false;
  if (state->name == name || state->shortName == name) return true;
  // Layer-qualified: "<layer>.<full name>".
  return name.size() > state->name.size() + 1 &&
         name.substr(name.size() - state->name.size()) == state->name &&
         name[name.size() - state->name.size() - 1] == '.';
}

// The static string gives the returned reference something lasting to point to when there is no
// state.
const std::string& AnimatorStateInfo::Name() const {
  static const std::string empty;
  return state ? state->name : empty;
}

// Messages are compared by their full text, so the same problem with another state or parameter
// name is still reported once of its own.
void Animator::WarnOnce(const std::string& message) const {
  if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
  warned_.push_back(message);
  Log::Warning("animation: \"{}\" {}", gameObject() ? Name() : std::string("?"), message);
}

// Clearing before resizing builds every layer afresh, which drops running fades and waiting
// requests. Layers with states start in their default state at time 0.
void Animator::ResetLayers() {
  layers_.clear();
  if (!controller_) return;
  layers_.resize(controller_->layers.size());
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& def = controller_->layers[i];
    Layer& layer = layers_[i];
    layer.weight = i == 0 ? 1.0f : std::clamp(def.defaultWeight, 0.0f, 1.0f);
    if (!def.states.empty()) EnterState(layer.current, def.defaultState, 0);
  }
}

// Values are stored in the controller's order, so a parameter index from the controller addresses
// both arrays directly. Bools and triggers are kept as floats too, with nonzero meaning set.
void Animator::ResetParameters() {
  parameters_.clear();
  parameterVelocity_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters) parameters_.push_back(p.defaultValue);
  parameterVelocity_.assign(parameters_.size(), 0.0f);
}

// The layer is both input and output. A negative one searches all layers in order and is
// overwritten with the first that has the state. Callers may index layers_ with it only when the
// result is not -1.
int Animator::ResolveState(std::string_view name, int& layer, const char* caller) const {
  if (!controller_) {
    WarnOnce(fmt::format("{}(\"{}\") without a controller", caller, name));
    return -1;
  }
  if (layer >= 0) {
    if (layer >= LayerCount()) {
      WarnOnce(fmt::format("{}(\"{}\") on layer {}, which does not exist", caller, name, layer));
      return -1;
    }
    int s = controller_->FindState(layer, name);
    if (s < 0) WarnOnce(fmt::format("has no state \"{}\" on layer {}", name, layer));
    return s;
  }
  for (int l = 0; l < LayerCount(); ++l) {
    int s = controller_->FindState(l, name);
    if (s >= 0) {
      layer = l;
      return s;
    }
  }
  WarnOnce(fmt::format("has no state \"{}\"", name));
  return -1;
}

// Only float against non-float is told apart: a bool and a trigger pass for each other. Both a
// missing name and a wrong type give -1.
int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0) {
    WarnOnce(fmt::format("has no parameter \"{}\"", name));
    return -1;
  }
  bool isFloat = controller_->parameters[i].type == AnimatorParameterType::Float;
  if (isFloat != (type == AnimatorParameterType::Float)) {
    WarnOnce(fmt::format("parameter \"{}\" is not a {} parameter", name,
                         type == AnimatorParameterType::Float ? "float" : "bool or trigger"));
    return -1;
  }
  return i;
}

// Only records the request. It takes effect when the layer next advances, and a later Play or
// CrossFade before then replaces it.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int s = ResolveState(state, layer, "Play");
  if (s < 0) return;
  layers_[layer].pending = {Request::Kind::Play, s, 0, normalizedTime};
}

// A negative duration becomes 0, which ApplyRequest treats as an immediate cut.
void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTimeOffset) {
  int s = ResolveState(state, layer, "CrossFade");
  if (s < 0) return;
  layers_[layer].pending = {Request::Kind::CrossFade, s, std::max(0.0f, seconds), normalizedTimeOffset};
}

// Setting previous equal to time keeps the first step from covering a stretch that was never
// played. The emptied weights mark the playback as not yet weighed.
void Animator::EnterState(Playback& playback, int state, double time) {
  playback.state = state;
  playback.time = playback.previous = time;
  playback.entered = true;
  playback.clipWeights.clear();
}

// Takes the waiting request out of the layer, so it is carried out once. A start time of kKeepTime
// means none was asked for: a state that is already playing carries on, and any other starts at 0.
// An explicit time restarts even the current state.
void Animator::ApplyRequest(int layerIndex) {
  Layer& layer = layers_[layerIndex];
  Request r = std::exchange(layer.pending, Request{});
  const bool keep = r.time == kKeepTime;
  const double start = keep ? 0.0 : r.time;
  switch (r.kind) {
    case Request::Kind::None:
      return;
    case Request::Kind::Play:
      if (keep && layer.current.state == r.state) {
        // already playing: carry on
      } else if (keep && layer.fading && layer.next.state == r.state) {
        // Playing the state a fade is heading for ends the fade at once and keeps that state's
        // time.
        layer.current = std::move(layer.next);
      } else {
        EnterState(layer.current, r.state, start);
      }
      layer.fading = false;
      layer.next = Playback{};
      return;
    case Request::Kind::CrossFade:
      // The same fade is already under way; starting it again would set its progress back to zero.
      if (keep && layer.fading && layer.next.state == r.state) return;
      if (keep && layer.current.state == r.state) {
        // Asking for the current state again: stay in it, dropping any fade away from it.
        layer.fading = false;
        layer.next = Playback{};
        return;
      }
      if (r.seconds <= 0) {
        EnterState(layer.current, r.state, start);
        layer.fading = false;
        layer.next = Playback{};
        return;
      }
      // This also replaces a running fade: asked for C while fading from A to B, the layer drops B
      // and fades from A to C from the start.
      EnterState(layer.next, r.state, start);
      layer.fading = true;
      layer.fadeElapsed = 0;
      layer.fadeDuration = r.seconds;
      return;
  }
}

// Must run after a state is entered and again whenever parameters may have changed, because
// PlaybackLength and the pose read the stored weights. A parameter index out of range counts as 0.
void Animator::UpdateClipWeights(int layerIndex, Playback& p) const {
  const Motion& m = controller_->layers[layerIndex].states[p.state].motion;
  p.clipWeights.resize(static_cast<std::size_t>(m.ClipCount()));
  if (p.clipWeights.empty()) return;
  auto param = [this](int i) {
    return i >= 0 && i < static_cast<int>(parameters_.size()) ? parameters_[i] : 0.0f;
  };
  BlendTree::Weights(m, param(m.parameterXIndex), param(m.parameterYIndex), p.clipWeights.data());
}

namespace {
// The result is above zero in every case, so the time step can be divided by it.
double ClipLength(const AnimatorController& c, int clip) {
  const AnimationClip* k =
      clip >= 0 && clip < static_cast<int>(c.clips.size()) ? c.clips[clip].get() : nullptr;
  // A pose without duration counts its time as if one second long.
  return k && k->length > 0 ? k->length : 1.0;
}
}  // namespace

// A blend tree's length is the weighted mean of its clips, which all share one normalised time and
// so stay in step. Clips of 1 s at 0.25 and 2 s at 0.75 give 1.75 s. It relies on current clip
// weights; without any, the length is 1.
double Animator::PlaybackLength(int layerIndex, const Playback& p) const {
  const Motion& m = controller_->layers[layerIndex].states[p.state].motion;
  switch (m.kind) {
    case Motion::Kind::None:
      return 1.0;
    case Motion::Kind::Clip:
      return ClipLength(*controller_, m.clip);
    default:
      break;
  }
  double len = 0, total = 0;
  for (std::size_t i = 0; i < m.children.size() && i < p.clipWeights.size(); ++i) {
    len += p.clipWeights[i] * ClipLength(*controller_, m.children[i].clip);
    total += p.clipWeights[i];
  }
  return total > 0 && len > 0 ? len / total : 1.0;
}

// Multiplies the animator's speed, the state's speed and, if there is one, the speed parameter: 2
// * 0.5 * 3 = 3. A negative product runs the state backwards.
double Animator::StateRate(int layerIndex, const Playback& p) const {
  const AnimatorState& s = controller_->layers[layerIndex].states[p.state];
  double rate = static_cast<double>(speed_) * s.speed;
  if (s.speedParameter >= 0 && s.speedParameter < static_cast<int>(parameters_.size()))
    rate *= parameters_[s.speedParameter];
  return rate;
}

// An empty list holds, which leaves the decision to the exit time alone. A parameter index out of
// range reads as 0.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    float v = c.parameter >= 0 && c.parameter < static_cast<int>(parameters_.size())
                  ? parameters_[c.parameter]
                  : 0.0f;
    switch (c.mode) {
      case ConditionMode::If:
        if (v == 0) return false;
        break;
      case ConditionMode::IfNot:
        if (v != 0) return false;
        break;
      case ConditionMode::Greater:
        // In this form a NaN value fails the test, as it does for Less.
        if (!(v > c.threshold)) return false;
        break;
      case ConditionMode::Less:
        if (!(v < c.threshold)) return false;
        break;
    }
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, const AnimatorLayer& def,
                               const Playback& p) const {
  if (!t.hasExitTime) return true;
  const double e = t.exitTime;
  // Without looping, or for an exit at 1 or later, the test stays true once the time is reached,
  // so a condition met afterwards can still fire.
  if (!def.states[p.state].loop || e >= 1) return p.time + kTimeEpsilon >= e;
  // A looping state offers an exit below 1 once per play-through, when its time passes it.
  return std::floor(p.time - e + kTimeEpsilon) > std::floor(p.previous - e + kTimeEpsilon);
}

// Any trigger among the conditions is used up here, so one setting of it starts one transition.
// Other parameters keep their values.
void Animator::StartTransition(int layerIndex, const AnimatorTransition& t) {
  for (const auto& c : t.conditions)
    if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger)
      parameters_[c.parameter] = 0;
  Layer& layer = layers_[layerIndex];
  if (t.duration <= 0) {
    EnterState(layer.current, t.to, t.offset);
    layer.fading = false;
    layer.next = Playback{};
    // Transitions start after the layer has advanced, so the new state is weighed here. Otherwise
    // its weight list would stay empty, and the state without effect, until the next step.
    UpdateClipWeights(layerIndex, layer.current);
    return;
  }
  EnterState(layer.next, t.to, t.offset);
  UpdateClipWeights(layerIndex, layer.next);
  layer.fading = true;
  layer.fadeElapsed = 0;
  layer.fadeDuration = t.duration;
}

// Transitions from any state come before those of the current state, and within each list the
// first that qualifies wins. The return after a start matters: cur refers to live data that
// StartTransition may have replaced.
void Animator::CheckTransitions(int layerIndex) {
  const AnimatorLayer& def = controller_->layers[layerIndex];
  const Playback& cur = layers_[layerIndex].current;
  for (int ti : def.anyStateTransitions) {
    const AnimatorTransition& t = def.transitions[ti];
    if (t.to == cur.state && !t.canTransitionToSelf) continue;
    if (ConditionsHold(t) && ExitTimeReached(t, def, cur)) {
      StartTransition(layerIndex, t);
      return;
    }
  }
  for (int ti : def.states[cur.state].transitions) {
    const AnimatorTransition& t = def.transitions[ti];
    if (ConditionsHold(t) && ExitTimeReached(t, def, cur)) {
      StartTransition(layerIndex, t);
      return;
    }
  }
}

// One step of a layer: request, time, root motion, events, then the end of a fade or a look for
// new transitions. The weights are refreshed before the time moves, because the length of a blend
// tree depends on them.
void Animator::AdvanceLayer(int layerIndex, double dt) {
  Layer& layer = layers_[layerIndex];
  layer.root = {};
  ApplyRequest(layerIndex);
  if (layer.current.state < 0) return;
  auto advance = [&](Playback& p) {
    UpdateClipWeights(layerIndex, p);
    p.previous = p.time;
    // Seconds become normalised time: 0.1 s at rate 2 in a 4 s state adds 0.05.
    p.time += dt * StateRate(layerIndex, p) / PlaybackLength(layerIndex, p);
  };
  advance(layer.current);
  if (layer.fading) {
    advance(layer.next);
    layer.fadeElapsed += dt;
  }

  // Root motion and events of this stretch, before a hand-over can replace the states.
  const AnimatorLayer& def = controller_->layers[layerIndex];
  if (def.rootMotion) {
    // Root motion uses the fade progress after this step. The layer's own weight is not applied
    // here.
    double f = layer.fading ? std::clamp(layer.fadeElapsed / layer.fadeDuration, 0.0, 1.0) : 0.0;
    RootMotionDelta a = PlaybackRootMotion(layerIndex, layer.current);
    if (layer.fading) {
      RootMotionDelta b = PlaybackRootMotion(layerIndex, layer.next);
      float w = static_cast<float>(f);
      a.position = Vector3::Lerp(a.position, b.position, w);
      a.yaw += (b.yaw - a.yaw) * w;
    }
    layer.root = a;
  }
  // A layer faded out to weight 0 keeps its time and transitions going but collects no events.
  if (layerIndex == 0 || layer.weight > 0) {
    CollectEvents(layerIndex, layer.current);
    if (layer.fading) CollectEvents(layerIndex, layer.next);
  }

  if (layer.fading) {
    if (layer.fadeElapsed + kFadeEpsilon >= layer.fadeDuration) {
      // The incoming state takes over with its time and weights intact. No transition is checked
      // during a fade, nor in the step that ends it.
      layer.current = std::move(layer.next);
      layer.next = Playback{};
      layer.fading = false;
    }
    return;
  }
  CheckTransitions(layerIndex);
}

// The speed reported leaves out the animator's own speed. A blend tree that has not been weighed
// yet reports length 1.
AnimatorStateInfo Animator::Info(int layerIndex, const Playback& p) const {
  AnimatorStateInfo info;
  if (!controller_ || p.state < 0) return info;
  const AnimatorState& s = controller_->layers[layerIndex].states[p.state];
  info.state = &s;
  info.normalizedTime = ReportedTime(p.time);
  info.length = static_cast<float>(PlaybackLength(layerIndex, p));
  info.speed = s.speed * (s.speedParameter >= 0 && s.speedParameter < static_cast<int>(parameters_.size())
                              ? parameters_[s.speedParameter]
                              : 1.0f);
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  return Info(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount() || !layers_[layer].fading) return {};
  return Info(layer, layers_[layer].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() && layers_[layer].fading;
}

// Clips with zero weight are not counted, so the result can be smaller than the number of
// children.
int Animator::ClipCountOf(const Playback& p) const {
  if (p.state < 0) return 0;
  int n = 0;
  for (float w : p.clipWeights) n += w > 0 ? 1 : 0;
  return n;
}

int Animator::CurrentClipCount(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  const Layer& l = layers_[layer];
  if (l.current.state >= 0 && l.current.clipWeights.empty()) {
    // Not updated since it started: weigh it now.
    Playback copy = l.current;
    UpdateClipWeights(layer, copy);
    return ClipCountOf(copy);
  }
  return ClipCountOf(l.current);
}

int Animator::NextClipCount(int layer) const {
  if (layer < 0 || layer >= LayerCount() || !layers_[layer].fading) return 0;
  Playback copy = layers_[layer].next;
  // The weights are worked out on the copy, which leaves the stored playback unchanged in this
  // const method.
  if (copy.clipWeights.empty()) UpdateClipWeights(layer, copy);
  return ClipCountOf(copy);
}

}  // namespace spire
