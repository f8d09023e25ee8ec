#pragma once
// A floor layout as a level designer writes it (see content/floors/README.md), and the
// template it becomes.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace floors {

enum class Face { Front, Right, Back, Left };

struct Piece {
  std::string kind;  // ledge, grip, corner, ladder, revive, item, block
  Face face = Face::Front;
  float u1 = 0, u2 = 0;  // along the face, to the climber's right; u1 == u2 for single points
  float y1 = 0, y2 = 0;  // height above the floor's base; y1 == y2 for single heights
  float depth = 0.2f;    // how far a ledge or block stands out of the wall
  std::string side;      // corner: "left" or "right" end of the face
  std::string item;      // item: the template name under Prefabs/Items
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

// The template JSON of a layout.
nlohmann::json BuildTemplate(const Layout& layout);

}  // namespace floors
