#pragma once
// An animation clip: curves on properties of named children of the animated object, root
// motion, and events. Loaded from "Clips/..." JSON files (format in README.md beside this file)
// or built in code.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spire {

// Steps are float seconds (0.02f is not 0.02), so a sum of steps lands a hair off the time it
// stands for; event windows, clip ends and exit times allow this much (normalised or seconds).
inline constexpr double kClipTimeEpsilon = 1e-6;

// What a clip curve drives on its object.
enum class ClipProperty {
  LocalPosition,  // 3 channels
  LocalRotation,  // Euler or quaternion keys, sampled as a quaternion
  LocalScale,     // 3 channels
  Active,         // 1 channel; the object is active while the value is at least 0.5
  Component,      // a registered component property (AnimatedProperties)
};

struct ClipCurve {
  std::string path;  // child path from the animated object, "A/B"; empty: the object itself
  std::string bone;  // or a humanoid bone name ("LeftHand"); used instead of path when set
  ClipProperty property = ClipProperty::LocalPosition;
  std::string componentType;  // for ClipProperty::Component
  std::string componentProperty;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0;        // seconds into the clip
  std::string function;  // a bindable method of a component on the animated object
  MethodArg argument;    // none, bool, int, float or string
};

// Root movement over a stretch of a clip, in the frame the root faced at its start.
struct RootMotionDelta {
  Vector3 position;  // metres: x right, y up, z forward
  float yaw = 0;     // degrees about the up axis
};

class AnimationClip : public Resource {
 public:
  std::string name;  // the file name unless the file gives one
  float length = 0;  // seconds
  bool loop = false;
  std::vector<ClipCurve> curves;
  AnimationCurve rootPosition{3};      // root offset from the clip's start, in the start frame
  AnimationCurve rootYaw{1};           // root yaw from the clip's start, degrees
  std::vector<AnimationEvent> events;  // kept sorted by time

  bool HasRootMotion() const { return !rootPosition.Empty() || !rootYaw.Empty(); }
  // Root motion between two clip times (seconds). Looping clips take unwrapped times (a time
  // past the length is in a later play-through); others clamp both times to 0..length.
  RootMotionDelta RootMotion(double fromTime, double toTime) const;
  // Calls `fire` for each event passed between two clip times (seconds, unwrapped as above):
  // times in (from, to], or [from, to] when `includeStart`. A looping clip fires its events once
  // per play-through passed (at most 8 play-throughs per call).
  void ForEachEvent(double fromTime, double toTime, bool includeStart,
                    const std::function<void(const AnimationEvent&)>& fire) const;
  void AddEvent(AnimationEvent event);  // keeps the list sorted

  // Reads a clip document; errors are logged with `source` and the broken parts skipped.
  // Null when the document is not an object.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& doc, const std::string& source);
  static void RegisterLoader();  // Resources::Load<AnimationClip>("Clips/...") reads ".json"
};

}  // namespace spire
