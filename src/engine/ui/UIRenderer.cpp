#include "engine/ui/UIRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlTextures.h"
#include "engine/render/RenderHooks.h"

#include <epoxy/gl.h>

#include <string>

namespace spire::UIRenderer {
namespace {

// The UI pass runs after the scene's overlays of lower order (debug drawing and the like).
constexpr int kOverlayOrder = 100;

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
  GLint uCanvasToClip = -1, uTexture = -1, uGray = -1;
  bool failed = false;
};

GlState& G() {
  static GlState s;
  return s;
}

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

bool Ensure() {
  GlState& g = G();
  if (g.generation == GlResources::Generation() && (g.program || g.failed)) return !g.failed;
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
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  const GLsizei stride = sizeof(UIVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UIVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
  glBindVertexArray(0);
  GlResources::OnContextLost([] {
    GlState& s = G();
    if (s.vbo) glDeleteBuffers(1, &s.vbo);
    if (s.vao) glDeleteVertexArrays(1, &s.vao);
    if (s.program) glDeleteProgram(s.program);
    s = GlState();
  });
  return true;
}

}  // namespace

void Draw(const std::vector<UICanvasDrawList>& lists, const OverlayTarget& target) {
  std::size_t total = 0;
  for (const auto& l : lists)
    for (const auto& b : l.batches) total += b.vertices.size();
  if (total == 0 || !GlResources::ContextAlive() || !Ensure()) return;
  GlState& g = G();

  // One upload for the whole frame; batches draw ranges of it.
  std::vector<UIVertex> all;
  all.reserve(total);
  for (const auto& l : lists)
    for (const auto& b : l.batches) all.insert(all.end(), b.vertices.begin(), b.vertices.end());

  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);
  glViewport(0, 0, target.width, target.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(g.program);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(UIVertex)), all.data(),
               GL_STREAM_DRAW);
  glUniform1i(g.uTexture, 0);

  GLint first = 0;
  for (const auto& l : lists) {
    glUniformMatrix4fv(g.uCanvasToClip, 1, GL_FALSE, l.canvasToClip.m);
    for (const auto& b : l.batches) {
      if (b.texture)
        GlTextures::Bind(*b.texture, 0);
      else
        GlTextures::BindWhite(0);
      glUniform1f(g.uGray, b.grayscale ? 1.0f : 0.0f);
      const GLsizei n = static_cast<GLsizei>(b.vertices.size());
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
  RenderHooks::AddOverlay(kOverlayOrder, [](const OverlayTarget& target) {
    if (World* w = World::Current()) Draw(UIDrawList::Build(*w), target);
  });
}

}  // namespace spire::UIRenderer
