#pragma once
// Common start of the JSON fuzz targets: the game's types registered once, the resources read
// from the built assets tree (so that "prefab" and "@" references find the real templates).

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace fuzz {

void InitGame();
// The input as a JSON document, or none when it does not parse.
std::optional<nlohmann::json> ParseJson(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
