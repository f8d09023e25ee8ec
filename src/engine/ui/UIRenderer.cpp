/*
 * Draws the interface in one pass. Install hooks a callback into the overlay list, which builds
 * the draw lists of the current world and hands them to Draw. Draw copies the vertices of each
 * batch into one buffer, uploads it once, then walks the batches in the same order and draws
 * consecutive ranges. A batch goes through the built-in sprite program or through its material's
 * own shader, and each has its own vertex array over the shared buffer. The GL objects live in a
 * single static state that Ensure builds on first use and rebuilds when the context generation
 * changes.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/GlPrograms.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlTextures.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Shader.h"

#include <epoxy/gl.h>

#include <string>

namespace spire::UIRenderer {
namespace {

// The UI pass runs after the scene's overlays of lower order (debug drawing and the like).
constexpr int kOverlayOrder = 100;

// The attribute locations 0, 1 and 2 must match the glVertexAttribPointer calls for vao in Ensure.
// Neither shader body has a version line, because Compile puts it in front.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uCanvasToClip;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uCanvasToClip * vec4(aPosition, 0.0, 1.0);
}
)";

// The grey weights add up to 1, so white stays white, while pure red (1, 0, 0) becomes 0.299 in
// all three channels. uGray 1 replaces the colour, 0 keeps it, and alpha is untouched either way.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uGray;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(c.rgb, vec3(grey), uGray), c.a);
}
)";

struct GlState {
  int generation = -1;  // the context the objects below belong to
  GLuint program = 0, vao = 0, vbo = 0;
  GLuint materialVao = 0;  // the same vertices laid out for the scene shaders' inputs
  GLint uCanvasToClip = -1, uTexture = -1, uGray = -1;
  // Remembers a failed build so that it is not retried, and logged, on each frame; a new context
  // generation clears it.
  bool failed = false;
};

GlState& G() {
  static GlState s;
  return s;
}

// Returns 0 after logging when compilation fails, which Ensure treats as a failed build. The
// prefix has to come first because GLSL accepts only white space and comments before the version
// directive.
GLuint Compile(GLenum stage, const char* body) {
  std::string src =
      epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
  src += body;
  GLuint s = glCreateShader(stage);
  const char* text = src.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error("ui: interface shader does not compile: {}", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Returns true when the sprite program and both vertex arrays are ready in the current context.
// The generation alone does not decide: a freshly reset state has neither program nor failure, so
// it is always built.
bool Ensure() {
  GlState& g = G();
  if (g.generation == GlResources::Generation() && (g.program || g.failed)) return !g.failed;
  // The old names are dropped, not deleted, since in a new context the same numbers could denote
  // other objects.
  g = GlState();
  g.generation = GlResources::Generation();
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
  if (!vs || !fs) {
    g.failed = true;
    return false;
  }
  g.program = glCreateProgram();
  glAttachShader(g.program, vs);
  glAttachShader(g.program, fs);
  glLinkProgram(g.program);
  // GL keeps an attached shader until its program goes, so these calls only give up our own hold
  // on them.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(g.program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("ui: interface shader does not link");
    g.failed = true;
    return false;
  }
  g.uCanvasToClip = glGetUniformLocation(g.program, "uCanvasToClip");
  g.uTexture = glGetUniformLocation(g.program, "uTexture");
  g.uGray = glGetUniformLocation(g.program, "uGray");
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glBindVertexArray(g.vao);
  // Each glVertexAttribPointer call stores the buffer bound at that moment in the vertex array, so
  // this binding must come first. Draw later refills the same buffer name, which leaves both
  // layouts valid.
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  const GLsizei stride = sizeof(UIVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UIVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
  // Scene shaders read a_Position (0), a_UV (2) and i_Color (7, here per vertex); the normal
  // (1) and the model matrix (3-6) are constants set before drawing.
  glGenVertexArrays(1, &g.materialVao);
  glBindVertexArray(g.materialVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UIVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
  glBindVertexArray(0);
  GlResources::OnContextLost([] {
    // Emptying the state makes the next Ensure build everything again.
    GlState& s = G();
    if (s.vbo) glDeleteBuffers(1, &s.vbo);
    if (s.vao) glDeleteVertexArrays(1, &s.vao);
    if (s.materialVao) glDeleteVertexArrays(1, &s.materialVao);
    if (s.program) glDeleteProgram(s.program);
    s = GlState();
  });
  return true;
}

// The program a batch's material draws with, or null for the sprite batch (no material, or a
// shader that does not build).
const GlProgram* MaterialProgram(const UIDrawBatch& b) {
  if (!b.material) return nullptr;
  // Kept as a reference because the address is what identifies the fallback program.
  const GlProgram& p = GlPrograms::For(b.material->GetShader().get());
  return &p == &GlPrograms::Fallback() ? nullptr : &p;
}

// Draws one batch with its material's shader: canvas space in, the canvas matrix as the view.
void DrawWithMaterial(const GlProgram& p, const UIDrawBatch& b, const Matrix4x4& canvasToClip, GLint first,
                      GLsizei count) {
  glUseProgram(p.id);
  // The canvas matrix already goes all the way to clip space, so it fills the combined
  // view-projection slot and the separate view stays identity.
  if (p.viewProj >= 0) glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, canvasToClip.m);
  if (p.view >= 0) glUniformMatrix4fv(p.view, 1, GL_FALSE, Matrix4x4::Identity().m);
  if (p.invViewProj >= 0) glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, canvasToClip.Inverse().m);
  if (p.cameraPos >= 0) glUniform3f(p.cameraPos, 0, 0, 0);
  if (p.toLight >= 0) glUniform3f(p.toLight, 0, 0, -1);
  // Black light with white ambient leaves the sprite's colour unshaded in a shader that adds the
  // two terms.
  if (p.lightColor >= 0) glUniform3f(p.lightColor, 0, 0, 0);
  if (p.ambient >= 0) glUniform3f(p.ambient, 1, 1, 1);
  if (p.fogColor >= 0) glUniform3f(p.fogColor, 0, 0, 0);
  if (p.fog >= 0) glUniform3f(p.fog, 0, 1, 0);  // no fog on the interface
  if (p.time >= 0) glUniform1f(p.time, Time::CurrentTime());
  GlPrograms::SetMaterialUniforms(p, *b.material, {true, b.texture.get(), true});
  glBindVertexArray(G().materialVao);
  // Attributes 1 and 3 to 6 have no array enabled in materialVao, so the shader reads these
  // constants. They are context state, not part of the vertex array; a mat4 input takes four
  // locations, one per column, here the identity.
  glVertexAttrib3f(1, 0, 0, -1);
  glVertexAttrib4f(3, 1, 0, 0, 0);
  glVertexAttrib4f(4, 0, 1, 0, 0);
  glVertexAttrib4f(5, 0, 0, 1, 0);
  glVertexAttrib4f(6, 0, 0, 0, 1);
  glDrawArrays(GL_TRIANGLES, first, count);
}

}  // namespace

void Draw(const std::vector<UICanvasDrawList>& lists, const OverlayTarget& target) {
  std::size_t total = 0;
  for (const auto& l : lists)
    for (const auto& b : l.batches) total += b.vertices.size();
  // The order matters: Ensure makes GL calls, so it runs only with a live context and something to
  // draw.
  if (total == 0 || !GlResources::ContextAlive() || !Ensure()) return;
  GlState& g = G();

  // One upload for the whole frame; batches draw ranges of it. Scene shaders take texture
  // coordinates running up, as on meshes (they flip them back), so those batches go up flipped.
  std::vector<UIVertex> all;
  // One entry per batch, null for the sprite program, in the order the draw loop reads them back;
  // both loops must visit the same batches.
  std::vector<const GlProgram*> programs;
  all.reserve(total);
  for (const auto& l : lists)
    for (const auto& b : l.batches) {
      programs.push_back(MaterialProgram(b));
      all.insert(all.end(), b.vertices.begin(), b.vertices.end());
      // Only the vertices just appended are flipped, for example 12 to 17 when 6 follow 12. The
      // source lists stay unchanged.
      if (programs.back())
        for (auto it = all.end() - static_cast<std::ptrdiff_t>(b.vertices.size()); it != all.end(); ++it)
          it->uv.y = 1 - it->uv.y;
    }

  // Only these two switches are put back at the end; blending and the viewport stay as set here.
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);
  glViewport(0, 0, target.width, target.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque target stays opaque: source alpha 0.5 over 1 gives 0.5
  // + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(UIVertex)), all.data(),
               GL_STREAM_DRAW);

  // Counts vertices, not bytes: batches of 6 and 12 vertices start at 0 and 6.
  GLint first = 0;
  std::size_t index = 0;
  for (const auto& l : lists) {
    bool spriteProgram = false;  // the built-in program is in use, with this canvas's matrix
    for (const auto& b : l.batches) {
      const GLsizei n = static_cast<GLsizei>(b.vertices.size());
      if (const GlProgram* p = programs[index++]) {
        DrawWithMaterial(*p, b, l.canvasToClip, first, n);
        // The material draw changed the program and vertex array, so the next sprite batch has to
        // bind its own again.
        spriteProgram = false;
        first += n;
        continue;
      }
      if (!spriteProgram) {
        glUseProgram(g.program);
        glBindVertexArray(g.vao);
        glUniform1i(g.uTexture, 0);
        glUniformMatrix4fv(g.uCanvasToClip, 1, GL_FALSE, l.canvasToClip.m);
        spriteProgram = true;
      }
      // A white texel multiplies to the plain vertex colour, so untextured graphics need no second
      // shader.
      if (b.texture)
        GlTextures::Bind(*b.texture, 0);
      else
        GlTextures::BindWhite(0);
      glUniform1f(g.uGray, b.grayscale ? 1.0f : 0.0f);
      glDrawArrays(GL_TRIANGLES, first, n);
      first += n;
    }
  }
  glBindVertexArray(0);
  glUseProgram(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
}

void Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The world is looked up at each pass, so the callback keeps working after a change of world.
  RenderHooks::AddOverlay(kOverlayOrder, [](const OverlayTarget& target) {
    if (World* w = World::Current()) Draw(UIDrawList::Build(*w), target);
  });
}

}  // namespace spire::UIRenderer
