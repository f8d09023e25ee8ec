#pragma once
// Small helpers around the data tables: deciphering, platform-specific configuration keys, the
// more-games link and the local data directory.

#include "platform/crypto/AesSettings.h"

#include <string>
#include <string_view>

namespace Brenvik::Core {

class UtilityV2 {
 public:
  // Key and vector texts of the enciphered tables: the build settings SPIRE_AES_KEY and
  // SPIRE_AES_VECTOR, which the table packer uses too.
  static constexpr std::string_view AES_KEY = spire::crypto::kBuildAesKeyText;
  static constexpr std::string_view AES_VECTOR = spire::crypto::kBuildAesVectorText;

  // Deciphers a table file and decodes it as UTF-8 (invalid sequences become U+FFFD). A leading
  // byte-order mark is skipped and reported through isUTF8File. Any failure (wrong key, bad
  // padding, fewer than three plain bytes) gives the empty text and isUTF8File = false.
  static std::string UnAesByte(std::string_view data, bool& isUTF8File);

  enum class DecipherStatus { Ok, Truncated, Failed };
  struct DecipherResult {
    DecipherStatus status = DecipherStatus::Failed;
    std::string text;  // Ok: the whole file; Truncated: its complete rows; Failed: empty
    bool isUTF8File = false;
  };
  // As UnAesByte, but a file that was cut short (its blocks decipher to readable text, only the
  // end is missing) gives its complete rows instead of nothing.
  static DecipherResult Decipher(std::string_view data);

  // key + "_iOS" on iOS, key + "_Android" on Android, key itself elsewhere.
  static std::string GetKeyByPlatform(std::string_view key);
  // Opens the configuration's more-games address for this platform.
  static void MoreGames();
  // The app's persistent data directory.
  static std::string GetLocalDirectory();
};

}  // namespace Brenvik::Core
