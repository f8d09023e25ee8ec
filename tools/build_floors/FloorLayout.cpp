#include "FloorLayout.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace floors {
namespace {

using json = nlohmann::json;

// Tower metrics shared with the climbing code's tuning table (content/metrics.md).
constexpr float kHalfCore = 4.0f;        // faces stand this far from the tower axis
constexpr float kHoldDepth = 0.2f;       // how far a hold stands out of the wall
constexpr float kHoldThickness = 0.15f;  // vertical size of a hold
constexpr float kGripWidth = 0.6f;
constexpr float kLadderWidth = 0.8f;
constexpr float kLadderDepth = 0.12f;
// A revived hero stands this far out from the wall (plus its radius), below the point, so that
// it falls straight onto the grip in front of it.
constexpr float kReviveOut = 0.25f;

}  // namespace

bool ParseFace(const std::string& s, Face& f) {
  if (s == "front")
    f = Face::Front;
  else if (s == "right")
    f = Face::Right;
  else if (s == "back")
    f = Face::Back;
  else if (s == "left")
    f = Face::Left;
  else
    return false;
  return true;
}

// Every number of a layout lies within this: far more than any floor needs, and small enough
// that nothing built from it (ladder rungs, say) can run away.
constexpr float kMaxCoordinate = 100.0f;

// Why the last number of the line being read was refused, for the error message.
thread_local std::string numberError;

// A plain decimal number, the whole word ("0abc", "inf", "nan" and "1e9" are refused).
bool ParseNumber(std::string_view word, float& out) {
  std::string_view s = word;
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (s.empty() || ec == std::errc::invalid_argument || end != s.data() + s.size() ||
      (ec == std::errc() && !std::isfinite(v))) {
    numberError = "\"" + std::string(word) + "\" is not a number";
    return false;
  }
  if (ec != std::errc() || std::fabs(v) > kMaxCoordinate) {
    numberError = "\"" + std::string(word) + "\" is out of range (-100 to 100)";
    return false;
  }
  out = v;
  return true;
}

// "a" or "a..b".
bool ParseRange(const std::string& s, float& a, float& b) {
  size_t dots = s.find("..");
  if (dots == std::string::npos) {
    if (!ParseNumber(s, a)) return false;
    b = a;
    return true;
  }
  std::string_view v(s);
  return ParseNumber(v.substr(0, dots), a) && ParseNumber(v.substr(dots + 2), b) && a <= b;
}

// Whether `s` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    std::uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) {
      auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

// Names become file and folder names under the output folder: UTF-8, no control characters,
// no path separators, not "." or "..".
std::string BadName(const std::string& name) {
  if (!ValidUtf8(name)) return "is not UTF-8";
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return "has a control character";
  if (name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..")
    return "must not contain / \\ : or be . or ..";
  return {};
}

// Yaw of a hold on a face: its forward axis points into the wall.
float FaceYaw(Face f) {
  switch (f) {
    case Face::Front:
      return 0;
    case Face::Right:
      return -90;
    case Face::Back:
      return 180;
    case Face::Left:
      return 90;
  }
  return 0;
}

// Position in the floor's frame of a point u along the face, at height y, `out` units off the wall.
json FacePoint(Face f, float u, float y, float out) {
  float d = kHalfCore + out;
  float yaw = FaceYaw(f) * 3.14159265f / 180.0f;
  // Rotate (u, y, -d) by the face's yaw.
  float x = u * std::cos(yaw) + (-d) * std::sin(yaw);
  float z = -u * std::sin(yaw) + (-d) * std::cos(yaw);
  auto round = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
  return json::array({round(x), round(y), round(z)});
}

json Box(const std::string& name, json position, json scale, const std::string& material) {
  return {
      {"name", name},
      {"position", position},
      {"scale", scale},
      {"components",
       json::array({{{"type", "MeshRenderer"}, {"mesh", "Box"}, {"material", "@Materials/" + material}}})}};
}

json Hold(const Piece& p, const std::string& name, float width, float depth, float u) {
  json hold = {{"name", name},
               {"layer", depth > kHoldDepth + 0.01f ? "Ground" : "Climbable"},
               {"position", FacePoint(p.face, u, p.y1, depth)},
               {"rotation", json::array({0, FaceYaw(p.face), 0})}};
  // The grip point is the front edge of the top; the body lies behind and below it.
  json center = json::array({0, -kHoldThickness / 2, depth / 2});
  hold["components"] = json::array(
      {{{"type", "BoxCollider"}, {"center", center}, {"size", json::array({width, kHoldThickness, depth})}}});
  hold["children"] = json::array({Box("Mesh", center, json::array({width, kHoldThickness, depth}), "Hold")});
  return hold;
}

namespace {

// A ledge's box in the floor's frame (centre, size), for holds built of several segments.
void LedgeBox(Face f, float u1, float u2, float y, float depth, json& center, json& size) {
  center = FacePoint(f, (u1 + u2) / 2, y - kHoldThickness / 2, depth / 2);
  bool alongX = f == Face::Front || f == Face::Back;
  float length = u2 - u1;
  size = alongX ? json::array({length, kHoldThickness, depth}) : json::array({depth, kHoldThickness, length});
}

// Corner of the core at the `side` end of face `f`, in the floor's frame (x, z).
void CornerXZ(Face f, const std::string& side, float& x, float& z) {
  json p = FacePoint(f, side == "right" ? kHalfCore : -kHalfCore, 0, 0);
  x = p[0].get<float>();
  z = p[2].get<float>();
}

// The face that meets `f` at its `side` end.
Face NextFace(Face f, const std::string& side) {
  static const Face order[] = {Face::Front, Face::Right, Face::Back, Face::Left};
  int i = static_cast<int>(f);
  return order[(i + (side == "right" ? 1 : 3)) % 4];
}

bool ReachesEnd(const Piece& p, const std::string& end) {
  return end == "right" ? p.u2 >= kHalfCore - 0.01f : p.u1 <= -kHalfCore + 0.01f;
}

}  // namespace

std::optional<Layout> Parse(const std::string& text, const std::string& file, std::string& error) {
  Layout layout;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& message) {
    error = file + ":" + std::to_string(lineNo) + ": " + message;
    if (!numberError.empty()) error += " (" + numberError + ")";
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    numberError.clear();
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind)) continue;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);

    if (!ValidUtf8(line)) return fail("the line is not UTF-8");
    if (kind == "floor") {
      if (args.size() != 1) return fail("floor takes one name");
      if (auto bad = BadName(args[0]); !bad.empty()) return fail("the floor name " + bad);
      layout.name = args[0];
      if (layout.name.size() < 2 || !std::isdigit(static_cast<unsigned char>(layout.name[1])))
        return fail("the second character of a floor name is its exit side digit (\"" + layout.name + "\")");
      continue;
    }
    if (kind == "folder") {
      if (args.size() != 1) return fail("folder takes one name");
      if (auto bad = BadName(args[0]); !bad.empty()) return fail("the folder name " + bad);
      layout.folder = args[0];
      continue;
    }
    if (kind == "height") {
      if (args.size() != 1 || !ParseNumber(args[0], layout.height) || layout.height <= 0)
        return fail("height takes one number above 0 (up to 100)");
      continue;
    }

    Piece p;
    p.kind = kind;
    p.line = lineNo;
    auto need = [&](size_t n) { return args.size() >= n; };
    auto faceArg = [&](size_t i) { return need(i + 1) && ParseFace(args[i], p.face); };
    // Optional key=value words after the positional ones.
    auto options = [&](size_t from) -> bool {
      for (size_t i = from; i < args.size(); ++i) {
        size_t eq = args[i].find('=');
        if (eq == std::string::npos) return false;
        std::string key = args[i].substr(0, eq), value = args[i].substr(eq + 1);
        float ignored;
        if (key == "depth") {
          if (!ParseRange(value, p.depth, ignored) || p.depth <= 0) return false;
        } else {
          return false;
        }
      }
      return true;
    };
    if (kind == "ledge" || kind == "block") {
      // ledge FACE U1..U2 Y [depth=D]
      if (!faceArg(0) || !need(3) || !ParseRange(args[1], p.u1, p.u2) || !ParseRange(args[2], p.y1, p.y2) ||
          !options(3))
        return fail(kind + " FACE U1..U2 Y [depth=D]");
      if (kind == "block" && p.depth <= kHoldDepth) p.depth = 1.0f;
    } else if (kind == "grip" || kind == "revive") {
      if (!faceArg(0) || !need(3) || !ParseRange(args[1], p.u1, p.u2) || !ParseRange(args[2], p.y1, p.y2) ||
          args.size() != 3)
        return fail(kind + " FACE U Y");
    } else if (kind == "corner") {
      // corner FACE left|right Y: a hold that wraps the corner at that end of the face
      if (!faceArg(0) || args.size() != 3 || (args[1] != "left" && args[1] != "right") ||
          !ParseRange(args[2], p.y1, p.y2))
        return fail("corner FACE left|right Y");
      p.side = args[1];
    } else if (kind == "ladder") {
      if (!faceArg(0) || args.size() != 3 || !ParseRange(args[1], p.u1, p.u2) ||
          !ParseRange(args[2], p.y1, p.y2) || p.y2 <= p.y1)
        return fail("ladder FACE U Y1..Y2");
    } else if (IsItemSymbol(kind)) {
      // coin, time, obstacle, vine, arrow, crumble, slide, turner, platform (FloorItems.cpp)
      std::string problem = ParseItem(args, p);
      if (!problem.empty()) return fail(problem);
    } else if (IsTerraceSymbol(kind)) {
      // terrace, solid (FloorTerrace.cpp)
      std::string problem = ParseTerrace(args, p);
      if (!problem.empty()) return fail(problem);
    } else if (kind == "item") {
      // item NAME FACE U Y: a copy of Prefabs/Items/NAME on the wall
      if (args.size() != 4 || !ParseFace(args[1], p.face) || !ParseRange(args[2], p.u1, p.u2) ||
          !ParseRange(args[3], p.y1, p.y2))
        return fail("item NAME FACE U Y");
      if (auto bad = BadName(args[0]); !bad.empty()) return fail("the item name " + bad);
      p.item = args[0];
    } else {
      return fail("unknown piece \"" + kind + "\"");
    }
    if (std::fabs(p.u1) > kHalfCore + 0.01f || std::fabs(p.u2) > kHalfCore + 0.01f)
      return fail("positions along a face lie between -4 and 4");
    layout.pieces.push_back(p);
  }
  if (int line = 0; !CheckTerraces(layout, line).empty()) {
    lineNo = line;
    return fail(CheckTerraces(layout, line));
  }
  if (layout.name.empty()) {
    lineNo = 0;
    numberError.clear();
    return fail("no \"floor NAME\" line");
  }
  return layout;
}

json BuildTemplate(const Layout& layout) {
  json children = json::array();
  // The first child is the core; the floor turns it a random quarter turn, so it must look the
  // same from every side and carry nothing climbable.
  json core = {
      {"name", "Core"},
      {"layer", "Wall"},
      {"components", json::array({{{"type", "BoxCollider"},
                                   {"center", json::array({0, layout.height / 2, 0})},
                                   {"size", json::array({kHalfCore * 2, layout.height, kHalfCore * 2})}}})},
      {"children",
       json::array({Box("Facade", json::array({0, layout.height / 2, 0}),
                        json::array({kHalfCore * 2, layout.height, kHalfCore * 2}), "Facade0")})}};
  std::vector<std::string> facades = {"#Core/Facade"};
  std::vector<json> walls = TerraceWalls(layout, core, facades);
  children.push_back(core);
  for (json& wall : walls) children.push_back(std::move(wall));

  // A corner joins the ledges at its height that run into it from both faces into one hold:
  // the hero follows one object around the corner.
  std::vector<bool> merged(layout.pieces.size(), false);
  for (size_t c = 0; c < layout.pieces.size(); ++c) {
    const Piece& corner = layout.pieces[c];
    if (corner.kind != "corner") continue;
    Face other = NextFace(corner.face, corner.side);
    std::string otherEnd = corner.side == "right" ? "left" : "right";
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
      const Piece& p = layout.pieces[i];
      if (p.kind != "ledge" || std::fabs(p.y1 - corner.y1) > 0.01f || p.depth > kHoldDepth + 0.01f) continue;
      if ((p.face == corner.face && ReachesEnd(p, corner.side)) ||
          (p.face == other && ReachesEnd(p, otherEnd)))
        merged[i] = true;
    }
  }

  int count = 0;
  std::string revivePath;
  for (size_t index = 0; index < layout.pieces.size(); ++index) {
    const Piece& p = layout.pieces[index];
    std::string id = std::to_string(++count);
    if (p.kind == "ledge" && merged[index]) {
      continue;  // built with its corner
    } else if (p.kind == "ledge" && p.depth <= kHoldDepth + 0.01f) {
      // Long ledges carry "Turn" in their name: the hero hangs where he touches them and slides
      // along, instead of being held at one grip point.
      children.push_back(Hold(p, "Ledge" + id + "Turn", p.u2 - p.u1, p.depth, (p.u1 + p.u2) / 2));
    } else if (p.kind == "ledge" || p.kind == "block") {
      children.push_back(
          Hold(p, (p.kind == "ledge" ? "Ledge" : "Block") + id, p.u2 - p.u1, p.depth, (p.u1 + p.u2) / 2));
    } else if (p.kind == "grip") {
      children.push_back(Hold(p, "Grip" + id, kGripWidth, kHoldDepth, p.u1));
    } else if (p.kind == "corner") {
      // One object: the straight segments of both faces and a rounded piece around the corner
      // (an upright capsule on the core's edge), so that the wall normal turns smoothly as the
      // hero slides around it. Its origin is the corner's grip point.
      float cx = 0, cz = 0;
      CornerXZ(p.face, p.side, cx, cz);
      json colliders = json::array(), meshes = json::array();
      auto addBox = [&](Face f, float u1, float u2) {
        json center, size;
        LedgeBox(f, u1, u2, p.y1, kHoldDepth, center, size);
        center[0] = center[0].get<float>() - cx;
        center[1] = center[1].get<float>() - p.y1;
        center[2] = center[2].get<float>() - cz;
        colliders.push_back({{"type", "BoxCollider"}, {"center", center}, {"size", size}});
        meshes.push_back(Box("Mesh", center, size, "Hold"));
      };
      Face other = NextFace(p.face, p.side);
      std::string otherEnd = p.side == "right" ? "left" : "right";
      for (size_t i = 0; i < layout.pieces.size(); ++i) {
        const Piece& l = layout.pieces[i];
        if (!merged[i]) continue;
        if (std::fabs(l.y1 - p.y1) > 0.01f) continue;
        if ((l.face == p.face && ReachesEnd(l, p.side)) || (l.face == other && ReachesEnd(l, otherEnd)))
          addBox(l.face, l.u1, l.u2);
      }
      constexpr float kRoundHeight = 0.6f;
      // The rounded piece sits a hair below the hold's top, under a small flat cap that fits
      // inside it: every part of the hold then has the same flat top, so the ledge search never
      // prefers one part over another by a sliver of height.
      colliders.push_back({{"type", "CapsuleCollider"},
                           {"center", json::array({0, -kRoundHeight / 2 - 0.01f, 0})},
                           {"radius", kHoldDepth},
                           {"height", kRoundHeight}});
      const float cap = kHoldDepth * 1.4f;  // inside the circle: half-size below radius / sqrt(2)
      colliders.push_back({{"type", "BoxCollider"},
                           {"center", json::array({0, -0.01f, 0})},
                           {"size", json::array({cap, 0.02f, cap})}});
      json cylinder = {
          {"name", "Round"},
          {"position", json::array({0, -kRoundHeight / 2, 0})},
          {"scale", json::array({kHoldDepth * 2, kRoundHeight / 2, kHoldDepth * 2})},
          {"components",
           json::array({{{"type", "MeshRenderer"}, {"mesh", "Cylinder"}, {"material", "@Materials/Hold"}}})}};
      meshes.push_back(cylinder);
      children.push_back({{"name", "Turn" + id},
                          {"layer", "Climbable"},
                          {"position", json::array({cx, p.y1, cz})},
                          {"components", colliders},
                          {"children", meshes}});
    } else if (p.kind == "ladder") {
      float h = p.y2 - p.y1;
      json center = json::array({0, h / 2, kLadderDepth / 2});
      json ladder = {{"name", "Ladder" + id},
                     {"layer", "Ladder"},
                     {"position", FacePoint(p.face, p.u1, p.y1, kLadderDepth)},
                     {"rotation", json::array({0, FaceYaw(p.face), 0})},
                     {"components", json::array({{{"type", "BoxCollider"},
                                                  {"center", center},
                                                  {"size", json::array({kLadderWidth, h, kLadderDepth})}}})}};
      json rails = json::array();
      for (float side : {-kLadderWidth / 2, kLadderWidth / 2})
        rails.push_back(Box("Rail", json::array({side, h / 2, kLadderDepth / 2}),
                            json::array({0.06f, h, 0.06f}), "Ladder"));
      for (float y = 0.3f; y < h; y += 0.35f)
        rails.push_back(Box("Rung", json::array({0, y, kLadderDepth / 2}),
                            json::array({kLadderWidth, 0.05f, 0.05f}), "Ladder"));
      ladder["children"] = rails;
      children.push_back(ladder);
    } else if (p.kind == "revive") {
      revivePath = "#RevivePoint";
      children.push_back({{"name", "RevivePoint"},
                          {"position", FacePoint(p.face, p.u1, p.y1, kReviveOut)},
                          {"rotation", json::array({0, FaceYaw(p.face), 0})}});
    } else if (p.kind == "solid") {
      children.push_back(BuildSolid(p, id));
    } else if (IsItemSymbol(p.kind)) {
      for (json& object : BuildItem(p, id)) children.push_back(std::move(object));
    } else if (p.kind == "item") {
      children.push_back({{"prefab", "Prefabs/Items/" + p.item},
                          {"name", p.item + id},
                          {"position", FacePoint(p.face, p.u1, p.y1, 0.6f)},
                          {"rotation", json::array({0, FaceYaw(p.face), 0})}});
    }
  }
  json floorsComponent = {{"type", "Floors"}, {"height", layout.height}, {"matBuilding", facades}};
  if (!revivePath.empty()) floorsComponent["revivePoint"] = revivePath;
  return {{"name", layout.name}, {"components", json::array({floorsComponent})}, {"children", children}};
}

}  // namespace floors
