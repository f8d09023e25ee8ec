/*
 * Each call moves the scrolling axes by one SmoothDamp step, horizontal first, and ends the glide
 * as soon as one of them arrives. The caller keeps velocity from call to call, since SmoothDamp
 * reads and updates it.
 */
#include "ui/framework/widgets/ScrollGlide.h"

#include "engine/core/Mathf.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

namespace Brenvik::Core {

namespace {
constexpr float kArrived = 0.01f;  // normalised distance that counts as there
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// One axis: false when it arrived (placed on target), else one smoothing step.
template <class Get, class Set>
bool GlideAxis(Get get, Set set, float target, float& velocity, float smoothTime, float dt) {
  const float p = get();
  // With a target of 0.5, a position of 0.495 is 0.005 away and snaps to 0.5; 0.48 is 0.02 away
  // and takes another step.
  if (std::fabs(p - target) < kArrived) {
    set(target);
    return false;
  }
  set(spire::Mathf::SmoothDamp(p, target, velocity, smoothTime, kNoLimit, dt));
  return true;
}
}  // namespace

bool GlideScroll(spire::ScrollRect& scroll, float target, float& velocity, float smoothTime, float dt) {
  if (scroll.horizontal && !GlideAxis([&] { return scroll.HorizontalNormalizedPosition(); },
                                      [&](float v) { scroll.SetHorizontalNormalizedPosition(v); }, target,
                                      velocity, smoothTime, dt))
    return false;
  if (scroll.vertical &&
      !GlideAxis([&] { return scroll.VerticalNormalizedPosition(); },
                 [&](float v) { scroll.SetVerticalNormalizedPosition(v); }, target, velocity, smoothTime, dt))
    return false;
  return true;
}

}  // namespace Brenvik::Core
