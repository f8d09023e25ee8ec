// The floor compiler refuses every bad layout with "file:line: message" instead of building a
// broken floor or running away.

#include "FloorLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(FloorLayout, BadLayoutsAreRefusedWithFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"floor F0A\nledge front 0abc 2.667\n",
       "f.floor:2: ledge FACE U1..U2 Y [depth=D] (\"0abc\" is not a number)"},
      {"floor F0A\ngrip front 0 2.5x\n", "f.floor:2: grip FACE U Y (\"2.5x\" is not a number)"},
      {"floor F0A\nladder front 0 1..1e9\n",
       "f.floor:2: ladder FACE U Y1..Y2 (\"1e9\" is out of range (-100 to 100))"},
      {"floor F0A\nladder front 0 1..inf\n", "f.floor:2: ladder FACE U Y1..Y2 (\"inf\" is not a number)"},
      {"floor F0A\ngrip front nan 1\n", "f.floor:2: grip FACE U Y (\"nan\" is not a number)"},
      {"floor F0A\ngrip front 0 1e40\n", "f.floor:2: grip FACE U Y (\"1e40\" is out of range (-100 to 100))"},
      {"floor F0A\nheight 0\n", "f.floor:2: height takes one number above 0"},
      {"floor F0A\nheight 5..10\n", "f.floor:2: height takes one number above 0"},
      {"floor F0A\nledge front -1..1 2 depth=-1\n", "f.floor:2: ledge FACE U1..U2 Y [depth=D]"},
      {"# a layout\nfloor F0\xff\xfe\n", "f.floor:2: the line is not UTF-8"},
      {"floor F0A\nitem Coin\xc0\xaf front 0 1\n", "f.floor:2: the line is not UTF-8"},  // overlong "/"
      {"floor F0A\nfolder ../../elsewhere\n", "f.floor:2: the folder name must not contain"},
      {"floor F0/x\n", "f.floor:1: the floor name must not contain"},
      {"floor F0A\nitem ../Coin front 0 1\n", "f.floor:2: the item name must not contain"},
      {"grip front 0 1\n", "f.floor:0: no \"floor NAME\" line"},
      {"floor F0A\nterrace front -1..1 4\n", "f.floor:2: terrace FACE U1..U2 Y1..Y2 [depth=D]"},
      {"floor F0A\nterrace front -1..1 4..8 depth=0.3\n", "f.floor:2: a terrace is 0.6 to 3.5 deep"},
      {"floor F0A\nterrace front -1..1 4..8 out=1\n",
       "f.floor:2: terrace FACE U1..U2 Y1..Y2 [depth=D]: unknown option \"out\""},
      {"floor F0A\nterrace front -4..1 4..8\n", "f.floor:2: a terrace keeps 0.5 of wall at both ends"},
      {"floor F0A\nterrace front -1..1 4..8\nterrace back -1..1 4..8\n",
       "f.floor:3: a floor has at most one terrace"},
      {"floor F0A\nterrace front -1..1 4..12\n", "f.floor:2: a terrace ends below the floor's top"},
      {"floor F0A\nsolid front 1..1 4..5\n", "f.floor:2: solid FACE U1..U2 Y1..Y2 [depth=D] [out=O]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(floors::Parse(c.text, "f.floor", error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(FloorLayout, PlainNumbersInAllTheirFormsAreRead) {
  std::string error;
  auto layout = floors::Parse(
      "floor F1A\nheight 12.5\nledge front -4..+4 1.0 depth=.3\nladder left 0 -1..99\n", "f.floor", error);
  ASSERT_TRUE(layout) << error;
  EXPECT_EQ(layout->height, 12.5f);
  ASSERT_EQ(layout->pieces.size(), 2u);
  EXPECT_EQ(layout->pieces[0].u2, 4.0f);
  EXPECT_FLOAT_EQ(layout->pieces[0].depth, 0.3f);
  EXPECT_EQ(layout->pieces[1].y2, 99.0f);
  // The tallest ladder there can be still builds a bounded template.
  EXPECT_LT(floors::BuildTemplate(*layout).dump().size(), 2'000'000u);
}

// A terrace shrinks the core (it stays square: the floor turns it) and builds the walls around
// it with the recess left open, its floor a standing surface and its edge a long hold on the
// climbable layer.
TEST(FloorLayout, ATerraceIsARecessWithAStandingFloorAndALongEdge) {
  std::string error;
  auto layout = floors::Parse(
      "floor F0T\nterrace front -1.5..1.5 2.667..7 depth=3\n"
      "solid front -1.5..1.5 2.667..3.167 depth=2 out=-1\n",
      "f.floor", error);
  ASSERT_TRUE(layout) << error;
  nlohmann::json floor = floors::BuildTemplate(*layout);
  const nlohmann::json& children = floor["children"];
  EXPECT_EQ(children[0]["name"], "Core");
  EXPECT_EQ(children[0]["components"][0]["size"], nlohmann::json::array({2.0, 10.0, 2.0}));
  int ground = 0, walls = 0, edges = 0, solids = 0;
  for (const nlohmann::json& c : children) {
    std::string name = c["name"], layer = c.value("layer", "");
    if (name.rfind("Slab", 0) == 0) (layer == "Ground" ? ground : walls) += 1;
    if (name == "TerraceTurn") {
      ++edges;
      EXPECT_EQ(layer, "Climbable");                          // a hold the hero hangs on and shuffles along
      EXPECT_FLOAT_EQ(c["position"][2].get<float>(), -4.2f);  // standing out like a ledge
    }
    if (name.rfind("Solid", 0) == 0) {
      ++solids;
      EXPECT_EQ(layer, "Climbable");                          // where the short climbs look for what to climb
      EXPECT_FLOAT_EQ(c["position"][2].get<float>(), -3.0f);  // its front 1 inside the wall
    }
  }
  // Front: the floor below, the wall above and one on each side of the recess; three whole
  // slabs on the other faces.
  EXPECT_EQ(ground, 1);
  EXPECT_EQ(walls, 6);
  EXPECT_EQ(edges, 1);
  EXPECT_EQ(solids, 1);
  // Every slab takes the run's facade material.
  EXPECT_EQ(floor["components"][0]["matBuilding"].size(), 8u);
}

}  // namespace
