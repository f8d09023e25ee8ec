// The terrace symbols of a floor layout: a recess in one face whose floor the hero stands on,
// and solid blocks (steps, walls to vault, blocks to climb) for the short climbs.

#include "FloorLayout.h"

#include <algorithm>
#include <cmath>

namespace floors {
namespace {

using json = nlohmann::json;

constexpr float kHalfCore = 4.0f;
constexpr float kLipDepth = 0.2f;   // the terrace's front edge stands out like a ledge
constexpr float kLipBeyond = 2.5f;  // how far the edge runs on beside the recess

// Options "depth=D" and "out=O" after the positional words.
std::string ReadOptions(const std::vector<std::string>& args, size_t from, Piece& p, bool allowOut) {
  for (size_t i = from; i < args.size(); ++i) {
    size_t eq = args[i].find('=');
    if (eq == std::string::npos) return "\"" + args[i] + "\" is not key=value";
    std::string key = args[i].substr(0, eq), value = args[i].substr(eq + 1);
    float a = 0, b = 0;
    if (!ParseRange(value, a, b) || a != b) return key + " takes one number";
    if (key == "depth") {
      if (a <= 0) return "depth is above 0";
      p.depth = a;
    } else if (key == "out" && allowOut) {
      p.options["out"] = a;
    } else {
      return "unknown option \"" + key + "\"";
    }
  }
  return "";
}

// A solid box in the floor's frame: `out` is how far its front stands out of the face's plane
// (negative: inside a recess), and it runs `depth` into the wall from there.
json FaceBox(const std::string& name, Face f, float u1, float u2, float y1, float y2, float out, float depth,
             const std::string& layer, const std::string& material) {
  json size = json::array({u2 - u1, y2 - y1, depth});
  json center = json::array({0, (y2 - y1) / 2, depth / 2});
  return {{"name", name},
          {"layer", layer},
          {"position", FacePoint(f, (u1 + u2) / 2, y1, out)},
          {"rotation", json::array({0, FaceYaw(f), 0})},
          {"components", json::array({{{"type", "BoxCollider"}, {"center", center}, {"size", size}}})},
          {"children", json::array({Box("Mesh", center, size, material)})}};
}

// Half the length of a face's wall slab: the front and back slabs run the full width, the side
// ones fit between them.
float SlabHalf(Face f, float depth) {
  return f == Face::Front || f == Face::Back ? kHalfCore : kHalfCore - depth;
}

}  // namespace

bool IsTerraceSymbol(const std::string& kind) { return kind == "terrace" || kind == "solid"; }

std::string ParseTerrace(const std::vector<std::string>& args, Piece& p) {
  const std::string usage = p.kind == "terrace" ? "terrace FACE U1..U2 Y1..Y2 [depth=D]"
                                                : "solid FACE U1..U2 Y1..Y2 [depth=D] [out=O]";
  if (args.size() < 3 || !ParseFace(args[0], p.face) || !ParseRange(args[1], p.u1, p.u2) ||
      !ParseRange(args[2], p.y1, p.y2) || p.u2 <= p.u1 || p.y2 <= p.y1)
    return usage;
  p.depth = p.kind == "terrace" ? 1.5f : 0.5f;
  if (std::string problem = ReadOptions(args, 3, p, p.kind == "solid"); !problem.empty())
    return usage + ": " + problem;
  if (p.kind == "terrace" && (p.depth < 0.6f || p.depth > 3.5f))
    return "a terrace is 0.6 to 3.5 deep (room to stand, and a core left behind it)";
  return "";
}

std::string CheckTerraces(const Layout& layout, int& line) {
  int count = 0;
  for (const Piece& p : layout.pieces) {
    if (p.kind != "terrace") continue;
    line = p.line;
    if (++count > 1) return "a floor has at most one terrace";
    float half = SlabHalf(p.face, p.depth);
    if (p.u1 < -half + 0.5f || p.u2 > half - 0.5f)
      return "a terrace keeps 0.5 of wall at both ends of its face";
    if (p.y2 > layout.height) return "a terrace ends below the floor's top";
  }
  return "";
}

std::vector<json> TerraceWalls(const Layout& layout, json& core, std::vector<std::string>& facades) {
  auto it = std::find_if(layout.pieces.begin(), layout.pieces.end(),
                         [](const Piece& p) { return p.kind == "terrace"; });
  if (it == layout.pieces.end()) return {};
  const Piece& t = *it;
  const float d = t.depth, h = layout.height;
  // The core shrinks by the terrace's depth on every side (it must stay square: the floor turns
  // it a random quarter turn), and each face gets a slab of that depth back in front of it.
  const float inner = 2 * (kHalfCore - d);
  core["components"][0]["size"] = json::array({inner, h, inner});
  core["children"][0]["scale"] = json::array({inner, h, inner});

  std::vector<json> walls;
  int n = 0;
  auto add = [&](Face f, float u1, float u2, float y1, float y2, const std::string& layer, float out = 0) {
    std::string name = "Slab" + std::to_string(++n);
    walls.push_back(FaceBox(name, f, u1, u2, y1, y2, out, d + out, layer, "Facade0"));
    facades.push_back("#" + name + "/Mesh");
  };
  for (Face f : {Face::Front, Face::Right, Face::Back, Face::Left}) {
    float half = SlabHalf(f, d);
    if (f != t.face) {
      add(f, -half, half, 0, h, "Wall");
      continue;
    }
    // The terrace's floor; its face stands out as far as the edge's hold, so that the edge is
    // one straight hold to shuffle along and the face below it is open for a drop.
    add(f, -half, half, 0, t.y1, "Ground", kLipDepth);
    if (t.y2 < h) add(f, -half, half, t.y2, h, "Wall");
    add(f, -half, t.u1, t.y1, t.y2, "Wall");
    add(f, t.u2, half, t.y1, t.y2, "Wall");
  }
  // Its front edge is a long hold: the hero climbs up from it, drops back onto it, and shuffles
  // along it out of the recess.
  float half = SlabHalf(t.face, d);
  float l1 = std::max(-half, t.u1 - kLipBeyond), l2 = std::min(half, t.u2 + kLipBeyond);
  Piece lip = t;
  lip.y1 = lip.y2 = t.y1;
  json edge = Hold(lip, "TerraceTurn", l2 - l1, kLipDepth, (l1 + l2) / 2);
  walls.push_back(edge);
  return walls;
}

json BuildSolid(const Piece& p, const std::string& id) {
  float out = p.options.count("out") ? p.options.at("out") : p.depth;
  return FaceBox("Solid" + id, p.face, p.u1, p.u2, p.y1, p.y2, out, p.depth, "Climbable", "Hold");
}

}  // namespace floors
