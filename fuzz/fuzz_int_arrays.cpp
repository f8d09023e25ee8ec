// Integer arrays stored as Base64 text of a typed byte block.
#include "FuzzTarget.h"

#include "data/PlayerPrefsX.h"
#include "engine/core/Preferences.h"
#include "platform/crypto/Base64.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool once = (fuzz::QuietLog(), spire::PlayerPrefs::OpenInMemory(), true);
  (void)once;
  std::string text = fuzz::Text(data, size);
  if (auto block = spire::crypto::Base64Decode(text)) {
    if (spire::crypto::Base64Decode(spire::crypto::Base64Encode(*block)) != *block) std::abort();
  }
  spire::PlayerPrefs::SetString("k", text);
  std::vector<std::int32_t> values = Brenvik::Core::PlayerPrefsX::GetIntArray("k");
  // Whatever was read back survives a write and a read.
  Brenvik::Core::PlayerPrefsX::SetIntArray("k", values);
  if (Brenvik::Core::PlayerPrefsX::GetIntArray("k") != values) std::abort();
  return 0;
}
