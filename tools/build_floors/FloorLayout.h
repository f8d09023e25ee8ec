#pragma once
// A floor layout as a level designer writes it (see content/floors/README.md), and the
// template it becomes.

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace floors {

enum class Face { Front, Right, Back, Left };

struct Piece {
  std::string kind;  // ledge, grip, corner, ladder, revive, item, block
  Face face = Face::Front;
  float u1 = 0, u2 = 0;                  // along the face, to the climber's right; u1 == u2 for single points
  float y1 = 0, y2 = 0;                  // height above the floor's base; y1 == y2 for single heights
  float depth = 0.2f;                    // how far a ledge or block stands out of the wall
  std::string side;                      // corner: "left" or "right" end of the face
  std::string item;                      // item: the template name under Prefabs/Items
  std::map<std::string, float> options;  // key=value words of the item symbols (amount=5 ...)
  int line = 0;
};

struct Layout {
  std::string name;  // template name; its second character is the exit side digit
  std::string folder = "MoutainFloors";
  float height = 10;
  std::vector<Piece> pieces;
};

// Parses one layout; on an error returns none and writes "file:line: message" to `error`.
std::optional<Layout> Parse(const std::string& text, const std::string& file, std::string& error);

// Words of a layout line: a face name; "a" or "a..b" (false when not numbers or a > b).
bool ParseFace(const std::string& s, Face& f);
bool ParseRange(const std::string& s, float& a, float& b);

// Geometry shared by the pieces: yaw of a face (a hold's forward axis points into the wall), a
// point u along the face at height y and `out` off the wall (floor frame), a box mesh, a hold.
float FaceYaw(Face f);
nlohmann::json FacePoint(Face f, float u, float y, float out);
nlohmann::json Box(const std::string& name, nlohmann::json position, nlohmann::json scale,
                   const std::string& material);
nlohmann::json Hold(const Piece& p, const std::string& name, float width, float depth, float u);

// The item symbols (FloorItems.cpp): pick-ups, hazards and moving holds.
bool IsItemSymbol(const std::string& kind);
// Reads "FACE U Y" or "FACE U1..U2 Y" and the symbol's key=value options into `p`; returns the
// problem ("" when the line is fine).
std::string ParseItem(const std::vector<std::string>& args, Piece& p);
// The objects of one item piece (`id` makes names unique within the floor).
std::vector<nlohmann::json> BuildItem(const Piece& p, const std::string& id);

// The terrace symbols (FloorTerrace.cpp): a recess to stand in, and solid blocks.
bool IsTerraceSymbol(const std::string& kind);
std::string ParseTerrace(const std::vector<std::string>& args, Piece& p);
// Problems of the layout as a whole ("" when none; `line` says where).
std::string CheckTerraces(const Layout& layout, int& line);
// With a terrace, shrinks `core` and returns the walls that stand round it (their facade meshes
// are added to `facades`).
std::vector<nlohmann::json> TerraceWalls(const Layout& layout, nlohmann::json& core,
                                         std::vector<std::string>& facades);
nlohmann::json BuildSolid(const Piece& p, const std::string& id);

// The template JSON of a layout.
nlohmann::json BuildTemplate(const Layout& layout);

}  // namespace floors
