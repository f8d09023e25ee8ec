#pragma once
// A shader program's source, loaded from "Shaders/<Name>.glsl". One file holds both stages:
// the vertex stage between "#ifdef VERTEX" and its "#endif", the fragment stage under
// "#ifdef FRAGMENT"; the renderer prepends the GLSL version line ("#version 330 core" on the
// desktop, "#version 300 es" on phones), the stage define and the shared preamble
// "Shaders/Common.glsl".
//
// Lines starting with "//!" carry settings for materials that use the shader:
//   //! queue 3000            draw order (< 2500 opaque, >= 2500 transparent, sorted by depth)
//   //! blend alpha|additive|off
//   //! cull back|front|off
//   //! zwrite on|off
//   //! default _Glossiness 0.3        a property's value when a material does not set it
//   //! default _Color 1 1 1 1

#include "engine/core/Resources.h"
#include "engine/core/Vector.h"

#include <map>
#include <memory>
#include <string>

namespace spire {

enum class BlendMode { Off, Alpha, Additive };
enum class CullMode { Back, Front, Off };

struct RenderState {
  int queue = 2000;
  BlendMode blend = BlendMode::Off;
  CullMode cull = CullMode::Back;
  bool zWrite = true;
  bool Transparent() const { return queue >= 2500; }
};

class Shader : public Resource {
 public:
  Shader() = default;
  ~Shader() override;
  // Parses the settings lines; the source is kept as given.
  static std::shared_ptr<Shader> FromSource(std::string name, std::string source);
  // "Shaders/<name>" (a missing file is logged once and gives none).
  static std::shared_ptr<Shader> Find(const std::string& name);
  static void RegisterLoader();

  const std::string& Name() const { return name_; }
  const std::string& Source() const { return source_; }
  const RenderState& State() const { return state_; }
  // Values given with "//! default"; floats have one component, vectors four.
  const std::map<std::string, Vector4>& Defaults() const { return defaults_; }
  const std::map<std::string, int>& DefaultSizes() const { return defaultSizes_; }

  // GPU side, managed by the renderer (index into its program cache, -1 before compiling).
  int glProgramSlot = -1;

 private:
  std::string name_, source_;
  RenderState state_;
  std::map<std::string, Vector4> defaults_;
  std::map<std::string, int> defaultSizes_;
};

}  // namespace spire
