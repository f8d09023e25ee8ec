// The pose, root-motion and IK stages of Animator.

#include "engine/animation/Animator.h"
#include "engine/animation/TwoBoneIK.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace spire {
namespace {

// Entry i of a playback's clip weights belongs to child i of a blend tree. A plain clip has just
// one weight, so i is ignored there.
int ClipOf(const Motion& m, std::size_t i) {
  return m.kind == Motion::Kind::Clip ? m.clip : m.children[i].clip;
}

float Dot4(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

struct Limb {
  IKGoal goal;
  IKHint hint;
  HumanBone upper, middle, end;
  bool bendsForward;  // knees bend forward, elbows back
};

constexpr Limb kLimbs[] = {
    {IKGoal::LeftFoot, IKHint::LeftKnee, HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg,
     HumanBone::LeftFoot, true},
    {IKGoal::RightFoot, IKHint::RightKnee, HumanBone::RightUpperLeg, HumanBone::RightLowerLeg,
     HumanBone::RightFoot, true},
    {IKGoal::LeftHand, IKHint::LeftElbow, HumanBone::LeftUpperArm, HumanBone::LeftLowerArm,
     HumanBone::LeftHand, false},
    {IKGoal::RightHand, IKHint::RightElbow, HumanBone::RightUpperArm, HumanBone::RightLowerArm,
     HumanBone::RightHand, false},
};

}  // namespace

// Turns a playback's normalised time into seconds within the clip. Looping keeps the fraction
// above the floor, so time running backwards wraps too: -0.25 on a 2 s clip samples at 1.5 s.
// Without looping, 1.5 is held at the end, 2 s. A missing clip gives 0.
double Animator::ClipSampleTime(int clip, const Playback& p, bool loop) const {
  const AnimationClip* k = clip >= 0 ? controller_->clips[clip].get() : nullptr;
  if (!k) return 0;
  double len = k->length;
  if (loop) return (p.time - std::floor(p.time)) * len;
  return std::clamp(p.time, 0.0, 1.0) * len;
}

RootMotionDelta Animator::PlaybackRootMotion(int layerIndex, const Playback& p) const {
  RootMotionDelta total;
  if (p.state < 0) return total;
  const Motion& m = controller_->layers[layerIndex].states[p.state].motion;
  for (std::size_t i = 0; i < p.clipWeights.size(); ++i) {
    float w = p.clipWeights[i];
    int c = ClipOf(m, i);
    const AnimationClip* k = c >= 0 ? controller_->clips[c].get() : nullptr;
    if (w <= 0 || !k || !k->HasRootMotion()) continue;
    RootMotionDelta d = k->RootMotion(p.previous * k->length, p.time * k->length);
    total.position += d.position * w;
    total.yaw += d.yaw * w;
  }
  return total;
}

// Rebuilds the whole pose from the rest values, so a property that no clip drives falls back to
// rest. Layers are then laid over it in index order, and the scene is written only once, at the
// end.
void Animator::EvaluatePose() {
  const int n = bindings_.Count();
  if (n == 0) return;
  for (int i = 0; i < n; ++i) pose_[i] = bindings_[i].rest;

  for (int li = 0; li < LayerCount(); ++li) {
    const Layer& layer = layers_[li];
    const float layerWeight = li == 0 ? 1.0f : layer.weight;
    if (layerWeight <= 0 || layer.current.state < 0) continue;
    // Each binding carries a bit per layer that may animate it. Shifting by 32 or more would be
    // undefined, so layers from index 32 on get no bit and drive nothing here.
    const std::uint32_t layerBit = li < 32 ? (1u << li) : 0u;
    // A new stamp makes the accumulators of the previous layer stale without clearing them. A
    // binding is zeroed and listed in touched_ when a curve first reaches it in this layer.
    ++stamp_;
    touched_.clear();
    const float fade = layer.fading
                           ? static_cast<float>(std::clamp(layer.fadeElapsed / layer.fadeDuration, 0.0, 1.0))
                           : 0.0f;

    auto accumulate = [&](const Playback& p, float stateWeight) {
      if (stateWeight <= 0 || p.state < 0) return;
      const AnimatorState& state = controller_->layers[li].states[p.state];
      for (std::size_t ci = 0; ci < p.clipWeights.size(); ++ci) {
        float w = p.clipWeights[ci] * stateWeight;
        int c = ClipOf(state.motion, ci);
        if (w <= 0 || c < 0 || !controller_->clips[c]) continue;
        const AnimationClip& clip = *controller_->clips[c];
        // Wrapping follows the clip's own loop flag, not the state's, so looping and one-shot
        // clips in one blend tree each sample by their own rule.
        const float t = static_cast<float>(ClipSampleTime(c, p, clip.loop));
        const std::vector<int>& map = clipBindings_[c];
        for (std::size_t k = 0; k < clip.curves.size(); ++k) {
          int b = map[k];
          if (b < 0 || !(bindings_[b].layers & layerBit)) continue;
          Vector4 v = clip.curves[k].curve.Evaluate(t);
          if (accumStamp_[b] != stamp_) {
            accumStamp_[b] = stamp_;
            accumWeight_[b] = 0;
            accumValue_[b] = Vector4();
            touched_.push_back(b);
          }
          // q and -q are the same rotation, but summing them would cancel out. Each sample is
          // flipped to the side of the pose below before it is added.
          if (bindings_[b].kind == ClipProperty::LocalRotation && Dot4(v, pose_[b]) < 0) v = v * -1.0f;
          accumValue_[b] = accumValue_[b] + v * w;
          accumWeight_[b] += w;
        }
      }
    };
    accumulate(layer.current, 1.0f - fade);
    if (layer.fading) accumulate(layer.next, fade);

    // Override blend: clips that leave a property alone keep what the layers below made of it.
    for (int b : touched_) {
      Vector4 lower = pose_[b];
      // The part of the weight that no clip claimed stays with the lower value. With lower 10, one
      // clip giving 20 at weight 0.5 and a full layer, this is 10 + (10 - 5) * 1 = 15.
      Vector4 v = lower + (accumValue_[b] - lower * accumWeight_[b]) * layerWeight;
      if (bindings_[b].kind == ClipProperty::LocalRotation)
        v = ToVector4(Quaternion::Normalize(ToQuaternion(v)));
      pose_[b] = v;
    }
  }
  for (int i = 0; i < n; ++i) bindings_.Write(i, pose_[i]);
}

// The deltas and the velocity are set before the handlers run, so that OnAnimatorMove can read
// them. The position delta is turned by the rotation held before this step's yaw. A zero deltaTime
// gives zero velocity instead of a division by zero.
void Animator::MoveRoot(const RootMotionDelta& local, float deltaTime) {
  Transform* t = transform();
  deltaRotation_ = Quaternion::Euler(0, local.yaw, 0);
  deltaPosition_ = t->Rotation() * local.position;
  velocity_ = deltaTime > 0 ? deltaPosition_ / deltaTime : Vector3();

  // Handlers are gathered before any is called, since a callback may change the component list.
  // Each is looked up again through its Ref just before its call.
  std::vector<Ref<Component>> handlers = std::move(componentScratch_);  // its storage, reused
  handlers.clear();
  for (const auto& c : gameObject()->Components())
    if (c.get() != this && c->IsEnabled() && c->HandlesAnimatorMove()) handlers.emplace_back(c.get());
  // An enabled handler replaces the built-in motion altogether, even if it moves nothing itself.
  const bool handled = !handlers.empty();
  for (auto& h : handlers)
    if (Component* c = h.Get()) c->OnAnimatorMove();
  componentScratch_ = std::move(handlers);
  if (handled) return;
  if (!applyRootMotion_ || (local.position == Vector3() && local.yaw == 0)) return;
  t->SetPositionAndRotation(t->Position() + deltaPosition_, deltaRotation_ * t->Rotation());
}

// Seeds every goal from the animated pose with zero weight, lets components change the goals, then
// solves once. Weights do not carry over: a component has to set them again in each pass. With
// several IK layers the callbacks run layer by layer on the same goals, so the last write wins.
void Animator::RunIKPass() {
  bool any = false;
  for (const auto& l : controller_->layers) any = any || l.ikPass;
  if (!any) return;

  for (int g = 0; g < 4; ++g) {
    Transform* end = skeleton_.Bone(kLimbs[g].end);
    Goal& goal = goals_[static_cast<int>(kLimbs[g].goal)];
    goal.position = end ? end->Position() : transform()->Position();
    goal.rotation = end ? end->Rotation() : transform()->Rotation();
    goal.positionWeight = goal.rotationWeight = 0;
    animatedGoals_[static_cast<int>(kLimbs[g].goal)] = goal;
    hints_[g].weight = 0;
  }
  bodyPositionSet_ = bodyRotationSet_ = false;
  lookAtWeight_ = 0;

  std::vector<Ref<Component>> targets = std::move(componentScratch_);  // its storage, reused
  targets.clear();
  for (const auto& c : gameObject()->Components()) targets.emplace_back(c.get());
  for (int li = 0; li < LayerCount(); ++li) {
    if (!controller_->layers[li].ikPass) continue;
    for (auto& ref : targets)
      if (Component* c = ref.Get(); c && c->IsEnabled()) c->OnAnimatorIK(li);
  }
  componentScratch_ = std::move(targets);
  // Other skeletons still get the callbacks, but nothing is solved for them.
  if (skeleton_.IsHuman()) SolveIK();
}

// Works from the hips outwards. Moving the hips or turning the upper body carries the limbs along,
// so the limbs come last and reach for their goals from where they finally start.
void Animator::SolveIK() {
  Transform* hips = skeleton_.Bone(HumanBone::Hips);
  if (bodyRotationSet_) hips->SetRotation(bodyRotation_);
  if (bodyPositionSet_) hips->SetPosition(bodyPosition_);
  SolveLookAt();
  const Vector3 forward = transform()->Forward();
  for (const Limb& limb : kLimbs) {
    const Goal& goal = goals_[static_cast<int>(limb.goal)];
    Transform* upper = skeleton_.Bone(limb.upper);
    Transform* middle = skeleton_.Bone(limb.middle);
    Transform* end = skeleton_.Bone(limb.end);
    if (!end) continue;
    if (goal.positionWeight > 0 && upper && middle) {
      // The animated bend, nudged so that a straight limb still has a side to bend to.
      Vector3 pole = middle->Position() + forward * (limb.bendsForward ? 0.01f : -0.01f);
      const Hint& hint = hints_[static_cast<int>(limb.hint)];
      if (hint.weight > 0) pole = Vector3::Lerp(pole, hint.position, Mathf::Clamp01(hint.weight));
      TwoBoneIK::Apply(*upper, *middle, *end, goal.position, pole, goal.positionWeight);
    }
    // Done after the position solve, which turns the bones above and would carry the end bone away
    // from a rotation set earlier.
    if (goal.rotationWeight > 0)
      end->SetRotation(
          Quaternion::Slerp(end->Rotation(), goal.rotation, Mathf::Clamp01(goal.rotationWeight)));
  }
}

// Turns the body first and then the head, which measures its own angle from the pose the body left
// it in. The clamp narrows the reach: 0 allows 180 degrees, 0.5 allows 90 and 1 allows none.
void Animator::SolveLookAt() {
  if (lookAtWeight_ <= 0) return;
  const float maxAngle = 180.0f * (1.0f - Mathf::Clamp01(lookAtClamp_));
  Transform* body = skeleton_.Bone(HumanBone::Chest);
  if (!body) body = skeleton_.Bone(HumanBone::Spine);
  const std::pair<Transform*, float> parts[] = {{body, lookAtBody_},
                                                {skeleton_.Bone(HumanBone::Head), lookAtHead_}};
  for (const auto& [bone, share] : parts) {
    if (!bone || share <= 0) continue;
    Vector3 to = lookAtPosition_ - bone->Position();
    // A target practically on the bone gives no usable direction.
    if (to.SqrMagnitude() < 1e-8f) continue;
    Quaternion turn = Quaternion::FromToRotation(bone->Forward(), to);
    float angle = Quaternion::Angle(Quaternion::Identity(), turn);
    // A turn beyond the limit is shortened, not dropped: 120 degrees with a limit of 90 becomes 90
    // / 120 = 0.75 of the turn.
    if (angle > maxAngle)
      turn = angle > 0 ? Quaternion::Slerp(Quaternion::Identity(), turn, maxAngle / angle) : turn;
    float w = Mathf::Clamp01(lookAtWeight_ * share);
    bone->SetRotation(Quaternion::Slerp(Quaternion::Identity(), turn, w) * bone->Rotation());
  }
}

}  // namespace spire
