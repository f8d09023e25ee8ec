/*
 * Turns clip documents into curves, root motion and events, and answers what happens between two
 * times of a clip. The loader parses a file and passes the JSON to FromJson, which reads curve by
 * curve and event by event, logging and dropping what it can't read so that the rest still loads.
 * RootMotion and ForEachEvent take unwrapped times and split them into play-throughs when the clip
 * loops. Both leave the clip unchanged, so the caller has to keep track of the playback time.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimatedProperties.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace spire {
namespace {

using nlohmann::json;

constexpr int kMaxPassesPerCall = 8;
constexpr int kMaxRootSegments = 64;

Vector3 Xyz(Vector4 v) { return {v.x, v.y, v.z}; }

// A key value: a number, a bool, an array of 1..4 numbers or a "#RRGGBB[AA]" colour.
bool ReadValue(const json& j, int channels, Vector4& out) {
  // The floats of Vector4 are written as an array from x on, so x, y, z and w must stay adjacent
  // and in that order.
  float* f = &out.x;
  if (j.is_boolean()) {
    out = {j.get<bool>() ? 1.0f : 0.0f, 0, 0, 0};
    return true;
  }
  if (j.is_number()) {
    out = {0, 0, 0, 0};
    // A bare number fits a one-channel curve only; it is not spread over several channels.
    return JsonToFloat(j, out.x) && channels == 1;
  }
  if (j.is_string()) {
    Color c;
    if (channels != 4 || !Color::FromHex(j.get<std::string>().c_str(), c)) return false;
    out = {c.r, c.g, c.b, c.a};
    return true;
  }
  if (!j.is_array() || static_cast<int>(j.size()) != channels) {
    // A colour may leave out its alpha.
    if (!(j.is_array() && channels == 4 && j.size() == 3)) return false;
    // Set before the loop, which then writes only x, y and z: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    out.w = 1;
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!JsonToFloat(j[i], f[i])) return false;
  }
  return true;
}

// Channels of a component property that has not registered yet, from its first key's value.
int InferChannels(const json& keys) {
  // Zero means the count can't be told, and ReadCurve then rejects the curve.
  if (!keys.is_array() || keys.empty()) return 0;
  const json& k = keys[0];
  const json* v =
      k.is_array() && k.size() == 2 ? &k[1] : (k.is_object() && k.contains("value") ? &k["value"] : nullptr);
  if (!v) return 0;
  if (v->is_number() || v->is_boolean()) return 1;
  // The only string ReadValue accepts is a hex colour, which needs four channels.
  if (v->is_string()) return 4;
  if (v->is_array() && !v->empty() && v->size() <= 4) return static_cast<int>(v->size() == 3 ? 3 : v->size());
  return 0;
}

bool ReadInterpolation(const json& j, CurveInterpolation& out) {
  // A value that is not a string becomes "", matches no name below and so counts as unknown.
  std::string s = j.is_string() ? j.get<std::string>() : "";
  if (s == "linear")
    out = CurveInterpolation::Linear;
  else if (s == "step")
    out = CurveInterpolation::Step;
  else if (s == "smooth")
    out = CurveInterpolation::Smooth;
  else
    return false;
  return true;
}

// Keys: [[time, value], ...] or [{"time": t, "value": v}, ...].
void ReadKeys(const json& keys, AnimationCurve& curve, const std::string& where) {
  if (!keys.is_array()) {
    Log::Error("{}: \"keys\" must be an array", where);
    return;
  }
  for (const auto& k : keys) {
    const json* t = nullptr;
    const json* v = nullptr;
    if (k.is_array() && k.size() == 2) {
      t = &k[0];
      v = &k[1];
    } else if (k.is_object() && k.contains("time") && k.contains("value")) {
      t = &k["time"];
      v = &k["value"];
    }
    Vector4 value;
    float time = 0;
    // The order of the tests matters: t and v are set together, so a null t stops the test before
    // v is dereferenced.
    if (!t || !JsonToFloat(*t, time) || !ReadValue(*v, curve.Channels(), value)) {
      Log::Error("{}: bad key {}", where, k.dump());
      continue;
    }
    // A key at the same time as the one before is accepted and makes the curve jump there; only an
    // earlier time is refused.
    if (!curve.AddKey(time, value)) Log::Error("{}: key at {} is out of time order", where, time);
  }
}

bool ReadCurve(const json& c, ClipCurve& out, const std::string& where) {
  if (!c.is_object()) return false;
  JsonFields f(c, where);
  out.path = f.String("path");
  out.bone = f.String("bone");
  std::string prop = f.String("property");
  CurveInterpolation interp = CurveInterpolation::Linear;
  // An unknown name is only logged: interp is left untouched and the curve loads as linear.
  if (c.contains("interpolation") && !ReadInterpolation(c["interpolation"], interp))
    Log::Error("{}: unknown interpolation {} (linear, step or smooth)", where, c["interpolation"].dump());
  if (c.contains("component")) {
    out.property = ClipProperty::Component;
    out.componentType = f.String("component");
    out.componentProperty = prop;
    // The property may register after the clip loads: then the keys tell the channel count,
    // and binding reports a property that never registered.
    const AnimatedProperty* p = AnimatedProperties::Find(out.componentType, prop);
    int channels = p ? p->channels : InferChannels(c.contains("keys") ? c["keys"] : json());
    if (out.componentType.empty() || prop.empty() || channels == 0) {
      Log::Error("{}: component property \"{}.{}\" needs keys", where, out.componentType, prop);
      return false;
    }
    out.curve = AnimationCurve(channels, CurveValueKind::Plain, interp);
  } else if (prop == "position") {
    out.property = ClipProperty::LocalPosition;
    out.curve = AnimationCurve(3, CurveValueKind::Plain, interp);
  } else if (prop == "rotation") {
    out.property = ClipProperty::LocalRotation;
    out.curve = AnimationCurve(3, CurveValueKind::Euler, interp);
  } else if (prop == "quaternion") {
    out.property = ClipProperty::LocalRotation;
    out.curve = AnimationCurve(4, CurveValueKind::Quaternion, interp);
  } else if (prop == "scale") {
    out.property = ClipProperty::LocalScale;
    out.curve = AnimationCurve(3, CurveValueKind::Plain, interp);
  } else if (prop == "active") {
    out.property = ClipProperty::Active;
    // Stepped whatever "interpolation" says, since an on/off value has nothing to blend between
    // its keys.
    out.curve = AnimationCurve(1, CurveValueKind::Plain, CurveInterpolation::Step);
  } else {
    Log::Error(
        "{}: unknown property \"{}\" (position, rotation, quaternion, scale, active, or a component "
        "property)",
        where, prop);
    return false;
  }
  // With no "keys" the null value passed here makes ReadKeys log the error. Single bad keys are
  // dropped, so the curve is kept as long as one good key remains.
  ReadKeys(c.contains("keys") ? c["keys"] : json(), out.curve, where);
  return !out.curve.Empty();
}

// Returns false for arrays and objects, which no MethodArg can hold; a null, or an argument left
// out, becomes an empty one. Integers must be tested before numbers in general, because is_number
// is also true for them and 3 would arrive as a float.
bool ReadArgument(const json& j, MethodArg& out) {
  if (j.is_null())
    out = std::monostate{};
  else if (j.is_boolean())
    out = j.get<bool>();
  else if (j.is_number_integer()) {
    int i = 0;
    bool clamped = false;
    JsonToInt(j, i, clamped);
    out = i;
  } else if (j.is_number()) {
    float f = 0;
    JsonToFloat(j, f);
    out = f;
  } else if (j.is_string())
    out = j.get<std::string>();
  else
    return false;
  return true;
}

// Cuts at the last slash of either kind and then at the last dot: "Clips/Run.fast.json" gives
// "Run.fast".
std::string FileStem(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t dot = stem.rfind('.');
  return dot == std::string::npos ? stem : stem.substr(0, dot);
}

}  // namespace

// Sums the root movement over one or more play-throughs. Each stretch is measured in the frame the
// root faced at its start, so the result can be applied to an object facing anywhere. With a
// length of 2, going from 1.5 to 4.5 walks 1.5..2, then 0..2, then 0..0.5.
RootMotionDelta AnimationClip::RootMotion(double fromTime, double toTime) const {
  RootMotionDelta total;
  // Written as a negated test so that a NaN time also ends here with no motion.
  if (!HasRootMotion() || !(toTime > fromTime)) return total;
  auto segment = [this](double a, double b) {
    float fa = static_cast<float>(a), fb = static_cast<float>(b);
    float ya = rootYaw.EvaluateFloat(fa), yb = rootYaw.EvaluateFloat(fb);
    Vector3 moved = Xyz(rootPosition.Evaluate(fb)) - Xyz(rootPosition.Evaluate(fa));
    // Expressed in the frame the root faced at the start of the stretch.
    return RootMotionDelta{Quaternion::Euler(0, -ya, 0) * moved, yb - ya};
  };
  const double len = length;
  if (!loop || len <= 0) {
    // Past the end both times clamp to the length and nothing moves: with a length of 2, 1.5..3
    // becomes 1.5..2 and 3..4 becomes empty.
    double a = std::clamp(fromTime, 0.0, std::max(len, 0.0)), b = std::clamp(toTime, 0.0, std::max(len, 0.0));
    return b > a ? segment(a, b) : total;
  }
  double first = std::floor(fromTime / len);
  double last = std::floor(toTime / len);
  // Counted by n: past 2^53 play-throughs k + 1 == k, and a loop on k would never end.
  for (int n = 0; n < kMaxRootSegments && first + n <= last; ++n) {
    double k = first + n;
    double a = std::max(fromTime - k * len, 0.0), b = std::min(toTime - k * len, len);
    // When toTime falls exactly on a loop point, the last play-through is an empty stretch and
    // adds nothing.
    if (b <= a) continue;
    RootMotionDelta s = segment(a, b);
    // The stretch is relative to where the previous one left the root facing, so it is turned by
    // the yaw gathered so far. The yaw must be added afterwards, or the stretch would be turned by
    // its own rotation too.
    total.position += Quaternion::Euler(0, total.yaw, 0) * s.position;
    total.yaw += s.yaw;
  }
  return total;
}

void AnimationClip::ForEachEvent(double fromTime, double toTime, bool includeStart,
                                 const std::function<void(const AnimationEvent&)>& fire) const {
  // Equal times go on, because with includeStart the window still holds an event at exactly that
  // time.
  if (events.empty() || toTime < fromTime) return;
  auto inWindow = [](double t, double lo, double hi, bool closedLow) {
    return (closedLow ? t >= lo : t > lo) && t <= hi;
  };
  const double len = length;
  if (!loop || len <= 0) {
    double top = std::max(len, 0.0);
    // Once playback has passed the end, both times clamp to the same value and the half-open
    // window is empty, so an event at the end does not fire again.
    double a = std::clamp(fromTime, 0.0, top), b = std::clamp(toTime, 0.0, top);
    for (const auto& e : events)
      if (inWindow(e.time, a, b, includeStart)) fire(e);
    return;
  }
  double first = std::floor(fromTime / len);
  double last = std::floor(toTime / len);
  // Only the latest play-throughs count when one call passes very many.
  first = std::max(first, last - (kMaxPassesPerCall - 1));
  for (int n = 0; n < kMaxPassesPerCall && first + n <= last; ++n) {
    double k = first + n;
    // The window is moved into the time of play-through k and not cut to 0..len. With a length of
    // 2, going from 1.9 to 2.1 gives (1.9, 2.1] and then (-0.1, 0.1], so an event at 2 and one at
    // 0 both fire.
    double lo = fromTime - k * len, hi = toTime - k * len;
    // The closed start applies only to a play-through that began at or before fromTime.
    bool closed = includeStart && k * len <= fromTime;
    for (const auto& e : events)
      if (inWindow(e.time, lo, hi, closed)) fire(e);
  }
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // Searching for the first later event puts the new one behind those with the same time, so they
  // fire in the order they were added.
  auto at = std::upper_bound(events.begin(), events.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, std::move(event));
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& doc, const std::string& source) {
  if (!doc.is_object()) {
    Log::Error("animation: clip \"{}\" is not a JSON object", source);
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  JsonFields f(doc, fmt::format("animation: clip \"{}\"", source));
  clip->name = f.String("name", FileStem(source));
  clip->loop = f.Bool("loop", false);
  float lastKey = 0;
  if (doc.contains("curves")) {
    const json& curves = doc["curves"];
    for (std::size_t i = 0; curves.is_array() && i < curves.size(); ++i) {
      ClipCurve curve;
      std::string where = fmt::format("animation: clip \"{}\" curve {}", source, i);
      if (ReadCurve(curves[i], curve, where)) {
        lastKey = std::max(lastKey, curve.curve.LastTime());
        clip->curves.push_back(std::move(curve));
      } else {
        Log::Error("{} skipped", where);
      }
    }
  }
  if (f.Has("rootMotion") && !f.Find("rootMotion")->is_object()) f.WrongType("rootMotion", "an object");
  if (f.Has("rootMotion") && f.Find("rootMotion")->is_object()) {
    const json& root = doc["rootMotion"];
    std::string where = fmt::format("animation: clip \"{}\" root motion", source);
    if (root.contains("position")) ReadKeys(root["position"], clip->rootPosition, where);
    if (root.contains("yaw")) ReadKeys(root["yaw"], clip->rootYaw, where);
    // Root motion keys count towards the default length too, so a clip with no other curves still
    // has one.
    lastKey = std::max({lastKey, clip->rootPosition.LastTime(), clip->rootYaw.LastTime()});
  }
  // A length given in the file wins even when it is shorter than the last key; a negative one
  // becomes 0.
  clip->length = f.Has("length") ? std::max(0.0f, f.Float("length", lastKey)) : lastKey;
  if (doc.contains("events") && doc["events"].is_array()) {
    for (const auto& e : doc["events"]) {
      AnimationEvent event;
      // The contains tests must come first: on a const JSON object, operator[] may not be used
      // with a key that is absent.
      if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
          !e["function"].is_string() ||
          !ReadArgument(e.contains("argument") ? e["argument"] : json(), event.argument)) {
        Log::Error("animation: clip \"{}\" has a bad event {}", source, e.dump());
        continue;
      }
      JsonToFloat(e["time"], event.time);
      event.function = e["function"].get<std::string>();
      clip->AddEvent(std::move(event));
    }
  }
  return clip;
}

void AnimationClip::RegisterLoader() {
  Resources::RegisterLoader<AnimationClip>({".json"},
                                           [](const std::string& full) -> std::shared_ptr<Resource> {
                                             std::ifstream in(full, std::ios::binary);
                                             std::ostringstream ss;
                                             ss << in.rdbuf();
                                             // The false turns exceptions off, so bad text gives a
                                             // discarded value instead. A file that could not be
                                             // opened reads as empty text and ends in the same
                                             // error.
                                             json doc = json::parse(ss.str(), nullptr, false);
                                             if (doc.is_discarded()) {
                                               Log::Error("animation: clip \"{}\" is not valid JSON", full);
                                               return nullptr;
                                             }
                                             return FromJson(doc, full);
                                           });
}

}  // namespace spire
