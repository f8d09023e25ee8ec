/*
 * Loads shader text and reads the material settings embedded in it. The loader turns a file into a
 * name and source for FromSource, which scans the lines for settings and keeps the full text for
 * later compilation. Find goes through the resource system by name, so RegisterLoader has to run
 * before the first lookup.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/render/GlPrograms.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace spire {

Shader::~Shader() { GlPrograms::Forget(*this); }

// A setting that cannot be read is logged with its line number and parsing goes on, so one bad
// line does not lose the shader. When a setting is repeated, the later line wins.
std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string source) {
  auto s = std::make_shared<Shader>();
  s->name_ = std::move(name);
  std::istringstream lines(source);
  std::string line;
  int lineNo = 0;
  while (std::getline(lines, line)) {
    ++lineNo;
    // The marker must start in the first column; an indented one is skipped as ordinary source.
    if (line.rfind("//!", 0) != 0) continue;
    std::istringstream words(line.substr(3));
    std::string key, value;
    words >> key >> value;
    bool ok = true;
    if (key == "queue") {
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s->state_.queue);
      ok = ec == std::errc() && end == value.data() + value.size();
    } else if (key == "blend") {
      if (value == "alpha")
        s->state_.blend = BlendMode::Alpha;
      else if (value == "additive")
        s->state_.blend = BlendMode::Additive;
      else if (value == "off")
        s->state_.blend = BlendMode::Off;
      else
        ok = false;
    } else if (key == "cull") {
      if (value == "back")
        s->state_.cull = CullMode::Back;
      else if (value == "front")
        s->state_.cull = CullMode::Front;
      else if (value == "off")
        s->state_.cull = CullMode::Off;
      else
        ok = false;
    } else if (key == "zwrite") {
      if (value == "on" || value == "off")
        s->state_.zWrite = value == "on";
      else
        ok = false;
    } else if (key == "default") {
      // For this key `value` is the property name and up to four numbers follow. "_Glossiness 0.3"
      // stores (0.3, 0, 0, 0) with size 1, and "_Color 1 1 1 1" stores size 4; a name without
      // numbers is rejected.
      float v[4] = {0, 0, 0, 0};
      int n = 0;
      while (n < 4 && (words >> v[n])) ++n;
      if (value.empty() || n == 0)
        ok = false;
      else {
        s->defaults_[value] = {v[0], v[1], v[2], n == 1 ? 0.0f : v[3]};
        s->defaultSizes_[value] = n;
      }
    } else {
      ok = false;
    }
    if (!ok) Log::Warning("shader {} line {}: cannot read the setting \"{}\"", s->name_, lineNo, line);
  }
  s->source_ = std::move(source);
  return s;
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  // Accepts both forms: "Lit" and "Shaders/Lit" load the same path.
  return Resources::Load<Shader>(name.rfind("Shaders/", 0) == 0 ? name : "Shaders/" + name);
}

void Shader::RegisterLoader() {
  Resources::RegisterLoader<Shader>({".glsl"}, [](const std::string& full) -> std::shared_ptr<Resource> {
    // Binary mode keeps the text byte for byte; a carriage return left at a line's end is
    // whitespace to the word parsing above.
    std::ifstream in(full, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string name = full;
    // Reduces the path to the bare name, so "Shaders/Lit.glsl" becomes "Lit".
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
    return FromSource(name, ss.str());
  });
}

}  // namespace spire
