/*
 * Turns the program's arguments into an Options value or an exit code. CLI11 writes the plain
 * options straight into the fields bound to them, while run lengths, the screenshot time and the
 * screen size land in local strings that are checked and converted after the parse. The first
 * check that fails prints one message to stderr and ends with code 2, so a caller gets an Options
 * value only when everything has passed.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <regex>

namespace spire {
namespace {

// Bounds of the numbers that set how long a headless run or a screenshot wait lasts: a day of
// game time, and as many frames.
constexpr double kMaxSeconds = 86400;
// 86400 s at 60 frames a second. It fits an int, which the cast of the parsed frame count relies
// on.
constexpr int kMaxFrames = 5184000;

// A decimal number that is the whole text and lies in [lo, hi] (NaN and infinities never do).
// On failure writes why to stderr, naming the option.
bool ParseBounded(const std::string& option, const std::string& text, double lo, double hi, bool whole,
                  double& out) {
  // std::from_chars ignores the locale and takes neither leading spaces nor a plus sign, so "+5"
  // is refused.
  double v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // Comparing ptr with the end refuses trailing text such as "10s". A value too large for a
  // double, such as 1e999, still counts as a number here and is turned down by the test of ec
  // below.
  bool isNumber = !text.empty() && ec != std::errc::invalid_argument && ptr == end;
  if (isNumber && ec == std::errc() && std::isfinite(v) && v >= lo && v <= hi &&
      (!whole || v == std::floor(v))) {
    // Written only on success; a refused text leaves the caller's value as it was. Where a whole
    // number is wanted, "2.0" passes and "2.5" does not.
    out = v;
    return true;
  }
  // With %.10g the upper frame bound prints as 5184000, where plain %g would give 5.184e+06.
  std::fprintf(stderr, "spire-climb: %s expects %s from %.10g to %.10g (got \"%s\")\n", option.c_str(),
               whole ? "a whole number" : "a number", lo, hi, text.c_str());
  return false;
}

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
  Options o;
  CLI::App app{"Spire Climb: climb the tower before the sea and the clock catch you."};
  app.set_version_flag("--version", SPIRE_VERSION);
  app.add_flag("--headless", o.headless, "Run without a window, GL or audio device");
  app.add_option("--scene", o.scene,
                 "Start in this scene (Splash, Home, Game, Game_Tutorial; test scenes: Demo ...)");
  app.add_option("--mode", o.mode, "Run mode with --scene Game")->check(CLI::IsMember({"levels", "endless"}));
  // Without this option the level stays 0, which means the next stored level; the range keeps 0
  // from being typed.
  app.add_option("--level", o.level, "Level to play with --scene Game")->check(CLI::Range(1, 36));
  // The pointer is kept so that --autoplay-pace can require this flag: a pace without the bot is a
  // parse error.
  auto* autoplay = app.add_flag("--autoplay", o.autoplay, "Let the bot play the run");
  app.add_option("--autoplay-pace", o.autoplayPace,
                 "Seconds the bot pauses before each gesture (a slower player)")
      ->needs(autoplay)
      ->check(CLI::Range(0.0f, 30.0f));
  // The numbers are read as text and checked after parsing, with messages that give the bounds.
  std::string secondsText, framesText, atSecondsText;
  auto* seconds = app.add_option("--seconds", secondsText, "Stop after this much game time (headless)");
  auto* frames = app.add_option("--frames", framesText, "Stop after this many frames (headless, at least 1)");
  // Giving both limits is a parse error, so at most one of the two optionals gets set.
  seconds->excludes(frames);
  // The optional stays empty when no seed is given, so a typed seed of 0 can be told from none.
  app.add_option("--seed", o.seed, "Seed of the random numbers");
  auto* dataDir = app.add_option("--data-dir", o.dataDir, "Folder for preferences, logs and caches");
  std::string screen;
  app.add_option("--screen", screen, "Screen size in pixels, WxH");
  auto* shot = app.add_option("--screenshot", o.screenshot, "Render one frame to this PNG file and exit");
  app.add_option("--ads", o.ads, "Ad networks: ready (at once), slow (a few seconds' load) or none")
      ->check(CLI::IsMember({"ready", "slow", "none"}));
  // Showcase::Run compares against these same names. A name added only there is refused here, and
  // one added only here is accepted but opens nothing.
  app.add_option("--showcase", o.showcase,
                 "Open a dialog, an ad or a screen a second after the start (for screenshots)")
      ->check(CLI::IsMember({"message",
                             "messagebox",
                             "toast",
                             "interstitial",
                             "rewarded",
                             "banner",
                             "removeads",
                             "loading",
                             "levels",
                             "unlock",
                             "achievements",
                             "pause",
                             "gameover",
                             "coins",
                             "countdown",
                             "focus",
                             "settings",
                             "language",
                             "watchvideo",
                             "consent",
                             "about",
                             "useragreement",
                             "privacyagreement",
                             "privacypage",
                             "agreementpage",
                             "win",
                             "spin",
                             "leaderboard",
                             "shop",
                             "shophero",
                             "buyhero",
                             "characterinfo",
                             "promo"}));
  app.add_option("--at-seconds", atSecondsText, "Game time of the screenshot frame")->needs(shot);
  app.add_option("--fps", o.fps, "Frame-rate cap for this run: 30, 60 or uncapped (vsync)")
      ->check(CLI::IsMember({"30", "60", "uncapped"}));
  app.add_option("--quality", o.quality, "Graphics for this run: high, or low (no shadows or effects)")
      ->check(CLI::IsMember({"low", "high"}));
  app.add_option("--log-level", o.logLevel, "debug, info, warning, error or none")
      ->check(CLI::IsMember({"debug", "info", "warning", "error", "none"}));

  // CLI11 reports help and version requests as exceptions derived from ParseError, so their
  // handlers must stand before the general one; otherwise --help would print an error and exit
  // with 2.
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
  double v = 0;
  if (std::isnan(o.autoplayPace)) {  // a range check lets NaN through
    std::fprintf(stderr, "spire-climb: --autoplay-pace expects a number from 0 to 30 (got nan)\n");
    return {std::nullopt, 2};
  }
  // The count catches an option given with an empty value. Its text is empty like that of an
  // absent option, but ParseBounded gets to refuse it.
  if (!secondsText.empty() || seconds->count() > 0) {
    // Zero seconds would end the run before its first frame.
    if (!ParseBounded("--seconds", secondsText, 0.001, kMaxSeconds, false, v)) return {std::nullopt, 2};
    o.seconds = static_cast<float>(v);
  }
  if (!framesText.empty() || frames->count() > 0) {
    if (!ParseBounded("--frames", framesText, 1, kMaxFrames, true, v)) return {std::nullopt, 2};
    // The value is whole and at most 5184000 by now, so the cast loses nothing.
    o.frames = static_cast<int>(v);
  }
  if (!atSecondsText.empty()) {
    // Zero is allowed here, unlike for --seconds: it asks for a picture of the very first frame.
    if (!ParseBounded("--at-seconds", atSecondsText, 0, kMaxSeconds, false, v)) return {std::nullopt, 2};
    o.screenshotAt = static_cast<float>(v);
  }
  // An empty folder name would quietly mean the player's real data folder.
  if (dataDir->count() > 0 && o.dataDir.empty()) {
    std::fprintf(stderr, "spire-climb: --data-dir needs a folder name (got an empty one)\n");
    return {std::nullopt, 2};
  }
  if (!screen.empty()) {
    std::smatch m;
    // The whole text has to match, and at most five digits a side keep std::stoi below from
    // overflowing. "1080x1920" gives 1080 and 1920.
    if (!std::regex_match(screen, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
      std::fprintf(stderr, "spire-climb: --screen expects WIDTHxHEIGHT, such as 1080x1920 (got \"%s\")\n",
                   screen.c_str());
      return {std::nullopt, 2};
    }
    o.screenWidth = std::stoi(m[1]);
    o.screenHeight = std::stoi(m[2]);
    // The pattern alone lets through 10 to 99999, so the sides still need this check: "10x20"
    // matches above and is refused here.
    if (o.screenWidth < 16 || o.screenHeight < 16 || o.screenWidth > 8192 || o.screenHeight > 8192) {
      std::fprintf(stderr, "spire-climb: --screen sides lie between 16 and 8192 pixels (got \"%s\")\n",
                   screen.c_str());
      return {std::nullopt, 2};
    }
  }
  return {o, 0};
}

}  // namespace spire
