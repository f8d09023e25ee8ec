/*
 * Translates between layer names and indices through one table of 32 strings, built on first use
 * and constant afterwards. Slots without a name stay empty.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

#include <array>

namespace spire::Layer {
namespace {

const std::array<std::string, 32>& Names() {
  static const std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n{};
    n[kDefault] = "Default";
    n[kTransparentFX] = "TransparentFX";
    n[kIgnoreRaycast] = "Ignore Raycast";
    n[kWater] = "Water";
    n[kUI] = "UI";
    n[kWall] = "Wall";
    n[kGround] = "Ground";
    n[kCharacter] = "Character";
    n[kClimbable] = "Climbable";
    n[kClimbableOther] = "ClimbableOther";
    n[kLadder] = "Ladder";
    n[kContinuingLedge] = "ContinuingLedge";
    n[kTrigger] = "Trigger";
    n[kPreview] = "Preview";
    return n;
  }();
  return names;
}

}  // namespace

int NameToLayer(std::string_view name) {
  const auto& names = Names();
  // Empty slots are skipped, or an empty name would match the first unnamed slot, 3.
  for (int i = 0; i < 32; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

const std::string& LayerToName(int layer) {
  // Static because the result is returned by reference.
  static const std::string kNone;
  return layer >= 0 && layer < 32 ? Names()[layer] : kNone;
}

LayerMask GetMask(std::initializer_list<std::string_view> names) {
  // A repeated name sets the same bit again; "Water" and "UI" give bits 4 and 5, so 0x30.
  std::uint32_t mask = 0;
  for (auto name : names) {
    int layer = NameToLayer(name);
    if (layer < 0)
      Log::Warning("layer mask: unknown layer \"{}\"", name);
    else
      mask |= 1u << layer;
  }
  return mask;
}

}  // namespace spire::Layer
