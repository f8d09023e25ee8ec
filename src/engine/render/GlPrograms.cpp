/*
 * Compiles shaders into GL programs on first use and caches them until the shader is forgotten or
 * the cache is cleared, as happens on context loss. For finds a program through the slot number
 * stored in the shader, compiles on a miss, and hands out the pink fallback when that fails.
 * Describe records the uniform locations along with each program, and SetMaterialUniforms walks
 * that record to send a material's values. The cache is one static object without locking, and
 * compiling or setting uniforms needs a current context.
 */
#include "engine/render/GlPrograms.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlTextures.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <epoxy/gl.h>

#include <memory>

namespace spire::GlPrograms {
namespace {

// Declares its own u_ViewProj and is compiled without the preamble, so a missing or broken common
// file cannot take the fallback down too.
constexpr const char* kFallbackSource = R"(
uniform mat4 u_ViewProj;
#ifdef VERTEX
in vec3 a_Position;
in mat4 i_Model;
void main() { gl_Position = u_ViewProj * (i_Model * vec4(a_Position, 1.0)); }
#endif
#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

// programs and owners run in parallel and grow together. A null program with an owner marks a
// shader that failed to compile; a null owner marks a forgotten one, whose slot stays unused until
// Clear.
struct Cache {
  std::vector<std::unique_ptr<GlProgram>> programs;  // indexed by Shader::glProgramSlot
  std::vector<Shader*> owners;
  std::unique_ptr<GlProgram> fallback;
  bool listening = false;
};
Cache& C() {
  static Cache c;
  return c;
}

const std::string& Preamble() {
  static std::string text;
  static std::string root;
  // The file is read again only when the resource root changes, so edits under the same root do
  // not reach later compiles. A file that cannot be read gives an empty preamble.
  if (root != Resources::Root()) {
    root = Resources::Root();
    auto bytes = Resources::ReadBytes("Shaders/Common", {".glsl"});
    text = bytes ? *bytes : std::string();
  }
  return text;
}

unsigned CompileStage(GLenum stage, const std::string& text, std::string* error) {
  GLuint s = glCreateShader(stage);
  const char* src = text.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<std::size_t>(std::max(len, 1)), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) *error = (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

std::unique_ptr<GlProgram> Describe(unsigned id) {
  auto p = std::make_unique<GlProgram>();
  p->id = id;
  // A uniform the program lacks or the linker dropped gets location -1, which glUniform calls
  // ignore, so callers can set it without checking.
  auto loc = [id](const char* n) { return glGetUniformLocation(id, n); };
  p->viewProj = loc("u_ViewProj");
  p->view = loc("u_View");
  p->invViewProj = loc("u_InvViewProj");
  p->cameraPos = loc("u_CameraPos");
  p->toLight = loc("u_ToLight");
  p->lightColor = loc("u_LightColor");
  p->ambient = loc("u_Ambient");
  p->fogColor = loc("u_FogColor");
  p->fog = loc("u_Fog");
  p->time = loc("u_Time");
  p->shadowMatrix = loc("u_ShadowMatrix");
  p->shadowMap = loc("u_ShadowMap");
  p->shadow = loc("u_Shadow");
  GLint count = 0;
  glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLsizei len = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id, static_cast<GLuint>(i), sizeof(name), &len, &size, &type, name);
    // A leading underscore marks a material property. Names such as u_Time are left out here
    // because they have fixed fields above.
    if (len <= 0 || name[0] != '_') continue;
    p->properties.push_back(
        {std::string(name, static_cast<std::size_t>(len)), glGetUniformLocation(id, name), type});
  }
  return p;
}

void ListenForContextLoss() {
  auto& c = C();
  // One registration is enough for the whole cache. Clear resets the flag, so the next compile
  // registers again.
  if (c.listening) return;
  c.listening = true;
  GlResources::OnContextLost([] { Clear(); });
}

}  // namespace

GlslDialect ContextDialect() { return epoxy_is_desktop_gl() ? GlslDialect::Desktop330 : GlslDialect::Es300; }

unsigned Compile(const std::string& name, const std::string& source, GlslDialect dialect, std::string* error,
                 bool withPreamble) {
  // GLSL wants the version line before everything else, so the stage define and the preamble
  // follow it. GLES fragment shaders have no default float precision and need one declared.
  std::string header = dialect == GlslDialect::Desktop330
                           ? "#version 330 core\n"
                           : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  std::string body;
  if (withPreamble) body += Preamble() + "\n";
  // Restarts line numbering after the preamble, so compiler messages count lines in the shader's
  // own source.
  body += "#line 1\n" + source;
  std::string err;
  // Both stages compile the same text, and the define selects the part each one sees. The fragment
  // stage is skipped after a vertex failure, so err keeps the vertex message.
  unsigned vs = CompileStage(GL_VERTEX_SHADER, header + "#define VERTEX 1\n" + body, &err);
  unsigned fs = vs ? CompileStage(GL_FRAGMENT_SHADER, header + "#define FRAGMENT 1\n" + body, &err) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (error) *error = name + ": " + err;
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Bindings take effect at link time, so they must come before it. Fixed locations let one vertex
  // layout serve different programs. A mat4 takes four locations, so i_Model fills 3 to 6 and
  // i_Color starts at 7.
  glBindAttribLocation(p, 0, "a_Position");
  glBindAttribLocation(p, 1, "a_Normal");
  glBindAttribLocation(p, 2, "a_UV");
  glBindAttribLocation(p, 3, "i_Model");
  glBindAttribLocation(p, 7, "i_Color");
  glLinkProgram(p);
  // Attached shaders are only marked for deletion and go away together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<std::size_t>(std::max(len, 1)), '\0');
    glGetProgramInfoLog(p, len, nullptr, log.data());
    if (error) *error = name + ": link: " + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

const GlProgram& Fallback() {
  auto& c = C();
  if (!c.fallback) {
    ListenForContextLoss();
    std::string err;
    unsigned id = Compile("Fallback", kFallbackSource, ContextDialect(), &err, false);
    if (!id) Log::Error("render: the built-in shader does not compile: {}", err);
    // A failed compile is stored as well, with id 0, so the error is logged once and not on every
    // call.
    c.fallback = Describe(id);
  }
  return *c.fallback;
}

const GlProgram& For(Shader* shader) {
  if (!shader) return Fallback();
  auto& c = C();
  ListenForContextLoss();
  int slot = shader->glProgramSlot;
  // The slot counts only if the table names this shader as its owner. A stale number then leads to
  // a new compile, not to another shader's program.
  if (slot >= 0 && slot < static_cast<int>(c.owners.size()) && c.owners[slot] == shader) {
    return c.programs[slot] ? *c.programs[slot] : Fallback();
  }
  std::string err;
  unsigned id = Compile(shader->Name(), shader->Source(), ContextDialect(), &err);
  if (!id) Log::Error("render: shader {} does not compile; drawing it plain pink. {}", shader->Name(), err);
  shader->glProgramSlot = static_cast<int>(c.programs.size());
  c.owners.push_back(shader);
  // A failure is stored as null, so a broken shader is compiled and logged once and not on every
  // draw. The programs live on the heap, so references handed out earlier survive the vector's
  // growth, until Forget or Clear.
  c.programs.push_back(id ? Describe(id) : nullptr);
  return id ? *c.programs.back() : Fallback();
}

// Must run before a cached shader is destroyed: owners holds a plain pointer, and Clear writes
// through it.
void Forget(Shader& shader) {
  auto& c = C();
  int slot = shader.glProgramSlot;
  if (slot < 0 || slot >= static_cast<int>(c.owners.size()) || c.owners[slot] != &shader) return;
  if (GlResources::ContextAlive() && c.programs[slot] && c.programs[slot]->id)
    glDeleteProgram(c.programs[slot]->id);
  // The slot is emptied but not removed, because removing it would shift the numbers that other
  // shaders hold.
  c.programs[slot].reset();
  c.owners[slot] = nullptr;
  shader.glProgramSlot = -1;
}

void Clear() {
  auto& c = C();
  // Program names from a lost context mean nothing, and in a new context the same number could
  // belong to another program, so they are just dropped.
  if (GlResources::ContextAlive()) {
    for (auto& p : c.programs)
      if (p && p->id) glDeleteProgram(p->id);
    if (c.fallback && c.fallback->id) glDeleteProgram(c.fallback->id);
  }
  // Shaders outlive the cache, so their slots are reset and the next For compiles them again.
  for (Shader* s : c.owners)
    if (s) s->glProgramSlot = -1;
  c.programs.clear();
  c.owners.clear();
  c.fallback.reset();
  c.listening = false;
}

// glUniform calls write to the program in use, so p must already be the current one.
void SetMaterialUniforms(const GlProgram& p, const Material& m, const MaterialOverrides& overrides) {
  int unit = 0;
  for (const GlUniform& u : p.properties) {
    switch (u.type) {
      case GL_FLOAT:
        glUniform1f(u.location, m.GetFloat(u.name));
        break;
      case GL_FLOAT_VEC2: {
        Vector4 v = m.GetVector(u.name);
        glUniform2f(u.location, v.x, v.y);
        break;
      }
      case GL_FLOAT_VEC3: {
        Vector4 v = m.GetVector(u.name);
        glUniform3f(u.location, v.x, v.y, v.z);
        break;
      }
      case GL_FLOAT_VEC4: {
        // Only the vec4 _Color turns white; other colours still come from the material.
        Vector4 v = overrides.whiteColor && u.name == "_Color" ? Vector4(1, 1, 1, 1) : m.GetVector(u.name);
        glUniform4f(u.location, v.x, v.y, v.z, v.w);
        break;
      }
      case GL_INT:
      case GL_BOOL:
        // The value is read as a float and the cast cuts off the fraction: 2.9 becomes 2.
        glUniform1i(u.location, static_cast<int>(m.GetFloat(u.name)));
        break;
      case GL_SAMPLER_2D: {
        // In a batch the override replaces the material's own picture even when it is null, which
        // then draws white.
        const bool batch = overrides.batchPicture && u.name == "_MainTex";
        std::shared_ptr<Texture> own = batch ? nullptr : m.GetTexture(u.name);
        Texture* tex = batch ? overrides.mainTexture : own.get();
        // Binding white for a missing texture keeps the sampler from reading whatever an earlier
        // draw left on that unit. Units are handed out from 0 in property order, so the second
        // sampler gets unit 1.
        if (tex)
          GlTextures::Bind(*tex, unit);
        else
          GlTextures::BindWhite(unit);
        glUniform1i(u.location, unit);
        ++unit;
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace spire::GlPrograms
