/*
 * Builds sprites from picture files or JSON descriptions and converts their pixel rectangles to
 * texture coordinates. RegisterLoader hands LoadSpriteFile to Resources, which covers both file
 * kinds and ends in Sprite::Create. Create refuses a null texture, and the UV methods rely on that
 * because they dereference it unchecked.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace spire {
namespace {

// "…/assets/UI/Sprites/Panel.sprite" → "UI/Sprites/Panel"
std::string ResourcePathOf(const std::string& fullPath) {
  namespace fs = std::filesystem;
  fs::path rel = fs::path(fullPath).lexically_relative(fs::path(Resources::Root()));
  rel.replace_extension();
  return rel.generic_string();
}

// `out` must point at n consecutive floats. The length is checked first, so an array of the wrong
// size leaves the caller's defaults untouched.
bool ReadNumbers(const nlohmann::json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!JsonToFloat(j[i], out[i])) return false;
  }
  return true;
}

std::shared_ptr<Resource> LoadSpriteFile(const std::string& full) {
  const std::string base = ResourcePathOf(full);
  if (full.ends_with(".png")) return Sprite::Create(Resources::Load<Texture>(base));

  std::ifstream in(full, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions turned off, a parse failure gives a discarded value, which is not an object;
  // an empty or malformed file therefore ends in the error below.
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (!j.is_object()) {
    Log::Error("sprite {}: not a JSON object", full);
    return nullptr;
  }
  std::string texturePath = JsonFields(j, "sprite " + full).String("texture", base);
  auto texture = Resources::Load<Texture>(texturePath);
  if (!texture) {
    Log::Error("sprite {}: texture \"{}\" is missing", full, texturePath);
    return nullptr;
  }
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border;
  if (auto it = j.find("rect"); it != j.end() && !ReadNumbers(*it, &rect.x, 4))
    Log::Warning("sprite {}: \"rect\" must be [x, y, w, h]", full);
  if (auto it = j.find("pivot"); it != j.end() && !ReadNumbers(*it, &pivot.x, 2))
    Log::Warning("sprite {}: \"pivot\" must be [x, y]", full);
  if (auto it = j.find("border"); it != j.end() && !ReadNumbers(*it, &border.x, 4))
    Log::Warning("sprite {}: \"border\" must be [left, bottom, right, top]", full);
  return Sprite::Create(texture, rect, pivot, border);
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       Vector4 border) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  // One non-positive side is enough to replace the whole rectangle, its x and y included. The size
  // is read here, before the texture pointer is moved away.
  if (rect.width <= 0 || rect.height <= 0)
    rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->border = border;
  return s;
}

// Pixel rows run downwards, so the bottom edge is y + height. In a 100x100 texture, rect (10, 20,
// 30, 40) gives UvMin (0.1, 0.6) and UvMax (0.4, 0.2).
Vector2 Sprite::UvMin() const {
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  return {rect.x / w, (rect.y + rect.height) / h};
}

Vector2 Sprite::UvMax() const {
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  return {(rect.x + rect.width) / w, rect.y / h};
}

void Sprite::RegisterLoader() { Resources::RegisterLoader<Sprite>({".sprite", ".png"}, LoadSpriteFile); }

}  // namespace spire
