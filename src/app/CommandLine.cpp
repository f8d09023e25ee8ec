#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

namespace spire {

ParseResult ParseCommandLine(int argc, char** argv) {
  Options o;
  CLI::App app{"Spire Climb: climb the tower before the sea and the clock catch you."};
  app.set_version_flag("--version", SPIRE_VERSION);
  app.add_flag("--headless", o.headless, "Run without a window, GL or audio device");
  app.add_option("--scene", o.scene,
                 "Start in this scene (Splash, Home, Game, Game_Tutorial; test scenes: Demo ...)");
  app.add_option("--mode", o.mode, "Run mode with --scene Game")->check(CLI::IsMember({"levels", "endless"}));
  app.add_option("--level", o.level, "Level to play with --scene Game")->check(CLI::Range(1, 36));
  auto* autoplay = app.add_flag("--autoplay", o.autoplay, "Let the bot play the run");
  app.add_option("--autoplay-pace", o.autoplayPace,
                 "Seconds the bot pauses before each gesture (a slower player)")
      ->needs(autoplay)
      ->check(CLI::Range(0.0f, 30.0f));
  auto* seconds = app.add_option("--seconds", o.seconds, "Stop after this much game time (headless)")
                      ->check(CLI::PositiveNumber);
  auto* frames = app.add_option("--frames", o.frames, "Stop after this many frames (headless)")
                     ->check(CLI::PositiveNumber);
  seconds->excludes(frames);
  app.add_option("--seed", o.seed, "Seed of the random numbers");
  app.add_option("--data-dir", o.dataDir, "Folder for preferences, logs and caches");
  std::string screen;
  app.add_option("--screen", screen, "Screen size in pixels, WxH");
  auto* shot = app.add_option("--screenshot", o.screenshot, "Render one frame to this PNG file and exit");
  app.add_option("--at-seconds", o.screenshotAt, "Game time of the screenshot frame")
      ->needs(shot)
      ->check(CLI::NonNegativeNumber);
  app.add_option("--ads", o.ads, "Ad networks: ready (at once), slow (a few seconds' load) or none")
      ->check(CLI::IsMember({"ready", "slow", "none"}));
  app.add_option("--showcase", o.showcase, "Open a dialog or ad a second after the start (for screenshots)")
      ->check(CLI::IsMember(
          {"message", "messagebox", "toast", "interstitial", "rewarded", "banner", "removeads", "loading"}));
  app.add_option("--log-level", o.logLevel, "debug, info, warning, error or none")
      ->check(CLI::IsMember({"debug", "info", "warning", "error", "none"}));

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::fputs(app.help().c_str(), stdout);
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion& e) {
    std::puts(SPIRE_VERSION);
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "spire-climb: %s\nRun with --help for the list of options.\n", e.what());
    return {std::nullopt, 2};
  }
  if (!screen.empty()) {
    std::smatch m;
    if (!std::regex_match(screen, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
      std::fprintf(stderr, "spire-climb: --screen expects WIDTHxHEIGHT, such as 1080x1920 (got \"%s\")\n",
                   screen.c_str());
      return {std::nullopt, 2};
    }
    o.screenWidth = std::stoi(m[1]);
    o.screenHeight = std::stoi(m[2]);
  }
  return {o, 0};
}

}  // namespace spire
