/*
 * Quiets the log and registers the game's types once per process, and parses input without
 * throwing on bad syntax.
 */
#include "FuzzJson.h"

#include "FuzzTarget.h"
#include "GameTypes.h"

namespace fuzz {

void InitGame() {
  static bool done = [] {
    QuietLog();
    spire::RegisterGameTypes();
    return true;
  }();
  (void)done;
}

std::optional<nlohmann::json> ParseJson(const std::uint8_t* data, std::size_t size) {
  // With exceptions off, a syntax error yields a discarded value.
  auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

}  // namespace fuzz
