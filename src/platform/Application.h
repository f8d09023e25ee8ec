#pragma once
// Application services of the platform: identity, language, data folder, links, quitting and
// the local clock. Desktop forms; tests can override the language and platform.

#include <cstdint>
#include <string>

namespace spire {

enum class RuntimePlatform { Desktop, Android, IOS };

class Application {
 public:
  static const std::string& ProductName();  // "Spire Climb"
  static const std::string& CompanyName();  // "Spire Climb Team"
  static const std::string& Identifier();   // "org.spireclimb.game"
  static const std::string& Version();      // the build's version, e.g. "0.1.0"
  static RuntimePlatform Platform();
  static void SetPlatformForTesting(RuntimePlatform platform);

  // The device language as a language name ("English", "Chinese", "ChineseSimplified",
  // "ChineseTraditional", "French" ...), from the locale environment on desktop.
  static std::string SystemLanguage();
  static void SetSystemLanguageForTesting(const std::string& language);  // "" restores

  // Folder for preferences, logs and caches (created on first use).
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(const std::string& path);

  // Opens an http or https address in the system browser (no shell is involved); other
  // schemes are refused and logged. Returns false when nothing was opened.
  static bool OpenURL(const std::string& url);
  static const std::string& LastOpenedURL();  // for tests and the headless host
  static void SetUrlOpeningEnabled(bool on);  // off in tests and headless runs

  static void Quit();
  static bool QuitRequested();
  static void ClearQuitRequest();

  static std::int64_t UnixTimeSeconds();
  // Local date and time with strftime-style directives ("%Y-%m-%d").
  static std::string FormatLocalTime(std::int64_t unixSeconds, const std::string& format);
};

}  // namespace spire
