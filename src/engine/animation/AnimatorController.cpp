/*
 * Turns a parsed JSON document into an animator controller and keeps the tables that name lookups
 * and playback rely on. Reading adds parameters first, then layer after layer with its clips,
 * states and transitions, and refers to them by index rather than by pointer. Finish then derives
 * the name tables, loop flags, parameter indices and transition lists from that raw data, so code
 * that adds states or transitions must call it before looking states up. Problems inside the
 * document are logged and the faulty part is dropped or left unresolved, while the rest still
 * loads.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace spire {
namespace {

using nlohmann::json;

// Matches the text exactly. On an unknown word `out` is left unwritten, so the caller must test
// the result before it uses the type.
bool ReadParameterType(const std::string& s, AnimatorParameterType& out) {
  if (s == "float")
    out = AnimatorParameterType::Float;
  else if (s == "bool")
    out = AnimatorParameterType::Bool;
  else if (s == "trigger")
    out = AnimatorParameterType::Trigger;
  else
    return false;
  return true;
}

bool ReadMode(const std::string& s, ConditionMode& out) {
  if (s == "if")
    out = ConditionMode::If;
  else if (s == "ifNot")
    out = ConditionMode::IfNot;
  else if (s == "greater")
    out = ConditionMode::Greater;
  else if (s == "less")
    out = ConditionMode::Less;
  else
    return false;
  return true;
}

// Bools accept if and ifNot, triggers accept if alone, and floats accept greater and less. A
// trigger with ifNot is therefore refused.
bool ModeFits(ConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case ConditionMode::If:
      return type != AnimatorParameterType::Float;
    case ConditionMode::IfNot:
      return type == AnimatorParameterType::Bool;
    case ConditionMode::Greater:
    case ConditionMode::Less:
      return type == AnimatorParameterType::Float;
  }
  return false;
}

class Reader {
 public:
  // Keeps a reference to the controller, which must outlive the reader, but its own copy of the
  // source name for messages.
  Reader(AnimatorController& c, std::string source) : c_(c), source_(std::move(source)) {}

  // Parameters come first because conditions and speed parameters are looked up by name while the
  // layers are read. Without layers an error is logged, yet the controller is still handed back
  // with an empty layer list.
  void Read(const json& doc) {
    if (doc.contains("parameters")) ReadParameters(doc["parameters"]);
    const json& layers = doc.contains("layers") ? doc["layers"] : json::array();
    if (!layers.is_array() || layers.empty()) Error("has no layers");
    for (std::size_t i = 0; layers.is_array() && i < layers.size(); ++i) ReadLayer(layers[i], i);
  }

 private:
  JsonFields Fields(const json& j, std::string_view part) const {
    return JsonFields(j, fmt::format("animation: controller \"{}\" {}", source_, part));
  }

  template <class... Args>
  void Error(fmt::format_string<Args...> f, Args&&... args) {
    Log::Error("animation: controller \"{}\" {}", source_, fmt::format(f, std::forward<Args>(args)...));
  }

  // A bad or repeated entry is skipped and the loop goes on, so parameter indices count accepted
  // entries, not positions in the JSON list. Of two entries with the same name the first one
  // stays.
  void ReadParameters(const json& list) {
    for (const auto& p : list.is_array() ? list : json::array()) {
      AnimatorParameterType type;
      JsonFields f = Fields(p, "parameter");
      std::string name = f.String("name");
      if (name.empty() || !ReadParameterType(f.String("type"), type)) {
        Error("has a bad parameter {} (name, and type float, bool or trigger)", p.dump());
        continue;
      }
      if (c_.FindParameter(name) >= 0) {
        Error("declares parameter \"{}\" twice", name);
        continue;
      }
      // Defaults of every type are held as a float: true becomes 1, false or no default becomes 0.
      float def = 0;
      if (p.contains("default")) {
        const json& d = p["default"];
        if (d.is_boolean())
          def = d.get<bool>() ? 1.0f : 0.0f;
        else if (!JsonToFloat(d, def))
          f.WrongType("default", "a number or true or false");
      }
      c_.AddParameter(name, type, def);
    }
  }

  // Returns the clip's index in the controller, or -1 when the value is not a string or the clip
  // cannot be loaded. Callers store the -1, so the state or blend child stays in place, and Finish
  // counts it as not looping.
  int Clip(const json& path) {
    if (!path.is_string()) return -1;
    auto clip = Resources::Load<AnimationClip>(path.get<std::string>());
    if (!clip) {
      Error("cannot load clip \"{}\"", path.get<std::string>());
      return -1;
    }
    return c_.AddClip(std::move(clip));
  }

  // Returns false just for an unknown blend tree type, which makes ReadLayer drop the state. When
  // both a clip and a blend tree are given, the clip wins and the tree is not looked at.
  bool ReadMotion(const json& s, Motion& m, const std::string& state) {
    if (s.contains("clip")) {
      m.kind = Motion::Kind::Clip;
      m.clip = Clip(s["clip"]);
      return true;
    }
    if (!s.contains("blendTree")) return true;  // an empty state
    const json& t = s["blendTree"];
    JsonFields f = Fields(t, fmt::format("state \"{}\" blend tree", state));
    std::string type = f.String("type");
    if (type == "1d") {
      m.kind = Motion::Kind::Blend1D;
      m.parameterX = f.String("parameter");
    } else if (type == "2d") {
      m.kind = Motion::Kind::Blend2D;
      // A pair that is not two strings gets no message here. The check at the end of FromJson
      // reports blend parameters that do not resolve to float parameters.
      if (t.contains("parameters") && t["parameters"].is_array() && t["parameters"].size() == 2 &&
          t["parameters"][0].is_string() && t["parameters"][1].is_string()) {
        m.parameterX = t["parameters"][0].get<std::string>();
        m.parameterY = t["parameters"][1].get<std::string>();
      }
    } else {
      Error("state \"{}\": blend tree type must be \"1d\" or \"2d\"", state);
      return false;
    }
    for (const auto& ch :
         t.contains("children") && t["children"].is_array() ? t["children"] : json::array()) {
      BlendChild child;
      // A child without a usable clip is kept with -1, so its threshold or position still takes
      // part in the tree.
      child.clip = ch.is_object() && ch.contains("clip") ? Clip(ch["clip"]) : -1;
      if (m.kind == Motion::Kind::Blend1D) {
        if (!ch.is_object() || !ch.contains("threshold") || !JsonToFloat(ch["threshold"], child.threshold)) {
          Error("state \"{}\": 1D child {} needs a threshold", state, ch.dump());
          continue;
        }
      } else {
        const json& p = ch.is_object() && ch.contains("position") ? ch["position"] : json();
        if (!p.is_array() || p.size() != 2 || !JsonToFloat(p[0], child.position.x) ||
            !JsonToFloat(p[1], child.position.y)) {
          Error("state \"{}\": 2D child {} needs a position [x, y]", state, ch.dump());
          continue;
        }
      }
      m.children.push_back(child);
    }
    return true;
  }

  // The steps depend on each other: states are added, Finish makes them findable by name, and then
  // the default state and transitions can be resolved. `index` is the position in the JSON list
  // and `layer` the one in the controller; they differ after a skipped entry. If entry 0 is not an
  // object, entry 1 becomes layer 0 but still defaults to the name "Layer 1" and weight 0.
  void ReadLayer(const json& l, std::size_t index) {
    if (!l.is_object()) {
      Error("layer {} is not an object", index);
      return;
    }
    JsonFields f = Fields(l, fmt::format("layer {}", index));
    int layer =
        c_.AddLayer(f.String("name", index == 0 ? std::string("Base Layer") : fmt::format("Layer {}", index)),
                    f.Float("weight", index == 0 ? 1.0f : 0.0f));
    // This reference stays valid through the method because no layer is added until the next call.
    AnimatorLayer& L = c_.layers[layer];
    L.ikPass = f.Bool("ikPass", false);
    if (l.contains("mask") && l["mask"].is_array())
      for (const auto& m : l["mask"])
        if (m.is_string()) L.mask.push_back(m.get<std::string>());
    // Must follow the mask loop: unless the JSON says otherwise, a layer supplies root motion
    // exactly when its mask is empty.
    L.rootMotion = f.Bool("rootMotion", L.mask.empty());
    for (const auto& s : l.contains("states") && l["states"].is_array() ? l["states"] : json::array()) {
      JsonFields sf = Fields(s, fmt::format("layer \"{}\" state", L.name));
      std::string name = sf.String("name");
      if (name.empty()) {
        Error("layer \"{}\" has a state without a name", L.name);
        continue;
      }
      // Compares full names directly, because FindState cannot see this layer's states until
      // Finish has run.
      const auto& existing = c_.layers[layer].states;
      if (std::any_of(existing.begin(), existing.end(),
                      [&](const AnimatorState& e) { return e.name == name; })) {
        Error("layer \"{}\" declares state \"{}\" twice", L.name, name);
        continue;
      }
      Motion motion;
      if (!ReadMotion(s, motion, name)) continue;
      int st = c_.AddState(layer, name, std::move(motion), sf.Float("speed", 1.0f));
      pendingSpeedParams_.push_back({layer, st, sf.String("speedParameter")});
    }
    c_.Finish();  // the name lookup for the default state and the transitions
    AnimatorLayer& layerRef = c_.layers[layer];
    if (l.contains("defaultState")) {
      std::string defaultState = f.String("defaultState");
      int d = c_.FindState(layer, defaultState);
      if (d < 0)
        Error("layer \"{}\": default state \"{}\" does not exist", layerRef.name, defaultState);
      else
        layerRef.defaultState = d;
    }
    for (const auto& t :
         l.contains("transitions") && l["transitions"].is_array() ? l["transitions"] : json::array())
      ReadTransition(layer, t);
    for (const auto& p : pendingSpeedParams_) {
      if (p.name.empty()) continue;
      // A failed lookup is just logged; the state stays, without a speed parameter.
      int param = c_.FindParameter(p.name);
      if (param < 0 || c_.parameters[param].type != AnimatorParameterType::Float)
        Error("state \"{}\": speed parameter \"{}\" is not a float parameter",
              c_.layers[p.layer].states[p.state].name, p.name);
      else
        c_.layers[p.layer].states[p.state].speedParameter = param;
    }
    pendingSpeedParams_.clear();
  }

  // One bad condition drops the whole transition. Dropping the condition alone would leave a
  // transition with fewer requirements than the document asks for.
  void ReadTransition(int layer, const json& t) {
    AnimatorLayer& L = c_.layers[layer];
    if (!t.is_object()) return;
    AnimatorTransition tr;
    JsonFields f = Fields(t, fmt::format("layer \"{}\" transition", L.name));
    std::string from = f.String("from");
    std::string to = f.String("to");
    // "any" is stored as -1, the same value FindState gives for a missing name, which is why the
    // check below also tests the text. Names resolve through FindState, so a unique short name
    // works here too.
    tr.from = from == "any" ? -1 : c_.FindState(layer, from);
    tr.to = c_.FindState(layer, to);
    if ((from != "any" && tr.from < 0) || tr.to < 0) {
      Error("layer \"{}\": transition \"{}\" -> \"{}\" names a missing state; skipped", L.name, from, to);
      return;
    }
    // An unreadable exit time is reported and then treated as absent, so a transition without
    // conditions is dropped further down.
    if (f.Has("exitTime")) {
      tr.hasExitTime = JsonToFloat(*f.Find("exitTime"), tr.exitTime);
      if (!tr.hasExitTime) f.WrongType("exitTime", "a number");
    }
    tr.duration = std::max(0.0f, f.Float("duration", 0.0f));
    tr.offset = f.Float("offset", 0.0f);
    tr.canTransitionToSelf = f.Bool("canTransitionToSelf", false);
    for (const auto& c :
         t.contains("conditions") && t["conditions"].is_array() ? t["conditions"] : json::array()) {
      AnimatorCondition cond;
      JsonFields cf =
          Fields(c, fmt::format("layer \"{}\" transition \"{}\" -> \"{}\" condition", L.name, from, to));
      std::string param = cf.String("parameter");
      cond.parameter = c_.FindParameter(param);
      // The order of the tests matters: the index must be known to be valid before `parameters` is
      // read, and the mode must be parsed before it is matched. Without a mode the condition means
      // "if", which a float parameter refuses.
      if (cond.parameter < 0 || !ReadMode(cf.String("mode", "if"), cond.mode) ||
          !ModeFits(cond.mode, c_.parameters[cond.parameter].type)) {
        Error("layer \"{}\": transition \"{}\" -> \"{}\" has a bad condition {}; skipped", L.name, from, to,
              c.dump());
        return;
      }
      cond.threshold = cf.Float("threshold", 0.0f);
      tr.conditions.push_back(cond);
    }
    if (!tr.hasExitTime && tr.conditions.empty()) {
      Error("layer \"{}\": transition \"{}\" -> \"{}\" has neither conditions nor an exit time; skipped",
            L.name, from, to);
      return;
    }
    c_.AddTransition(layer, tr);
  }

  // Holds indices because adding further states can move the state vector's elements in memory.
  struct SpeedParam {
    int layer;
    int state;
    std::string name;
  };
  AnimatorController& c_;
  std::string source_;
  std::vector<SpeedParam> pendingSpeedParams_;
};

// Takes the text after the last dot: "Climb.Braced" gives "Braced", "A.B.C" gives "C", and a name
// without a dot is returned whole.
std::string ShortName(const std::string& name) {
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

}  // namespace

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) return static_cast<int>(i);
  return -1;
}

// Answers from the tables of the last Finish. Layers or states added since then give -1, as do
// short names shared by several states.
int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(stateIndex_.size())) return -1;
  const auto& index = stateIndex_[layer];
  auto it = index.find(std::string(name));
  return it == index.end() ? -1 : it->second;
}

int AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type,
                                     float defaultValue) {
  parameters.push_back({name, type, defaultValue});
  return static_cast<int>(parameters.size()) - 1;
}

// Adding a layer can move the existing ones in memory, so hold on to the returned index, not to a
// reference.
int AnimatorController::AddLayer(const std::string& name, float defaultWeight) {
  AnimatorLayer layer;
  layer.name = name;
  layer.defaultWeight = defaultWeight;
  layers.push_back(std::move(layer));
  return static_cast<int>(layers.size()) - 1;
}

// Clips are compared by pointer, so states using the same loaded clip object share one entry and
// index.
int AnimatorController::AddClip(std::shared_ptr<AnimationClip> clip) {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i] == clip) return static_cast<int>(i);
  clips.push_back(std::move(clip));
  return static_cast<int>(clips.size()) - 1;
}

// Throws std::out_of_range for a bad layer index. Duplicate names are not checked here; ReadLayer
// does that before calling.
int AnimatorController::AddState(int layer, const std::string& name, Motion motion, float speed) {
  AnimatorState state;
  state.name = name;
  state.shortName = ShortName(name);
  state.motion = std::move(motion);
  state.speed = speed;
  auto& states = layers.at(layer).states;
  states.push_back(std::move(state));
  return static_cast<int>(states.size()) - 1;
}

int AnimatorController::AddTransition(int layer, AnimatorTransition transition) {
  auto& list = layers.at(layer).transitions;
  list.push_back(std::move(transition));
  return static_cast<int>(list.size()) - 1;
}

// Can be run repeatedly, and is while loading, because the name tables and transition lists are
// emptied before they are refilled. State and transition indices do not change, but the children
// of 1D blends are reordered.
void AnimatorController::Finish() {
  stateIndex_.assign(layers.size(), {});
  for (std::size_t li = 0; li < layers.size(); ++li) {
    AnimatorLayer& layer = layers[li];
    auto& index = stateIndex_[li];
    std::unordered_map<std::string, int> shortCount;
    // Counted ahead of the main loop so that ambiguous short names get no entry: with "Climb.Idle"
    // and "Walk.Idle", "Idle" finds neither.
    for (const auto& s : layer.states) ++shortCount[s.shortName];
    for (std::size_t si = 0; si < layer.states.size(); ++si) {
      AnimatorState& s = layer.states[si];
      int i = static_cast<int>(si);
      // emplace keeps an existing entry, so the first state to claim a name holds it. With
      // "Climb.Braced" at 0 and "Braced" at 1, the short name counts twice and is not added, and
      // "Braced" finds state 1 by its full name.
      index.emplace(s.name, i);
      index.emplace(layer.name + "." + s.name, i);
      if (shortCount[s.shortName] == 1) index.emplace(s.shortName, i);
      s.transitions.clear();
      Motion& m = s.motion;
      // Puts 1D children in rising threshold order, so 5, 0, 2 becomes 0, 2, 5. The sort is
      // stable, so equal thresholds keep their order.
      if (m.kind == Motion::Kind::Blend1D)
        std::stable_sort(m.children.begin(), m.children.end(),
                         [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
      if (m.kind == Motion::Kind::Blend1D || m.kind == Motion::Kind::Blend2D) {
        m.parameterXIndex = FindParameter(m.parameterX);
        m.parameterYIndex = m.kind == Motion::Kind::Blend2D ? FindParameter(m.parameterY) : -1;
      }
      auto loops = [this](int clip) {
        return clip >= 0 && clip < static_cast<int>(clips.size()) && clips[clip] && clips[clip]->loop;
      };
      // A blend loops only if all its children do, so one non-looping or missing clip makes the
      // state non-looping. The test for no children is needed because all_of is true for an empty
      // list.
      if (m.kind == Motion::Kind::Clip)
        s.loop = loops(m.clip);
      else if (m.kind == Motion::Kind::None)
        s.loop = false;
      else
        s.loop = !m.children.empty() && std::all_of(m.children.begin(), m.children.end(),
                                                    [&](const BlendChild& c) { return loops(c.clip); });
    }
    // Sorts transition indices by source state, keeping their order in the layer. Sources -1, 0,
    // 2, 0 give [0] for any state, [1, 3] for state 0 and [2] for state 2. This must come after
    // the loop above, which clears the per-state lists.
    layer.anyStateTransitions.clear();
    for (std::size_t ti = 0; ti < layer.transitions.size(); ++ti) {
      const AnimatorTransition& t = layer.transitions[ti];
      if (t.from < 0)
        layer.anyStateTransitions.push_back(static_cast<int>(ti));
      else if (t.from < static_cast<int>(layer.states.size()))
        layer.states[t.from].transitions.push_back(static_cast<int>(ti));
    }
    // A layer without states also ends up with 0 here, so check that it has states before using
    // this as an index.
    if (layer.defaultState >= static_cast<int>(layer.states.size())) layer.defaultState = 0;
  }
}

// Returns null only when the document is not an object. Other errors are just logged, so a
// non-null result may lack parts of the document.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& doc, const std::string& source) {
  if (!doc.is_object()) {
    Log::Error("animation: controller \"{}\" is not a JSON object", source);
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  Reader(*c, source).Read(doc);
  // Needed although ReadLayer calls Finish too: that call comes before the layer's transitions are
  // added, so the last layer's transition lists would stay empty.
  c->Finish();
  // Blend parameters are checked once all layers exist.
  for (const auto& layer : c->layers)
    for (const auto& s : layer.states) {
      const Motion& m = s.motion;
      bool blend = m.kind == Motion::Kind::Blend1D || m.kind == Motion::Kind::Blend2D;
      // Tests the index first, since an unresolved parameter is -1. A failure here is logged and
      // the state stays in the controller.
      auto isFloat = [&](int p) { return p >= 0 && c->parameters[p].type == AnimatorParameterType::Float; };
      if (blend &&
          (!isFloat(m.parameterXIndex) || (m.kind == Motion::Kind::Blend2D && !isFloat(m.parameterYIndex))))
        Log::Error("animation: controller \"{}\" state \"{}\": blend parameters must be float parameters",
                   source, s.name);
    }
  return c;
}

void AnimatorController::RegisterLoader() {
  Resources::RegisterLoader<AnimatorController>(
      {".json"}, [](const std::string& full) -> std::shared_ptr<Resource> {
        std::ifstream in(full, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        // With exceptions turned off, bad text gives a discarded value instead of a throw. A file
        // that cannot be opened yields empty text and so ends in the same error.
        json doc = json::parse(ss.str(), nullptr, false);
        if (doc.is_discarded()) {
          Log::Error("animation: controller \"{}\" is not valid JSON", full);
          return nullptr;
        }
        return FromJson(doc, full);
      });
}

}  // namespace spire
