/*
 * Plays a controller on an object: binds its clips to the hierarchy, keeps the parameters that
 * scripts set and advances the layers. The animation subsystem calls Advance, which steps the
 * layers, blends their root motion, evaluates the pose, moves the root, runs the IK pass and fires
 * events last. Bind has to run before any of this and again whenever the controller changes, since
 * the bindings are laid out after its clips and layers.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <limits>

namespace spire {

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("controller", controller_);
  v.Field("updateMode", updateMode_);
  v.Field("applyRootMotion", applyRootMotion_);
  v.Field("speed", speed_);
  v.Field("keepStateOnDisable", keepStateOnDisable_);
}

void Animator::Awake() {
  if (auto* s = AnimationSubsystem::Of(*this)) s->Add(this);
  Bind();
}

void Animator::OnEnable() {
  // Like a freshly created animator, one that comes back starts over in its default states.
  if (wasDisabled_ && !keepStateOnDisable_) {
    ResetLayers();
    ResetParameters();
  }
  wasDisabled_ = false;
}

// Only notes the fact. The reset waits for OnEnable, so keepStateOnDisable_ counts as it stands
// when the animator comes back.
void Animator::OnDisable() { wasDisabled_ = true; }

void Animator::OnDestroy() {
  if (auto* s = AnimationSubsystem::Of(*this)) s->Remove(this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  // The old bindings follow the clips and layers of the previous controller and can't be used with
  // the new one.
  Bind();
}

void Animator::Rebind() { Bind(); }

// Rebuilds everything that depends on the hierarchy or the controller, then resets layers and
// parameters, so playback starts over and values set earlier are lost.
void Animator::Bind() {
  // Must come before Clear, which drops the bindings that the rest values are restored through.
  bindings_.RestoreRest();
  bindings_.Clear();
  clipBindings_.clear();
  pendingEvents_.clear();
  Transform* root = gameObject() ? transform() : nullptr;
  skeleton_.Bind(root);
  // Stays false without a game object, and Advance then tries again.
  bound_ = root != nullptr;
  if (root && skeleton_.IsHuman()) {
    // Every bone is reset to its bound pose each update, so IK never builds on last frame's IK.
    for (int b = 0; b < kHumanBoneCount; ++b)
      bindings_.BindTransform(skeleton_.Bone(static_cast<HumanBone>(b)), ClipProperty::LocalRotation);
    bindings_.BindTransform(skeleton_.Bone(HumanBone::Hips), ClipProperty::LocalPosition);
  }
  if (controller_ && root) {
    for (const auto& clip : controller_->clips) {
      std::vector<int> map;
      if (clip) {
        map.reserve(clip->curves.size());
        for (const auto& curve : clip->curves)
          map.push_back(bindings_.Bind(root, &skeleton_, curve, clip->name));
      }
      // Added for a null clip too, so that an index into the controller's clips is also valid
      // here.
      clipBindings_.push_back(std::move(map));
    }
    // Layer masks: a layer may drive only the subtrees its mask names.
    for (std::size_t li = 0; li < controller_->layers.size() && li < 32; ++li) {
      const auto& mask = controller_->layers[li].mask;
      if (mask.empty()) continue;
      std::vector<Transform*> allowed;
      for (const auto& entry : mask) {
        Transform* t = nullptr;
        // An entry is tried as a bone name first and as a child path second.
        if (auto bone = HumanBoneFromName(entry)) t = skeleton_.Bone(*bone);
        if (!t) t = root->Find(entry);
        if (t)
          allowed.push_back(t);
        else
          WarnOnce(fmt::format("layer \"{}\" masks \"{}\", which does not exist",
                               controller_->layers[li].name, entry));
      }
      for (int b = 0; b < bindings_.Count(); ++b) {
        Transform* target = bindings_[b].transform.Get();
        // If none of the mask's entries exist, allowed is empty and the layer loses all bindings
        // instead of driving everything.
        bool in = target && std::any_of(allowed.begin(), allowed.end(),
                                        [&](Transform* a) { return target->IsChildOf(a); });
        // Clears only this layer's bit: for layer 2 that is the bit of value 4, and other layers
        // keep theirs.
        if (!in) bindings_[b].layers &= ~(1u << li);
      }
    }
  }
  // These arrays run parallel to the bindings, one element each, so they must be resized whenever
  // the bindings are rebuilt.
  const auto n = static_cast<std::size_t>(bindings_.Count());
  pose_.assign(n, Vector4());
  accumValue_.assign(n, Vector4());
  accumWeight_.assign(n, 0.0f);
  accumStamp_.assign(n, 0u);
  stamp_ = 0;
  ResetLayers();
  ResetParameters();
}

// ---- parameters

void Animator::SetFloat(std::string_view name, float value) {
  int i = ParameterIndex(name, AnimatorParameterType::Float);
  if (i < 0) return;
  parameters_[i] = value;
  // A value set directly ends any damping, so a later damped call starts without leftover speed.
  parameterVelocity_[i] = 0;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  int i = ParameterIndex(name, AnimatorParameterType::Float);
  if (i < 0) return;
  // Moves only part of the way per call and keeps its speed in parameterVelocity_, so it has to be
  // called repeatedly until the value arrives. The infinity means no limit on that speed.
  parameters_[i] = Mathf::SmoothDamp(parameters_[i], value, parameterVelocity_[i], dampTime,
                                     std::numeric_limits<float>::infinity(), deltaTime);
}

float Animator::GetFloat(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Float);
  return i < 0 ? 0.0f : parameters_[i];
}

void Animator::SetBool(std::string_view name, bool value) {
  int i = ParameterIndex(name, AnimatorParameterType::Bool);
  if (i >= 0) parameters_[i] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Bool);
  // Bools share the float storage, with 0 for false.
  return i >= 0 && parameters_[i] != 0;
}

// Goes through SetBool, so the trigger is looked up as a Bool parameter and stored as 1.
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

// ---- layers

int Animator::GetLayerIndex(std::string_view name) const {
  return controller_ ? controller_->FindLayer(name) : -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  // The base layer counts in full whatever weight is stored for it, which is why SetLayerWeight
  // refuses layer 0.
  return layer == 0 ? 1.0f : layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer <= 0 || layer >= LayerCount()) return;
  layers_[layer].weight = Mathf::Clamp01(weight);
}

// ---- update

void Animator::Advance(float deltaTime) {
  // Cleared before the early return, so that no movement from the last update is left to read when
  // nothing plays.
  deltaPosition_ = velocity_ = Vector3();
  deltaRotation_ = Quaternion::Identity();
  if (!controller_ || layers_.empty() || !gameObject()) return;
  if (!bound_) Bind();
  RootMotionDelta root;
  for (int li = 0; li < LayerCount(); ++li) {
    AdvanceLayer(li, deltaTime);
    if (!controller_->layers[li].rootMotion) continue;
    // The layer has been advanced already, so with no weight it keeps its time and is only left
    // out of the root motion.
    const float w = li == 0 ? 1.0f : layers_[li].weight;
    if (w <= 0) continue;
    const RootMotionDelta& d = layers_[li].root;
    root.position = Vector3::Lerp(root.position, d.position, w);
    // Higher layers pull the result towards their own motion: 10 degrees from the base layer and
    // 30 from a layer of weight 0.25 give 10 + 20 * 0.25 = 15.
    root.yaw += (d.yaw - root.yaw) * w;
  }
  EvaluatePose();
  MoveRoot(root, deltaTime);
  RunIKPass();
  // Last, because receivers run outside code. One that calls SetController rebuilds the bindings
  // only after the steps above have finished with them.
  FireEvents();
}

void Animator::CollectEvents(int layerIndex, Playback& p) {
  // True only for the first collection after a state was entered, so that an event at the very
  // start fires once.
  const bool includeStart = p.entered;
  p.entered = false;
  if (p.state < 0) return;
  const Motion& m = controller_->layers[layerIndex].states[p.state].motion;
  for (std::size_t i = 0; i < p.clipWeights.size(); ++i) {
    // clipWeights runs parallel to the children of a blended motion, while a plain clip motion
    // takes its clip from the motion itself.
    int c = m.kind == Motion::Kind::Clip ? m.clip : m.children[i].clip;
    const AnimationClip* k = c >= 0 ? controller_->clips[c].get() : nullptr;
    if (p.clipWeights[i] <= 0 || !k || k->events.empty()) continue;
    // Both ends are shifted by the same small amount, so consecutive windows meet without gap or
    // overlap. Going from 0.5 to 0.6 covers up to 0.600001, and a next call with previous = 0.6
    // starts just after that. The times are fractions of the clip, hence the factor of length.
    const double from = includeStart ? p.previous : p.previous + kClipTimeEpsilon;
    k->ForEachEvent(from * k->length, (p.time + kClipTimeEpsilon) * k->length, includeStart,
                    [this](const AnimationEvent& e) { pendingEvents_.push_back(e); });
  }
}

void Animator::FireEvents() {
  if (pendingEvents_.empty()) return;
  // The queue is moved out first, because a receiver may cause a Bind, which clears pendingEvents_
  // while this loop runs.
  std::vector<AnimationEvent> events = std::exchange(pendingEvents_, {});
  std::vector<Ref<Component>> targets;
  // Taken once as references: a component destroyed by an earlier receiver yields null and is
  // skipped, and one added meanwhile does not disturb the loop.
  for (const auto& c : gameObject()->Components()) targets.emplace_back(c.get());
  for (const auto& e : events) {
    int handled = 0;
    for (auto& ref : targets)
      if (Component* c = ref.Get()) handled += InvokeMethod(*c, e.function, e.argument) ? 1 : 0;
    // Every component that has the method is called, not just the first; the warning comes only if
    // none did.
    if (handled == 0) WarnOnce(fmt::format("has no receiver for animation event \"{}\"", e.function));
  }
}

// ---- IK

void Animator::SetIKPosition(IKGoal goal, Vector3 position) {
  goals_[static_cast<int>(goal)].position = position;
}
void Animator::SetIKRotation(IKGoal goal, Quaternion rotation) {
  goals_[static_cast<int>(goal)].rotation = rotation;
}
void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
  goals_[static_cast<int>(goal)].positionWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKRotationWeight(IKGoal goal, float weight) {
  goals_[static_cast<int>(goal)].rotationWeight = Mathf::Clamp01(weight);
}
Vector3 Animator::GetIKPosition(IKGoal goal) const { return goals_[static_cast<int>(goal)].position; }
Quaternion Animator::GetIKRotation(IKGoal goal) const { return goals_[static_cast<int>(goal)].rotation; }
float Animator::GetIKPositionWeight(IKGoal goal) const {
  return goals_[static_cast<int>(goal)].positionWeight;
}
float Animator::GetIKRotationWeight(IKGoal goal) const {
  return goals_[static_cast<int>(goal)].rotationWeight;
}
Vector3 Animator::AnimatedIKPosition(IKGoal goal) const {
  // Kept apart from the goals that the setters write, so setting a goal does not change what is
  // read here.
  return animatedGoals_[static_cast<int>(goal)].position;
}
Quaternion Animator::AnimatedIKRotation(IKGoal goal) const {
  return animatedGoals_[static_cast<int>(goal)].rotation;
}
void Animator::SetIKHintPosition(IKHint hint, Vector3 position) {
  hints_[static_cast<int>(hint)].position = position;
}
void Animator::SetIKHintPositionWeight(IKHint hint, float weight) {
  hints_[static_cast<int>(hint)].weight = Mathf::Clamp01(weight);
}

Vector3 Animator::BodyPosition() const {
  // A position set by SetBodyPosition wins while its flag is up. Otherwise the hips are used, then
  // the object itself, and the origin if there is no object.
  if (bodyPositionSet_) return bodyPosition_;
  Transform* hips = skeleton_.Bone(HumanBone::Hips);
  return hips ? hips->Position() : (gameObject() ? transform()->Position() : Vector3());
}

void Animator::SetBodyPosition(Vector3 position) {
  bodyPosition_ = position;
  bodyPositionSet_ = true;
}

Quaternion Animator::BodyRotation() const {
  // Has its own flag, so a set rotation can go together with a position still read from the hips.
  if (bodyRotationSet_) return bodyRotation_;
  Transform* hips = skeleton_.Bone(HumanBone::Hips);
  return hips ? hips->Rotation() : (gameObject() ? transform()->Rotation() : Quaternion());
}

void Animator::SetBodyRotation(Quaternion rotation) {
  bodyRotation_ = rotation;
  bodyRotationSet_ = true;
}

void Animator::SetLookAtPosition(Vector3 position) { lookAtPosition_ = position; }

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
  (void)eyesWeight;
  // Weights are held in 0..1: 1.5 is stored as 1 and -0.2 as 0.
  lookAtWeight_ = Mathf::Clamp01(weight);
  lookAtBody_ = Mathf::Clamp01(bodyWeight);
  lookAtHead_ = Mathf::Clamp01(headWeight);
  lookAtClamp_ = Mathf::Clamp01(clampWeight);
}

}  // namespace spire
