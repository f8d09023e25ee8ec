/*
 * Keeps the process-wide platform state in one shared object, which the static methods write and
 * read. Language and data folder come from environment variables until an override is stored.
 * OpenURL filters by scheme, records the address and then either logs it or hands it to SDL.
 * Quitting is only a flag here: Quit raises it, and it stays up until ClearQuitRequest lowers it.
 */
#include "platform/Application.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace spire {
namespace {

struct State {
  RuntimePlatform platform = RuntimePlatform::Desktop;
  std::string languageOverride;
  std::string dataPath;
  std::string lastUrl;
  bool urlOpening = true;
  bool quit = false;
};

// Built on the first call, so the state is usable even from another file's static initialiser.
State& S() {
  static State s;
  return s;
}

std::string LanguageFromLocale(const std::string& locale) {
  // "de_AT.UTF-8" gives "de"; without a separator the search returns npos and the whole text is
  // kept.
  std::string lang = locale.substr(0, locale.find_first_of("_.@"));
  // The region is read only when the underscore follows a two-letter code, so "zh_TW.UTF-8" gives
  // "TW" and a three-letter language has an empty region.
  std::string region = locale.size() > 3 && locale[2] == '_' ? locale.substr(3, 2) : "";
  if (lang == "zh") {
    if (region == "CN" || region == "SG") return "ChineseSimplified";
    if (region == "TW" || region == "HK" || region == "MO") return "ChineseTraditional";
    return "Chinese";
  }
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"},  {"fr", "French"},     {"de", "German"},     {"es", "Spanish"}, {"it", "Italian"},
      {"ja", "Japanese"}, {"ko", "Korean"},     {"pt", "Portuguese"}, {"ru", "Russian"}, {"vi", "Vietnamese"},
      {"th", "Thai"},     {"id", "Indonesian"}, {"tr", "Turkish"},    {"ar", "Arabic"},  {"nl", "Dutch"}};
  for (auto [code, name] : kNames)
    if (lang == code) return name;
  return "English";
}

}  // namespace

const std::string& Application::ProductName() {
  static const std::string name = "Spire Climb";
  return name;
}
const std::string& Application::CompanyName() {
  static const std::string name = "Spire Climb Team";
  return name;
}
const std::string& Application::Identifier() {
  static const std::string id = "org.spireclimb.game";
  return id;
}
const std::string& Application::Version() {
  static const std::string version = SPIRE_VERSION;
  return version;
}

RuntimePlatform Application::Platform() { return S().platform; }
void Application::SetPlatformForTesting(RuntimePlatform platform) { S().platform = platform; }

std::string Application::SystemLanguage() {
  if (!S().languageOverride.empty()) return S().languageOverride;
  // The order is the POSIX precedence: LC_ALL outranks LC_MESSAGES, which outranks LANG.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // "C", "POSIX" and forms such as "C.UTF-8" name no language, so the search moves on to the
    // next variable.
    if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX" && std::string(v).rfind("C.", 0) != 0)
      return LanguageFromLocale(v);
  }
  return "English";
}

void Application::SetSystemLanguageForTesting(const std::string& language) {
  S().languageOverride = language;
}

const std::string& Application::PersistentDataPath() {
  auto& s = S();
  // Resolved once and then cached, so later environment changes have no effect; storing an empty
  // path makes the next call resolve it again.
  if (s.dataPath.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base = xdg && *xdg     ? std::filesystem::path(xdg)
                                 : home && *home ? std::filesystem::path(home) / ".local" / "share"
                                                 : std::filesystem::temp_directory_path();
    s.dataPath = (base / "spire-climb").string();
  }
  // The error_code overload reports failure without throwing. The path is returned either way, so
  // a caller must still expect opening a file there to fail.
  std::error_code ec;
  std::filesystem::create_directories(s.dataPath, ec);
  return s.dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) { S().dataPath = path; }

bool Application::OpenURL(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    Log::Warning("open url: refused \"{}\" (only http and https addresses are opened)", url);
    return false;
  }
  // Recorded before the attempt, so an address that SDL fails to open is still remembered, while a
  // refused one leaves the previous value.
  S().lastUrl = url;
  if (!S().urlOpening) {
    Log::Info("open url: {}", url);
    return true;
  }
  // SDL hands the address to the desktop's opener directly, without a shell.
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("open url: cannot open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

const std::string& Application::LastOpenedURL() { return S().lastUrl; }
void Application::SetUrlOpeningEnabled(bool on) { S().urlOpening = on; }

void Application::Quit() { S().quit = true; }
bool Application::QuitRequested() { return S().quit; }
void Application::ClearQuitRequest() { S().quit = false; }

std::int64_t Application::UnixTimeSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string Application::FormatLocalTime(std::int64_t unixSeconds, const std::string& format) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[256];
  // strftime returns 0 when the text and its terminator do not fit in 256 bytes; the result is
  // then empty and the buffer's contents are not used.
  size_t n = std::strftime(buffer, sizeof(buffer), format.c_str(), &local);
  return std::string(buffer, n);
}

}  // namespace spire
