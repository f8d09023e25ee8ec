#pragma once
// Compiled GL programs for Shader resources (a GL context must be current). Each shader file
// is compiled with the GLSL version line of the context ("#version 330 core" on the desktop,
// "#version 300 es" on GLES), a stage define (VERTEX or FRAGMENT) and the shared preamble
// "Shaders/Common.glsl". Vertex inputs are bound to fixed slots: a_Position 0, a_Normal 1,
// a_UV 2, i_Model 3-6 (per instance), i_Color 7 (per instance).
// A shader that fails to compile is logged once with the driver's message and drawn with a
// built-in plain pink program instead.

#include <string>
#include <vector>

namespace spire {

class Material;
class Shader;
class Texture;

enum class GlslDialect { Desktop330, Es300 };

struct GlUniform {
  std::string name;
  int location = -1;
  unsigned type = 0;  // GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D ...
};

struct GlProgram {
  unsigned id = 0;
  // Frame uniforms of the preamble (-1 when the program does not use one).
  int viewProj = -1, view = -1, invViewProj = -1, cameraPos = -1, toLight = -1, lightColor = -1;
  int ambient = -1, fogColor = -1, fog = -1, time = -1;
  int shadowMatrix = -1, shadowMap = -1, shadow = -1;  // the sun's shadow map
  std::vector<GlUniform> properties;  // active uniforms named like material properties ("_Color")
};

namespace GlPrograms {

GlslDialect ContextDialect();
// Builds a program from one two-stage source; 0 and `error` filled on failure.
unsigned Compile(const std::string& name, const std::string& source, GlslDialect dialect, std::string* error,
                 bool withPreamble = true);
// The cached program for a shader (compiled on first use); the fallback for null or broken ones.
const GlProgram& For(Shader* shader);
const GlProgram& Fallback();
// What a draw sets in place of a material's own values: the UI batch draws its own picture as
// "_MainTex" and white as "_Color" (its vertex colours already carry the tint).
struct MaterialOverrides {
  bool batchPicture = false;  // "_MainTex" is `mainTexture` (white when null), not the material's
  Texture* mainTexture = nullptr;
  bool whiteColor = false;  // "_Color" is white
};
// Sets every material property the bound program uses; samplers take texture units from 0 up.
void SetMaterialUniforms(const GlProgram& p, const Material& m, const MaterialOverrides& overrides = {});
void Forget(Shader& shader);  // a shader resource is going away
void Clear();                 // drops every program (the context is going away)

}  // namespace GlPrograms
}  // namespace spire
