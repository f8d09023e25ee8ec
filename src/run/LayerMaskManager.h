#pragma once
// Two layer masks the game shares.

#include <cstdint>

struct LayerMaskManager {
  static constexpr std::uint32_t IgnoreOnlyPlayer = ~(1u << 15);  // every layer but "Character" (15)
  static constexpr std::uint32_t GroundMasks = 1u << 14;          // "Ground" (14) only
};
