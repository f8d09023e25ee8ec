#pragma once
// Plays an animator controller on its object: state machine per layer, pose blending onto the
// object's children, root motion, the IK pass and clip events.
//
// One update (Advance), in this order: requests made since the last update take effect (the
// last Play/CrossFade per layer wins); state times move on by the step; a finished cross-fade
// hands over to its new state; automatic transitions are checked; the pose is blended and
// written; root motion moves the object, or goes to the components that handle it; the IK pass
// calls OnAnimatorIK(layer) on the object's components and the solver applies the goals; clip
// events fire. Animators are updated by the animation subsystem according to their update mode.
//
// Cross-fades are timed in seconds. While one runs, the current state is still the old one and
// the next state is the new one (which starts at its offset, normalised time 0 by default, and
// plays on during the fade); the new state becomes current when the fade ends.
// Normalised time counts play-throughs: 1 is one, and it keeps growing past 1 (a non-looping
// clip holds its last pose, a looping one starts over).

#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/PropertyBindings.h"
#include "engine/core/Component.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spire {

enum class AnimatorUpdateMode : int {
  Normal = 0,          // once a frame, game time
  AnimatePhysics = 1,  // once a physics step
  UnscaledTime = 2,    // once a frame, unscaled time (plays on while the game is paused)
};

enum class IKGoal : int { LeftFoot, RightFoot, LeftHand, RightHand };
enum class IKHint : int { LeftKnee, RightKnee, LeftElbow, RightElbow };

// A snapshot of a layer's current or next state.
struct AnimatorStateInfo {
  const AnimatorState* state = nullptr;  // valid until the controller changes; null: no state
  float normalizedTime = 0;              // play-throughs since the state started
  float length = 0;                      // seconds of one play-through at speed 1 (empty states: 1)
  float speed = 1;                       // state speed × speed parameter
  bool loop = false;

  bool IsValid() const { return state != nullptr; }
  // Full name ("Climb.Braced"), layer-qualified name or short name ("Braced").
  bool IsName(std::string_view name) const;
  const std::string& Name() const;  // full name, empty when invalid
};

class Animator : public Component {
 public:
  // As a time argument: keep the time of a state that is already playing, else start at 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator();
  ~Animator() override;

  // ---- controller
  const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }
  // Binds the new controller to the object's tree and starts every layer in its default state.
  void SetController(std::shared_ptr<AnimatorController> controller);
  // Finds bones and animated children again (after the tree changed) and restarts the layers.
  void Rebind();

  // ---- playback. `layer` -1: the first layer that has the state. Unknown states are logged.
  // Switches at once (on the next update) to `state` at `normalizedTime`.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  // Cross-fades to `state` over `seconds`. A request for the state that is already current (or
  // already being faded to) changes nothing unless an explicit offset asks for a restart; a
  // request for the current state while fading away from it cancels that fade.
  void CrossFade(std::string_view state, float seconds, int layer = -1,
                 float normalizedTimeOffset = kKeepTime);

  // ---- parameters. Unknown names are logged once and read as 0 / false.
  void SetFloat(std::string_view name, float value);
  // Critically damped approach toward `value` with smoothing time `dampTime` over `deltaTime`.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);  // stays set until a transition uses it
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // ---- state information
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  AnimatorStateInfo GetNextStateInfo(int layer) const;  // invalid unless in transition
  bool IsInTransition(int layer) const;
  int CurrentClipCount(int layer) const;  // clips of the current state with weight > 0
  int NextClipCount(int layer) const;     // clips of the next state (0 unless in transition)
  int PlayingClipCount(int layer) const { return CurrentClipCount(layer) + NextClipCount(layer); }

  // ---- layers
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;  // -1 when missing
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // 0..1; layer 0 always plays at 1

  // ---- update
  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }  // multiplies every state's speed
  bool ApplyRootMotion() const { return applyRootMotion_; }
  void SetApplyRootMotion(bool on) { applyRootMotion_ = on; }
  // One update of `deltaTime` seconds (the subsystem calls this; tests may too).
  void Advance(float deltaTime);

  // ---- root motion of the last update (world space)
  Vector3 DeltaPosition() const { return deltaPosition_; }
  Quaternion DeltaRotation() const { return deltaRotation_; }
  Vector3 Velocity() const { return velocity_; }  // delta position / step, metres per second

  // ---- humanoid (bones named by the HumanoidSkeleton table)
  bool IsHuman() const { return skeleton_.IsHuman(); }
  Transform* GetBoneTransform(HumanBone bone) const { return skeleton_.Bone(bone); }

  // ---- IK: set inside OnAnimatorIK; every update starts with all weights at 0 and every goal
  // at its animated pose. Weights 0..1.
  void SetIKPosition(IKGoal goal, Vector3 position);
  void SetIKRotation(IKGoal goal, Quaternion rotation);
  void SetIKPositionWeight(IKGoal goal, float weight);
  void SetIKRotationWeight(IKGoal goal, float weight);
  Vector3 GetIKPosition(IKGoal goal) const;  // the goal as set, or the animated position
  Quaternion GetIKRotation(IKGoal goal) const;
  float GetIKPositionWeight(IKGoal goal) const;
  float GetIKRotationWeight(IKGoal goal) const;
  Vector3 AnimatedIKPosition(IKGoal goal) const;  // the hand or foot as animated, before IK
  Quaternion AnimatedIKRotation(IKGoal goal) const;
  // The middle joint of a limb bends toward the hint point (weight 0: toward the animated bend).
  void SetIKHintPosition(IKHint hint, Vector3 position);
  void SetIKHintPositionWeight(IKHint hint, float weight);
  // The body is the hips bone. Reading gives its current world pose; setting moves it (and the
  // whole skeleton below it) before the limbs are solved.
  Vector3 BodyPosition() const;
  void SetBodyPosition(Vector3 position);
  Quaternion BodyRotation() const;
  void SetBodyRotation(Quaternion rotation);
  // Turns the chest and head (their +z axes) toward a point.
  void SetLookAtPosition(Vector3 position);
  // weight: overall; body/head/eyes: shares of the chest and head turn (eyes are not modelled);
  // clamp: 0 turns freely, 1 not at all, 0.5 at most 90 degrees.
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                       float clampWeight = 0.5f);

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Playback {
    int state = -1;
    double time = 0;      // normalised time after the last update
    double previous = 0;  // normalised time before it
    bool entered = true;  // not yet updated since it started (events at its start time fire)
    std::vector<float> clipWeights;
  };
  struct Request {
    enum class Kind { None, Play, CrossFade } kind = Kind::None;
    int state = -1;
    float seconds = 0;
    float time = kKeepTime;
  };
  struct Layer {
    Playback current, next;
    bool fading = false;
    double fadeElapsed = 0;
    float fadeDuration = 0;
    float weight = 1;
    Request pending;
    RootMotionDelta root;  // this update's root motion of the layer, in the object's frame
  };
  struct Goal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0, rotationWeight = 0;
  };
  struct Hint {
    Vector3 position;
    float weight = 0;
  };

  // Pose, root motion and IK (AnimatorPose.cpp)
  void EvaluatePose();
  void MoveRoot(const RootMotionDelta& local, float deltaTime);
  void RunIKPass();
  void SolveIK();
  void SolveLookAt();
  RootMotionDelta PlaybackRootMotion(int layerIndex, const Playback& playback) const;
  double ClipSampleTime(int clip, const Playback& playback, bool loop) const;

  // State machine (AnimatorStateMachine.cpp)
  void ResetLayers();
  void ResetParameters();
  int ResolveState(std::string_view name, int& layer, const char* caller) const;
  int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
  void EnterState(Playback& playback, int state, double time);
  void ApplyRequest(int layerIndex);
  void AdvanceLayer(int layerIndex, double dt);
  void UpdateClipWeights(int layerIndex, Playback& playback) const;
  double PlaybackLength(int layerIndex, const Playback& playback) const;
  double StateRate(int layerIndex, const Playback& playback) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitTimeReached(const AnimatorTransition& t, const AnimatorLayer& layer, const Playback& p) const;
  void CheckTransitions(int layerIndex);
  void StartTransition(int layerIndex, const AnimatorTransition& t);
  AnimatorStateInfo Info(int layerIndex, const Playback& playback) const;
  int ClipCountOf(const Playback& playback) const;

  // Binding (Animator.cpp)
  void Bind();
  void CollectEvents(int layerIndex, Playback& playback);
  void FireEvents();
  void WarnOnce(const std::string& message) const;

  // fields
  std::shared_ptr<AnimatorController> controller_;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool applyRootMotion_ = false;
  float speed_ = 1;
  bool keepStateOnDisable_ = false;

  // runtime
  bool bound_ = false;
  bool wasDisabled_ = false;
  HumanoidSkeleton skeleton_;
  PropertyBindings bindings_;
  std::vector<std::vector<int>> clipBindings_;  // per controller clip, per curve: binding or -1
  std::vector<Layer> layers_;
  std::vector<float> parameters_;
  std::vector<float> parameterVelocity_;
  std::vector<Vector4> pose_;
  std::vector<Vector4> accumValue_;
  std::vector<float> accumWeight_;
  std::vector<std::uint32_t> accumStamp_;
  std::vector<int> touched_;
  std::uint32_t stamp_ = 0;

  std::vector<AnimationEvent> pendingEvents_;
  std::vector<Ref<Component>> componentScratch_;  // storage for the per-step component lists
  mutable std::vector<std::string> warned_;

  Vector3 deltaPosition_;
  Quaternion deltaRotation_;
  Vector3 velocity_;

  Goal goals_[4];
  Goal animatedGoals_[4];
  Hint hints_[4];
  bool bodyPositionSet_ = false, bodyRotationSet_ = false;
  Vector3 bodyPosition_;
  Quaternion bodyRotation_;
  Vector3 lookAtPosition_;
  float lookAtWeight_ = 0, lookAtBody_ = 0, lookAtHead_ = 1, lookAtClamp_ = 0.5f;
};

}  // namespace spire
