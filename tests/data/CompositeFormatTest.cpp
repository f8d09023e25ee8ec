/*
 * Pins down how values turn into text, from a single value with one format up to whole strings
 * with numbered items. A table drives FormatValue directly, so a wrong digit shows up there
 * without any item parsing involved. The later tests go through Format, which adds item indexes,
 * alignment and brace escapes. Bad input must still give usable text, and the warnings it causes
 * are counted through a log capture.
 */
#include "data/CompositeFormat.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using namespace Brenvik::Core;

// Both views point at string literals in the table, so they stay valid for the whole loop.
struct ValueCase {
  // The C++ type of the literal is part of the case: -1 as an int gives eight F digits under "X",
  // as a 64-bit integer sixteen.
  FormatArg value;
  std::string_view format;
  std::string_view expected;
};

// Rounding works on the shortest decimal text, not the stored binary value: 2.35f is held as about
// 2.3499999, yet "F1" must give 2.4. Sign and section follow the rounded result, so -0.01 under
// "F1" is 0.0 without a minus, and 0.001 under "0.0;(0.0);zero" takes the zero section.
TEST(CompositeFormat, NumberFormatsOfTheScreens) {
  const std::vector<ValueCase> cases = {
      // "N0": group separators, no decimals (coins and tickets)
      {0, "N0", "0"},
      {999, "N0", "999"},
      {1000, "N0", "1,000"},
      {1234567, "N0", "1,234,567"},
      {-1234567, "N0", "-1,234,567"},
      {1234.5, "N0", "1,235"},
      {1.0, "N", "1.00"},
      // "F1": one decimal (heights); halves round away from zero on the shortest digits
      {12.25f, "F1", "12.3"},
      {2.35f, "F1", "2.4"},
      {99.96, "F1", "100.0"},
      {0.0f, "F1", "0.0"},
      {-0.01, "F1", "0.0"},
      {-2.25, "F1", "-2.3"},
      {5, "F1", "5.0"},
      {2.675, "F2", "2.68"},
      {0.5, "F0", "1"},
      // "00" and "000": zero padding (timers, hero and level names)
      {3, "00", "03"},
      {60, "00", "60"},
      {1234, "00", "1234"},
      {0, "000", "000"},
      {7.6f, "00", "08"},
      // default texts
      {70.0f, "", "70"},
      {35.5f, "", "35.5"},
      {0.1f, "", "0.1"},
      {1e7f, "", "1E+07"},
      {1234567.0f, "", "1234567"},
      {1e15, "", "1E+15"},
      {1e14, "", "100000000000000"},
      {0.0001, "", "0.0001"},
      {0.00001, "", "1E-05"},
      {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
      {std::numeric_limits<std::uint64_t>::max(), "N0", "18,446,744,073,709,551,615"},
      {true, "", "True"},
      {"text", "N0", "text"},
      // other standard formats
      {42, "D5", "00042"},
      {-42, "D5", "-00042"},
      {255, "X", "FF"},
      {255, "x4", "00ff"},
      {-1, "X", "FFFFFFFF"},
      {std::int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
      {1234.5678, "E2", "1.23E+003"},
      {0.125, "P1", "12.5 %"},
      {12345, "G2", "1.2E+04"},
      {3.14159, "G3", "3.14"},
      {1.0 / 0.0, "F1", "Infinity"},
      {-1.0 / 0.0, "", "-Infinity"},
      // custom formats
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {5, "#.##", "5"},
      {0.5, "#.##", ".5"},
      {5.5, ".00", "5.50"},
      {0, "#", ""},
      {0.45, "0%", "45%"},
      {-5, "0;(0);zero", "(5)"},
      {0, "0;(0);zero", "zero"},
      {0.001, "0.0;(0.0);zero", "zero"},
      {-5, "0", "-5"},
      {-0.4, "0", "0"},
      {1234567, "0,,", "1"},
      {5551234, "###-####", "555-1234"},
      {12, "'#'0", "#12"},
      {12, "\\#0", "#12"},
      {1.5, "0", "2"},
  };
  for (const ValueCase& c : cases) {
    EXPECT_EQ(FormatValue(c.value, c.format), c.expected) << "format \"" << c.format << "\"";
  }
}

TEST(CompositeFormat, ItemsAlignmentAndBraces) {
  EXPECT_EQ(Format("Level {0}", 5), "Level 5");
  EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}", 0, 59, 60), "00:59:60");
  EXPECT_EQ(Format("{1}/{0}", 10, 3), "3/10");
  EXPECT_EQ(Format("{0}{0}", "ab"), "abab");
  EXPECT_EQ(Format("HeroName_{0:00}", 3), "HeroName_03");
  EXPECT_EQ(Format("Level{0:000}", 0), "Level000");
  EXPECT_EQ(Format("V.{0} - {1}", "0.1.0", 3), "V.0.1.0 - 3");
  EXPECT_EQ(Format("{0:F1}M", 12.345f), "12.3M");
  // A positive width pads on the left, a negative one on the right, and text longer than its width
  // is kept whole.
  EXPECT_EQ(Format("[{0,5}|{1,-5}|{2,2}]", 42, "ab", "long"), "[   42|ab   |long]");
  EXPECT_EQ(Format("[{0,4:00}]", 7), "[  07]");
  EXPECT_EQ(Format("[{0,3}]", "中"), "[  中]");  // width counts characters, not bytes
  // Doubled braces collapse first on each side: "{{" gives "{", "{0}" gives 1, "}}" gives "}".
  EXPECT_EQ(Format("{{{0}}} {{}}", 1), "{1} {}");
  EXPECT_EQ(Format("{ 0 }", 1), "1");
  EXPECT_EQ(Format("no items"), "no items");
  EXPECT_EQ(Format("{{0}}"), "{0}");
  std::vector<FormatArg> dynamic = {1, "two", 3.5};
  EXPECT_EQ(Format("{0} {1} {2}", dynamic), "1 two 3.5");
}

TEST(CompositeFormat, FaultsKeepTheTextAndAreLoggedOnce) {
  // Warnings are remembered between calls, so the memory is cleared before the first faulty
  // format; otherwise an earlier run in the same process could leave the count at 0.
  ResetFormatWarningsForTesting();
  spire::LogCapture log;
  EXPECT_EQ(Format("{1} and {0}", 1), "{1} and 1");
  EXPECT_EQ(Format("{1} and {0}", 1), "{1} and 1");
  EXPECT_EQ(log.Count("has no argument"), 1);

  EXPECT_EQ(Format("50} off", 1), "50} off");
  EXPECT_EQ(Format("a { b", 1), "a { b");
  EXPECT_EQ(Format("{x}", 1), "{x}");
  EXPECT_EQ(Format("{0", 1), "{0");
  EXPECT_EQ(Format("{0:", 1), "{0:");
  EXPECT_EQ(Format("{0,}", 1), "{0,}");
  // The index exceeds a 32-bit integer and must stay as text, not wrap round to some valid
  // argument.
  EXPECT_EQ(Format("{99999999999}", 1), "{99999999999}");
  // One line for the missing argument, despite two calls, plus one for each of the seven malformed
  // strings above.
  EXPECT_EQ(log.Lines().size(), 8u);

  EXPECT_EQ(Format("{0:X}", 2.5), "2.5");  // hex of a float: the plain text
  EXPECT_EQ(Format("{0:C}", 5), "5");      // currency is not supported
  EXPECT_EQ(Format("{0:D}", 1.5f), "1.5");
  EXPECT_EQ(log.Count("does not apply"), 3);
}

TEST(CompositeFormat, HugeAlignmentIsClamped) {
  spire::LogCapture log;
  // 999 padding characters and the digit itself.
  EXPECT_EQ(Format("{0,100000}", 1).size(), 1000u);
}

}  // namespace
