/*
 * Holds a material's shader, render state and named values, and builds materials from JSON files.
 * Values live in three maps, for floats, vectors (colours included) and textures. Setting a shader
 * takes over its render state and fills in defaults, so FromJson creates the material first and
 * then lets the document's keys override both. The registered loader parses a file and passes it
 * to FromJson.
 */
#include "engine/render/Material.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <sstream>

namespace spire {
namespace {

// Starts at 1 and is atomic, so materials made on different threads do not get the same number.
std::uint32_t NextSerial() {
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

// Accepts a hex colour string or an array of 2 to 4 numbers. Missing parts come from (0, 0, 0, 1),
// so [0.5, 2] gives (0.5, 2, 0, 1). On failure `out` is left untouched.
bool ReadVector(const nlohmann::json& j, Vector4& out) {
  if (j.is_string()) {
    Color c;
    if (!Color::FromHex(j.get<std::string>().c_str(), c)) return false;
    out = {c.r, c.g, c.b, c.a};
    return true;
  }
  if (!j.is_array() || j.size() < 2 || j.size() > 4) return false;
  float v[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!JsonToFloat(j[i], v[i])) return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace

Material::Material() : serial_(NextSerial()) {}

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, std::string name) {
  auto m = std::make_shared<Material>();
  if (name.empty() && shader)
    m->name = shader->Name();
  else
    m->name = std::move(name);
  m->SetShader(std::move(shader));
  return m;
}

// Replaces the render state with the shader's, so changes to blend, cull or queue must come after
// this call. A null shader leaves the state as it was.
void Material::SetShader(std::shared_ptr<Shader> shader) {
  shader_ = std::move(shader);
  if (shader_) state_ = shader_->State();
  ApplyDefaults();
}

// Adds only what is absent, so values set earlier survive a change of shader. Every property in
// Defaults needs an entry in DefaultSizes, because at() throws without one; size 1 goes to the
// floats and larger sizes to the vectors.
void Material::ApplyDefaults() {
  if (!vectors_.contains("_Color")) vectors_["_Color"] = {1, 1, 1, 1};
  if (!shader_) return;
  for (const auto& [prop, value] : shader_->Defaults()) {
    int n = shader_->DefaultSizes().at(prop);
    if (n == 1)
      floats_.try_emplace(prop, value.x);
    else
      vectors_.try_emplace(prop, value);
  }
}

// Copies the values but shares the shader and textures. The fields are copied directly because
// SetShader would reset a state that was changed after creation. The copy gets its own serial from
// the constructor.
std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>();
  m->name = name + " (Instance)";
  m->shader_ = shader_;
  m->state_ = state_;
  m->floats_ = floats_;
  m->vectors_ = vectors_;
  m->textures_ = textures_;
  return m;
}

// Looks the name up first, so a string is built only when the property is new; the other setters
// do the same.
void Material::SetFloat(std::string_view property, float value) {
  auto it = floats_.find(property);
  if (it == floats_.end())
    floats_.emplace(std::string(property), value);
  else
    it->second = value;
}
float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetColor(std::string_view property, Color c) { SetVector(property, {c.r, c.g, c.b, c.a}); }
Color Material::GetColor(std::string_view property) const {
  auto it = vectors_.find(property);
  if (it == vectors_.end()) return {0, 0, 0, 0};
  return {it->second.x, it->second.y, it->second.z, it->second.w};
}
void Material::SetVector(std::string_view property, Vector4 value) {
  auto it = vectors_.find(property);
  if (it == vectors_.end())
    vectors_.emplace(std::string(property), value);
  else
    it->second = value;
}
Vector4 Material::GetVector(std::string_view property) const {
  auto it = vectors_.find(property);
  return it == vectors_.end() ? Vector4() : it->second;
}
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  auto it = textures_.find(property);
  if (it == textures_.end())
    textures_.emplace(std::string(property), std::move(texture));
  else
    it->second = std::move(texture);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}
// A texture property set to null still counts as present.
bool Material::HasProperty(std::string_view property) const {
  return floats_.contains(property) || vectors_.contains(property) || textures_.contains(property);
}

// Only a document that is not an object gives null. Bad entries are logged and skipped, and an
// unknown shader name still yields a material, with a null shader.
std::shared_ptr<Material> Material::FromJson(const nlohmann::json& doc, const std::string& name) {
  if (!doc.is_object()) {
    Log::Error("material {}: not a JSON object", name);
    return nullptr;
  }
  auto bad = [&](const char* what) { Log::Warning("material {}: ignoring a bad {}", name, what); };
  std::string shaderName = "Lit";
  if (auto it = doc.find("shader"); it != doc.end()) {
    if (it->is_string())
      shaderName = it->get<std::string>();
    else
      bad("shader name");
  }
  auto shader = Shader::Find(shaderName);
  if (!shader) Log::Error("material {}: no shader \"{}\"; drawing with the fallback", name, shaderName);
  auto m = Create(shader, name);

  auto loadTexture = [&](const std::string& prop, const nlohmann::json& j) {
    if (j.is_null()) {
      m->SetTexture(prop, nullptr);
      return;
    }
    if (!j.is_string()) return bad("texture path");
    std::string path = j.get<std::string>();
    // A leading '@' is not part of the path: "@art/wood" loads "art/wood".
    if (!path.empty() && path[0] == '@') path = path.substr(1);
    auto texture = Resources::Load<Texture>(path);  // a miss is logged by the loader
    // "tiling": true repeats the material's textures across the surface, mipmapped.
    const auto tiling = doc.find("tiling");
    if (texture && tiling != doc.end() && tiling->is_boolean() && tiling->get<bool>()) {
      texture->wrap = TextureWrap::Repeat;
      texture->filter = TextureFilter::Trilinear;
    }
    m->SetTexture(prop, texture);
  };
  // nlohmann::json objects iterate in key order, not file order, so "color" is applied before
  // "colors" and a "_Color" inside the latter wins. Likewise "texture" comes before "textures".
  for (const auto& [key, value] : doc.items()) {
    // Both keys are read elsewhere in this function and would otherwise end up in the unknown key
    // warning.
    if (key == "shader" || key == "tiling") continue;
    if (key == "color") {
      Vector4 v;
      if (ReadVector(value, v))
        m->SetVector("_Color", v);
      else
        bad("color");
    } else if (key == "texture") {
      loadTexture("_MainTex", value);
    } else if (key == "floats" && value.is_object()) {
      for (const auto& [p, f] : value.items()) {
        if (float v = 0; JsonToFloat(f, v))
          m->SetFloat(p, v);
        else
          bad(("float " + p).c_str());
      }
    } else if ((key == "colors" || key == "vectors") && value.is_object()) {
      for (const auto& [p, f] : value.items()) {
        Vector4 v;
        if (ReadVector(f, v))
          m->SetVector(p, v);
        else
          bad(("vector " + p).c_str());
      }
    } else if (key == "textures" && value.is_object()) {
      for (const auto& [p, f] : value.items()) loadTexture(p, f);
    } else if (key == "queue" && value.is_number_integer()) {
      bool clamped = false;
      JsonToInt(value, m->state_.queue, clamped, -100000, 100000);
      if (clamped) bad("queue (out of range)");
    } else if (key == "blend" && value.is_string()) {
      auto b = value.get<std::string>();
      if (b == "alpha")
        m->state_.blend = BlendMode::Alpha;
      else if (b == "additive")
        m->state_.blend = BlendMode::Additive;
      else if (b == "off")
        m->state_.blend = BlendMode::Off;
      else
        bad("blend mode");
    } else if (key == "cull" && value.is_string()) {
      auto c = value.get<std::string>();
      if (c == "back")
        m->state_.cull = CullMode::Back;
      else if (c == "front")
        m->state_.cull = CullMode::Front;
      else if (c == "off")
        m->state_.cull = CullMode::Off;
      else
        bad("cull mode");
    } else if (key == "zwrite" && value.is_boolean()) {
      m->state_.zWrite = value.get<bool>();
    } else {
      // Known keys with a value of the wrong type also land here, such as "zwrite": 1, because the
      // type tests are part of the conditions above.
      Log::Warning("material {}: unknown or malformed key \"{}\"", name, key);
    }
  }
  return m;
}

void Material::RegisterLoader() {
  Resources::RegisterLoader<Material>({".json"}, [](const std::string& full) -> std::shared_ptr<Resource> {
    std::ifstream in(full, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which is checked
    // once the name for the message is known.
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    std::string name = full;
    // The folder goes first, so a dot in a folder name cannot cut the result short:
    // "data/v1.2/wood.json" becomes "wood".
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
    if (doc.is_discarded()) {
      Log::Error("material {}: not valid JSON", name);
      return nullptr;
    }
    return FromJson(doc, name);
  });
}

}  // namespace spire
