#pragma once
// Surface settings for drawing: a shader and named properties (colours, floats, vectors,
// textures) that reach the shader as uniforms of the same name ("_Color", "_MainTex").
//
// Materials load from "Materials/<Name>.json":
//   {"shader": "Lit", "color": "#RRGGBB[AA]", "texture": "Textures/Brick",
//    "floats": {"_Glossiness": 0.4}, "colors": {"_EmissionColor": "#000000"},
//    "vectors": {"_Tiling": [1, 1, 0, 0]}, "textures": {"_FlowTex": "Textures/Flow"},
//    "queue": 3000, "blend": "alpha", "cull": "off", "zwrite": false}
// ("color" is "_Color", "texture" is "_MainTex"; the last four override the shader's settings.)
// A loaded material is shared by every renderer that names it; Renderer::GetMaterial() gives
// a renderer its own copy.

#include "engine/core/Resources.h"
#include "engine/core/Vector.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace spire {

class Material : public Resource {
 public:
  Material();
  // A material with the shader's defaults; a null shader draws with the built-in fallback.
  static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, std::string name = "");
  static std::shared_ptr<Material> FromJson(const nlohmann::json& doc, const std::string& name);
  // A copy with its own properties (named "<name> (Instance)").
  std::shared_ptr<Material> Clone() const;
  static void RegisterLoader();

  std::string name;
  const std::shared_ptr<Shader>& GetShader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader);  // keeps set properties, adds the new defaults

  // Named properties; reading one that was never set gives 0, black or none (no log).
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;
  void SetVector(std::string_view property, Vector4 value);
  Vector4 GetVector(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // "_Color" and "_MainTex".
  Color GetColor() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  RenderState& State() { return state_; }
  const RenderState& State() const { return state_; }
  int RenderQueue() const { return state_.queue; }
  void SetRenderQueue(int queue) { state_.queue = queue; }

  const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
  const std::map<std::string, Vector4, std::less<>>& Vectors() const { return vectors_; }  // colours too
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Textures() const { return textures_; }

  // Process-unique, for sorting and batching; changes never alter it.
  std::uint32_t Serial() const { return serial_; }

 private:
  void ApplyDefaults();

  std::shared_ptr<Shader> shader_;
  RenderState state_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::uint32_t serial_ = 0;
};

}  // namespace spire
