// The command line refuses numbers it cannot honour, with exit code 2 and a message that gives
// the bounds; and the PNG writer reports a file it could not write completely.

#include "app/CommandLine.h"
#include "app/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using spire::ParseCommandLine;

// Runs the parser on `args` as a program's main would receive them and returns its result; what it
// wrote to stderr goes to `err` when one is given. The list is taken by value, so adding the
// program name leaves the caller's list alone.
spire::ParseResult Parse(std::vector<std::string> args, std::string* err = nullptr) {
  args.insert(args.begin(), "spire-climb");
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, which must not change size from here until the
  // parse is done.
  for (auto& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStderr();
  spire::ParseResult r = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  // Fetched even when `err` is null, because this call also ends the capture, and gtest allows one
  // stderr capture at a time.
  std::string text = ::testing::internal::GetCapturedStderr();
  if (err) *err = text;
  return r;
}

TEST(CommandLine, NumbersOutsideTheirBoundsAreRefusedWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Messages are matched as substrings, so some cases spell out the bounds and others just the
  // echoed value. 1e300 fits a double but not a float, 1e999 overflows a double too, and 5s is a
  // number with a character left over.
  const Case cases[] = {
      {{"--seconds", "nan"}, "--seconds expects a number from 0.001 to 86400 (got \"nan\")"},
      {{"--seconds", "inf"}, "--seconds expects a number from 0.001 to 86400 (got \"inf\")"},
      {{"--seconds", "-inf"}, "(got \"-inf\")"},
      {{"--seconds", "1e300"}, "(got \"1e300\")"},
      {{"--seconds", "1e999"}, "(got \"1e999\")"},
      {{"--seconds", "0"}, "(got \"0\")"},
      {{"--seconds", "5s"}, "(got \"5s\")"},
      {{"--seconds", ""}, "(got \"\")"},
      {{"--frames", "0"}, "--frames expects a whole number from 1 to 5184000 (got \"0\")"},
      {{"--frames", "-3"}, "(got \"-3\")"},
      {{"--frames", "2.5"}, "(got \"2.5\")"},
      {{"--frames", "1e20"}, "(got \"1e20\")"},
      {{"--frames", "nan"}, "(got \"nan\")"},
      {{"--screenshot", "a.png", "--at-seconds", "1e40"}, "--at-seconds expects a number from 0 to 86400"},
      {{"--screenshot", "a.png", "--at-seconds", "-1"}, "--at-seconds expects a number from 0 to 86400"},
      {{"--data-dir", ""}, "--data-dir needs a folder name"},
      {{"--screen", "99999x10"}, "--screen sides lie between 16 and 8192"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::string err;
    spire::ParseResult r = Parse(c.args, &err);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_LT(err.size(), 300u);  // no 300-digit bounds
  }
}

TEST(CommandLine, NumbersWithinTheirBoundsAreRead) {
  spire::ParseResult r = Parse({"--seconds", "2.5"});
  ASSERT_TRUE(r.options);
  // 2.5 has an exact binary form, so plain equality holds.
  EXPECT_EQ(*r.options->seconds, 2.5f);
  r = Parse({"--frames", "120"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(*r.options->frames, 120);
  EXPECT_FALSE(r.options->seconds);
  // Zero is accepted here, being the lower bound of --at-seconds, while --seconds starts at 0.001.
  r = Parse({"--screenshot", "a.png", "--at-seconds", "0", "--data-dir", "d"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->screenshotAt, 0.0f);
  EXPECT_EQ(r.options->dataDir, "d");
  r = Parse({});
  ASSERT_TRUE(r.options);
  EXPECT_FALSE(r.options->frames);
  EXPECT_TRUE(r.options->dataDir.empty());  // not given: the default folder
}

TEST(WritePng, AFileThatCannotBeWrittenCompletelyIsAFailure) {
  const std::uint8_t pixels[4 * 4 * 4] = {};
  std::string error;
  // On Linux /dev/full opens normally and fails writes for lack of space, so this failure comes
  // after the open, unlike the missing folder below, where the file cannot be opened at all.
  EXPECT_FALSE(spire::WritePng("/dev/full", 4, 4, pixels, &error));  // a full disk
  EXPECT_NE(error.find("could not be written completely"), std::string::npos) << error;
  EXPECT_FALSE(spire::WritePng("/no/such/folder/a.png", 4, 4, pixels, &error));
  auto path = std::filesystem::temp_directory_path() / "spire-writepng-test.png";
  EXPECT_TRUE(spire::WritePng(path.string(), 4, 4, pixels, &error));
  // A PNG starts with an 8-byte signature, so a larger file holds something after it.
  EXPECT_GT(std::filesystem::file_size(path), 8u);
  std::filesystem::remove(path);
}

}  // namespace
