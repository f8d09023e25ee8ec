/*
 * Queues animation states per layer and applies them in the physics tick. SetAnimatorState only
 * fills the layer's slot; the next FixedUpdate starts the cross-fade once and from then on keeps
 * easing the layer's weight toward its goal. Parameter setters bypass the slots and write to the
 * animator directly.
 */
#include "character/AnimatorManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>
#include <limits>

namespace Tolmar::ThirdPersonSystem {

using spire::Time;

namespace {
constexpr const char* kEmptyState = "Empty";
}

void AnimatorManager::Awake() { m_Animator = GetComponent<spire::Animator>(); }

void AnimatorManager::SetAnimatorState(const std::string& newState) {
  SetAnimatorState(newState, m_TransitionDuration, BaseLayerIndex);
}

void AnimatorManager::SetAnimatorState(const std::string& newState, float transitionDuration, int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    spire::Log::Warning("AnimatorManager: layer {} out of range for state {}", layer, newState);
    return;
  }
  // A new request replaces the whole slot, so of two made for one layer before a tick, only the
  // later is played.
  m_AnimatorStates[layer].emplace(newState, layer, transitionDuration);
}

void AnimatorManager::FixedUpdate() {
  spire::Animator* animator = m_Animator.Get();
  if (!animator) return;
  float step = Time::FixedDeltaTime();
  for (auto& slot : m_AnimatorStates) {
    if (!slot) continue;
    AnimatorState& s = *slot;
    // The slot array and the animator's layers are counted separately. Skipping here, before
    // doTransition is cleared, leaves the request pending.
    if (s.Layer >= animator->LayerCount()) continue;
    if (s.doTransition) {
      s.doTransition = false;
      // "Empty" starts no cross-fade: the layer keeps its current state while its weight eases to
      // 0.
      if (s.State == kEmptyState) {
        s.layerWeight = 0;
      } else {
        s.layerWeight = 1;
        animator->CrossFade(s.State, s.TransitionTime, s.Layer);
      }
    }
    // Starts from the animator's actual weight and uses the cross-fade's own time, so weight and
    // pose change at a similar pace.
    float weight = spire::Mathf::SmoothDamp(animator->GetLayerWeight(s.Layer), s.layerWeight, s.layerVelocity,
                                            s.TransitionTime, std::numeric_limits<float>::infinity(), step);
    animator->SetLayerWeight(s.Layer, weight);
  }
}

void AnimatorManager::SetFloatParameter(const std::string& parameter, float value, float dampTime) {
  if (spire::Animator* animator = m_Animator.Get())
    animator->SetFloat(parameter, value, dampTime, Time::FixedDeltaTime());
}

void AnimatorManager::SetFloatParameter(const std::string& parameter, float value) {
  if (spire::Animator* animator = m_Animator.Get()) animator->SetFloat(parameter, value);
}

void AnimatorManager::SetForwardParameter(float value) { SetForwardParameter(value, m_TransitionDuration); }
void AnimatorManager::SetForwardParameter(float value, float dampTime) {
  SetFloatParameter(m_ForwardAnimatorParameter, value, dampTime);
}
void AnimatorManager::SetHorizontalParameter(float value) {
  SetHorizontalParameter(value, m_TransitionDuration);
}
void AnimatorManager::SetHorizontalParameter(float value, float dampTime) {
  SetFloatParameter(m_HorizontalAnimatorParameter, value, dampTime);
}
void AnimatorManager::SetTurnParameter(float turn) { SetTurnParameter(turn, m_TransitionDuration); }
void AnimatorManager::SetTurnParameter(float turn, float dampTime) {
  SetFloatParameter(m_TurnAnimatorParameter, turn, dampTime);
}

bool AnimatorManager::HasFinishedAnimation(const std::string& state) const {
  return HasFinishedAnimation(state, BaseLayerIndex, false);
}

bool AnimatorManager::HasFinishedAnimation(const std::string& state, int layer, bool includeLoop) const {
  spire::Animator* animator = m_Animator.Get();
  if (!animator || layer < 0 || layer >= animator->LayerCount()) return false;
  spire::AnimatorStateInfo info = animator->GetCurrentStateInfo(layer);
  // False while another state is current, which includes the time before a queued request has been
  // applied.
  if (!info.IsValid() || !info.IsName(state)) return false;
  if (info.loop && !includeLoop) return false;
  float t = info.normalizedTime;
  // The whole part counts completed passes, so only the fraction is compared: 0.95 and 2.95 both
  // pass, while 1.05 leaves 0.05 and fails. The answer is true only during the last tenth of a
  // pass, so callers have to poll it often enough to land there.
  return t - std::floor(t) >= 0.9f;
}

void AnimatorManager::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_TransitionDuration", m_TransitionDuration);
  v.Field("m_ForwardAnimatorParameter", m_ForwardAnimatorParameter);
  v.Field("m_HorizontalAnimatorParameter", m_HorizontalAnimatorParameter);
  v.Field("m_TurnAnimatorParameter", m_TurnAnimatorParameter);
}

void AnimatorManager::Register() {
  spire::TypeRegistry::Register<AnimatorManager, spire::Component>("AnimatorManager");
}

}  // namespace Tolmar::ThirdPersonSystem
