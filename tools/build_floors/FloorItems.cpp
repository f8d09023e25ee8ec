// The item symbols of the floor layouts: pick-ups and hazards (copies of the templates under
// Prefabs/Items), crumbling holds, holds that slide or turn a wheel when taken, and shuttling
// platforms. See content/floors/README.md.

#include "FloorLayout.h"

#include <set>

namespace floors {
namespace {

using json = nlohmann::json;

constexpr float kItemOut = 0.6f;    // items float where a hanging hero's body passes
constexpr float kHoldDepth = 0.2f;  // as the holds of FloorLayout.cpp
constexpr float kGripWidth = 0.6f;
constexpr float kCrumbleHalf = 2;        // seconds of each wait of a crumbling hold (it tests every 4 s)
constexpr float kSlideSeconds = 0.8f;    // how long a sliding hold takes to move
constexpr float kShuttleHalfPeriod = 2;  // seconds a platform runs each way (Clips/Items/Shuttle)

// Templates of the symbols that copy one (the `big` word picks the second).
struct ItemTemplate {
  const char* symbol;
  const char* normal;
  const char* big;
};
constexpr ItemTemplate kTemplates[] = {
    {"coin", "Coin", "CoinBig"}, {"time", "Time", "Time"},    {"obstacle", "Obstacle", "Obstacle"},
    {"vine", "Vine", "Vine"},    {"arrow", "Arrow", "Arrow"},
};

const ItemTemplate* TemplateOf(const std::string& kind) {
  for (const auto& t : kTemplates)
    if (kind == t.symbol) return &t;
  return nullptr;
}

// A direction along the face (to the climber's right), in the floor's frame.
json AlongFace(Face f, float length) {
  json a = FacePoint(f, length, 0, 0), b = FacePoint(f, 0, 0, 0);
  return json::array({a[0].get<float>() - b[0].get<float>(), 0, a[2].get<float>() - b[2].get<float>()});
}

}  // namespace

bool IsItemSymbol(const std::string& kind) {
  static const std::set<std::string> kinds = {"coin",    "time",  "obstacle", "vine",    "arrow",
                                              "crumble", "slide", "turner",   "platform"};
  return kinds.count(kind) > 0;
}

std::string ParseItem(const std::vector<std::string>& args, Piece& p) {
  const bool span = p.kind == "turner" || p.kind == "platform";
  std::string usage = p.kind + (span ? " FACE U1..U2 Y" : " FACE U Y");
  if (p.kind == "coin") usage += " [big]";
  if (p.kind == "slide") usage += " [by=D]";
  if (p.kind == "platform") usage += " [travel=D]";
  if (args.size() < 3 || !ParseFace(args[0], p.face) || !ParseRange(args[1], p.u1, p.u2) ||
      !ParseRange(args[2], p.y1, p.y2))
    return usage;
  if (!span && p.u1 != p.u2) return usage + " (one position along the face)";
  if (span && p.u2 - p.u1 < 1) return usage + " (at least 1 long)";
  for (size_t i = 3; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (p.kind == "coin" && word == "big") {
      p.item = "big";
      continue;
    }
    size_t eq = word.find('=');
    std::string key = eq == std::string::npos ? word : word.substr(0, eq);
    float value = 0, ignored = 0;
    bool known = (p.kind == "slide" && key == "by") || (p.kind == "platform" && key == "travel");
    if (!known || eq == std::string::npos || !ParseRange(word.substr(eq + 1), value, ignored))
      return usage + " (unknown word \"" + word + "\")";
    p.options[key] = value;
  }
  return "";
}

std::vector<json> BuildItem(const Piece& p, const std::string& id) {
  const json rotation = json::array({0, FaceYaw(p.face), 0});
  if (const ItemTemplate* t = TemplateOf(p.kind)) {
    std::string name = p.item == "big" ? t->big : t->normal;
    return {{{"prefab", "Prefabs/Items/" + name},
             {"name", name + id},
             {"position", FacePoint(p.face, p.u1, p.y1, kItemOut)},
             {"rotation", rotation}}};
  }
  if (p.kind == "crumble") {
    // A grip that throws a hero hanging on it at its tests (its first frame, then every 4 s).
    // Its crack shows during the two seconds before each test.
    std::string name = "Crumble" + id;
    json hold = Hold(p, name, kGripWidth, kHoldDepth, p.u1);
    hold["children"][0]["components"][0]["material"] = "@Materials/Crumble";
    hold["components"].push_back({{"type", "HideRock"},
                                  {"damageTime", kCrumbleHalf},
                                  {"safeTime", kCrumbleHalf},
                                  {"warning", "#" + name + "/Crack"}});
    hold["children"].push_back(
        Box("Crack", json::array({0, -0.075f, -0.005f}), json::array({0.5f, 0.04f, 0.01f}), "Crack"));
    hold["children"].back()["active"] = false;
    return {hold};
  }
  if (p.kind == "slide") {
    // A grip that slides along the face when the hero takes it (its own tween animation).
    std::string name = "Slide" + id;
    json hold = Hold(p, name, kGripWidth, kHoldDepth, p.u1);
    float by = p.options.count("by") ? p.options.at("by") : 0.25f;
    hold["components"].push_back({{"type", "MyParent"}, {"myParent", "#" + name}});
    hold["components"].push_back({{"type", "TweenAnimation"},
                                  {"animationType", "LocalMove"},
                                  {"endValue", AlongFace(p.face, by)},
                                  {"isRelative", true},
                                  {"duration", kSlideSeconds},
                                  {"ease", "OutQuad"}});
    return {hold};
  }
  if (p.kind == "turner") {
    // A long ledge that turns the wheel at its right end once when the hero takes it.
    std::string wheel = "Wheel" + id;
    json ledge = Hold(p, "Ledge" + id + "Turn", p.u2 - p.u1, kHoldDepth, (p.u1 + p.u2) / 2);
    ledge["components"].push_back({{"type", "MyParent"}, {"myParent", "#" + wheel}});
    json spokes = json::array();
    for (float angle : {0.0f, 60.0f, 120.0f})
      spokes.push_back(
          {{"name", "Spoke"},
           {"rotation", json::array({0, 0, angle})},
           {"scale", json::array({0.08f, 0.9f, 0.06f})},
           {"components",
            json::array({{{"type", "MeshRenderer"}, {"mesh", "Box"}, {"material", "@Materials/Mover"}}})}});
    json object = {
        {"name", wheel},
        {"position", FacePoint(p.face, p.u2 + 0.6f, p.y1 + 0.3f, 0.05f)},
        {"rotation", rotation},
        {"components", json::array({{{"type", "Animator"}, {"controller", "@Animators/Items/Wheel"}}})},
        {"children", json::array({{{"name", "Spokes"}, {"children", spokes}}})}};
    return {ledge, object};
  }
  // platform: a standing block that shuttles along the face and back.
  float travel = p.options.count("travel") ? p.options.at("travel") : 1.5f;
  Piece block = p;
  block.depth = 1.0f;
  json platform = Hold(block, "Platform" + id, p.u2 - p.u1, block.depth, (p.u1 + p.u2) / 2);
  platform["children"][0]["components"][0]["material"] = "@Materials/Mover";
  platform["components"].push_back({{"type", "MoveObject"},
                                    {"move", 1},
                                    {"moveSpeed", travel / kShuttleHalfPeriod * 100},
                                    {"isMoveRight", true}});
  platform["components"].push_back({{"type", "Animator"}, {"controller", "@Animators/Items/Shuttle"}});
  return {platform};
}

}  // namespace floors
