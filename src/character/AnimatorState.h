#pragma once
// One pending (or last) animator request of a layer, kept by the AnimatorManager.

#include <string>

namespace Tolmar::ThirdPersonSystem {

struct AnimatorState {
  AnimatorState(std::string state, int layer, float transition)
      : State(std::move(state)), Layer(layer), TransitionTime(transition) {}

  std::string State;         // target state; "Empty" fades the layer out
  int Layer = 0;             // animator layer index, 0..3
  float TransitionTime = 0;  // cross-fade seconds, also the layer weight's smoothing time
  bool doTransition = true;  // the cross-fade has not been issued yet
  float layerWeight = 1;     // target weight of the layer
  float layerVelocity = 0;   // running velocity of the weight smoothing
};

}  // namespace Tolmar::ThirdPersonSystem
