// The table loader on plain CSV text, through each table that parses rows.
#include "FuzzTarget.h"

#include "data/CTblAchievements.h"
#include "data/CTblConfig.h"
#include "data/CTblString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool once = (fuzz::QuietLog(), true);
  (void)once;
  std::string text = fuzz::Text(data, size);
  CTblAchievements::Instance().Load(text);
  Brenvik::Core::CTblConfig::Instance().Load(text);
  Brenvik::Core::CTblString::Instance().Load(text);
  return 0;
}
