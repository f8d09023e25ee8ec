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

}  // namespace
