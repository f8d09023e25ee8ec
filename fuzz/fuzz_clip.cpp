// An animation clip, then sampled: evaluation, root motion and events over a few windows.
#include "FuzzJson.h"
#include "FuzzTarget.h"

#include "engine/animation/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InitGame();
  auto doc = fuzz::ParseJson(data, size);
  if (!doc) return 0;
  auto clip = spire::AnimationClip::FromJson(*doc, "fuzz/clip");
  if (!clip) return 0;
  for (double t : {-1.0, 0.0, 0.37, 1.0, 25.0}) {
    for (const auto& c : clip->curves) c.curve.Evaluate(static_cast<float>(t));
    clip->RootMotion(t, t + 0.5);
    clip->ForEachEvent(t, t + 2.5, true, [](const spire::AnimationEvent&) {});
  }
  return 0;
}
