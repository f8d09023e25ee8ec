#pragma once
// The 32 object layers, named in one table, and the tags in use.

#include "engine/core/Reflection.h"

#include <string>
#include <string_view>

namespace spire {

namespace Layer {
inline constexpr int kDefault = 0;
inline constexpr int kTransparentFX = 1;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;
inline constexpr int kWall = 8;  // tower walls: solid, never climbable
inline constexpr int kGround = 14;
inline constexpr int kCharacter = 15;
inline constexpr int kClimbable = 18;       // ledges and grips
inline constexpr int kClimbableOther = 19;  // a second climbable layer (moving holds)
inline constexpr int kLadder = 20;
inline constexpr int kContinuingLedge = 21;
inline constexpr int kTrigger = 22;  // goal and hazard triggers
inline constexpr int kPreview = 23;  // still figures drawn only by their own camera (shop, icons)

// Index of a named layer, or -1.
int NameToLayer(std::string_view name);
// Name of a layer ("" for unnamed ones).
const std::string& LayerToName(int layer);
// Mask of the named layers; unknown names are logged and skipped.
LayerMask GetMask(std::initializer_list<std::string_view> names);
}  // namespace Layer

namespace Tags {
inline constexpr const char* kUntagged = "Untagged";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kMainCamera = "MainCamera";
inline constexpr const char* kRespawn = "Respawn";
inline constexpr const char* kFinish = "Finish";
inline constexpr const char* kEditorOnly = "EditorOnly";
}  // namespace Tags

}  // namespace spire
