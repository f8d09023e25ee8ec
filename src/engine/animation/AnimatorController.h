#pragma once
// An animator controller: parameters, layers, states and transitions. Loaded from
// "Animators/..." JSON files (format in README.md beside this file) or built in code; shared
// read-only by every animator that plays it.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/BlendTree.h"
#include "engine/core/Resources.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace spire {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;  // floats; bools and triggers read it as != 0
};

enum class ConditionMode {
  If,       // bool or trigger is set
  IfNot,    // bool is clear
  Greater,  // float > threshold
  Less,     // float < threshold
};

struct AnimatorCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // state index; -1: from any state
  int to = -1;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;                // normalised time of the source state
  float duration = 0;                // seconds of cross-fade
  float offset = 0;                  // normalised start time of the destination
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;       // full name, "Climb.Braced"
  std::string shortName;  // after the last dot, "Braced"
  Motion motion;
  float speed = 1;
  int speedParameter = -1;       // float parameter multiplying the speed, or -1
  bool loop = false;             // from the clips: a blend tree loops when all its clips do
  std::vector<int> transitions;  // indices into the layer's transitions, in priority order
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1;        // layer 0 always plays at weight 1
  bool ikPass = false;            // the animator calls OnAnimatorIK(layer) for this layer
  std::vector<std::string> mask;  // child paths or bone names this layer may animate (their
                                  // subtrees); empty: everything
  bool rootMotion = true;         // the layer contributes root motion (default: true without a mask)
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // from states and from any state
  std::vector<int> anyStateTransitions;         // indices into transitions
};

class AnimatorController : public Resource {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  std::vector<std::shared_ptr<AnimationClip>> clips;  // every clip the states use (may hold null)

  int FindParameter(std::string_view name) const;  // -1 when missing
  int FindLayer(std::string_view name) const;
  // A state by full name, layer-qualified name ("Base Layer.Climb.Braced") or short name when
  // that is unique in the layer; -1 when missing.
  int FindState(int layer, std::string_view name) const;

  // ---- building in code (tests, tools); call Finish() after the last change.
  int AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0);
  int AddLayer(const std::string& name, float defaultWeight = 1);
  int AddClip(std::shared_ptr<AnimationClip> clip);  // returns the index; the same clip once
  int AddState(int layer, const std::string& name, Motion motion, float speed = 1);
  int AddTransition(int layer, AnimatorTransition transition);  // adds it to its source state
  // Resolves names, sorts 1D children, derives loop flags and the lookup tables.
  void Finish();

  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, const std::string& source);
  static void RegisterLoader();  // Resources::Load<AnimatorController>("Animators/...") reads ".json"

 private:
  std::vector<std::unordered_map<std::string, int>> stateIndex_;  // per layer
};

}  // namespace spire
