#pragma once
// The command line of the spire-climb executable.

#include <optional>
#include <string>

namespace spire {

struct Options {
  bool headless = false;
  std::string scene;            // empty: the splash scene
  std::string mode = "levels";  // levels | endless
  int level = 0;                // 0: the next level of the stored progress
  bool autoplay = false;
  float autoplayPace = 0;  // seconds the bot pauses before each gesture
  std::optional<float> seconds;
  std::optional<int> frames;
  std::optional<unsigned> seed;
  std::string dataDir;
  int screenWidth = 0, screenHeight = 0;  // 0: the host's default
  std::string screenshot;
  float screenshotAt = 0;
  std::string logLevel = "info";
  std::string ads = "ready";  // ready | slow | none: how the desktop ad networks behave
  std::string showcase;       // a dialog or ad to open for a demo (app/Showcase.h)
  std::string fps;            // 30 | 60 | uncapped for this run; empty: the stored cap
  std::string quality;        // low | high for this run; empty: the stored graphics quality
};

struct ParseResult {
  std::optional<Options> options;  // none: exit with `exitCode`
  int exitCode = 0;                // 0 after --help, 2 for bad arguments
};

ParseResult ParseCommandLine(int argc, char** argv);

}  // namespace spire
