// Deciphering a table file and loading what comes out.
#include "FuzzTarget.h"

#include "data/CTblConfig.h"
#include "data/CTblString.h"
#include "data/UtilityV2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The comma expression calls QuietLog on the first input only, then stores true.
  static bool once = (fuzz::QuietLog(), true);
  (void)once;
  using Brenvik::Core::UtilityV2;
  std::string bytes = fuzz::Text(data, size);
  // Both decoders get the same raw bytes: Decipher's text feeds the config table, UnAesByte's
  // result the string table.
  UtilityV2::DecipherResult r = UtilityV2::Decipher(bytes);
  Brenvik::Core::CTblConfig::Instance().Load(r.text);
  bool isUtf8 = true;
  Brenvik::Core::CTblString::Instance().Load(UtilityV2::UnAesByte(bytes, isUtf8));
  return 0;
}
