/*
 * Gives static access to the current world's clock, or to a fallback clock while there is no
 * world.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace spire {
namespace {
Clock gFallback;  // before any world exists
}

Clock& Time::Current() {
  World* w = World::Current();
  return w ? w->GetClock() : gFallback;
}

float Time::DeltaTime() {
  const Clock& c = Current();
  // Code shared by frame and physics ticks can use one call: inside a step it gets the fixed step,
  // elsewhere the frame time.
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return Current().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Current().fixedDeltaTime; }
// Zero, negative and tiny steps are raised to 0.0001, so a step set here is always positive.
void Time::SetFixedDeltaTime(float step) { Current().fixedDeltaTime = step > 0.0001f ? step : 0.0001f; }
float Time::MaximumDeltaTime() { return Current().maximumDeltaTime; }
float Time::TimeScale() { return Current().timeScale; }
// A negative scale becomes 0, which pauses game time and does not run it backwards.
void Time::SetTimeScale(float scale) { Current().timeScale = scale < 0 ? 0 : scale; }
float Time::CurrentTime() {
  const Clock& c = Current();
  return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::FixedTime() { return static_cast<float>(Current().fixedTime); }
float Time::UnscaledTime() { return static_cast<float>(Current().unscaledTime); }
int Time::FrameCount() { return Current().frameCount; }
bool Time::InFixedTimeStep() { return Current().inFixedStep; }

}  // namespace spire
