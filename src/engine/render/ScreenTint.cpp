/*
 * Draws two tints over the finished scene with a single full-screen triangle. The setters store
 * colour and strength in one shared state and register the overlay on first use; Draw then reads
 * that state each time the overlays run. GL objects are made inside Draw, so the setters work
 * without a context.
 */
#include "engine/render/ScreenTint.h"

#include "engine/core/Log.h"
#include "engine/render/GlPrograms.h"
#include "engine/render/GlResources.h"
#include "engine/render/RenderHooks.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

namespace spire::ScreenTint {
namespace {

// Over the scene, under the interface (which draws at order 100).
constexpr int kOrder = 50;

// The three vertices (-1,-1), (3,-1) and (-1,3) come from gl_VertexID and cover the whole screen
// without a vertex buffer. The border value is 0 in the centre, 1 in the middle of a side and
// about 1.19 in a corner. At edge strength 1 the ramp runs from 0.55 to 1.05, so the middle of a
// side gets about 0.97 and, without a flash, an alpha near 0.83.
constexpr const char* kSource = R"(
uniform vec4 u_Edge;
uniform vec4 u_Flash;
#ifdef VERTEX
out vec2 v_Pos;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_Pos = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_Pos;
out vec4 fragColor;
void main() {
  // 0 in the middle of the screen, 1 at its borders, squarer than a circle.
  vec2 a = abs(v_Pos);
  float border = pow(pow(a.x, 4.0) + pow(a.y, 4.0), 0.25);
  float edge = smoothstep(1.0 - 0.45 * u_Edge.a, 1.05, border) * u_Edge.a;
  vec3 rgb = mix(u_Edge.rgb, u_Flash.rgb, u_Flash.a);
  float alpha = clamp(edge * 0.85 + u_Flash.a * (1.0 - edge), 0.0, 1.0);
  fragColor = vec4(rgb, alpha);
}
#endif
)";

// Here -1 means not yet registered or not yet seen, and a program of 0 means not compiled. GL
// names hold only for the context generation they were made in.
struct State {
  Color edgeColor, flashColor;
  float edge = 0, flash = 0;
  int overlay = -1;
  unsigned program = 0, vertexArray = 0;
  int generation = -1;
  bool failed = false;
  int uEdge = -1, uFlash = -1;
};
State& S() {
  static State s;
  return s;
}

void Draw(const OverlayTarget&) {
  State& s = S();
  if (s.edge <= 0 && s.flash <= 0) return;
  if (s.generation != GlResources::Generation()) {
    // A new context: the old names belong to the lost one.
    s.program = 0;
    s.vertexArray = 0;
    s.failed = false;
    s.generation = GlResources::Generation();
  }
  // `failed` stops a broken shader from being compiled and logged each frame; a new context clears
  // it for another try.
  if (!s.program && !s.failed) {
    std::string error;
    s.program = GlPrograms::Compile("ScreenTint", kSource, GlPrograms::ContextDialect(), &error, false);
    if (!s.program) {
      Log::Error("render: the screen tint does not compile: {}", error);
      s.failed = true;
      return;
    }
    s.uEdge = glGetUniformLocation(s.program, "u_Edge");
    s.uFlash = glGetUniformLocation(s.program, "u_Flash");
    // The vertex array holds no attributes, but a desktop core profile refuses to draw without one
    // bound.
    glGenVertexArrays(1, &s.vertexArray);
  }
  if (!s.program) return;
  glUseProgram(s.program);
  glUniform4f(s.uEdge, s.edgeColor.r, s.edgeColor.g, s.edgeColor.b, s.edge);
  glUniform4f(s.uFlash, s.flashColor.r, s.flashColor.g, s.flashColor.b, s.flash);
  glBindVertexArray(s.vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glUseProgram(0);
}

void EnsureOverlay() {
  State& s = S();
  // Registers once; the overlay stays registered afterwards, and Draw returns early while both
  // strengths are 0.
  if (s.overlay < 0) s.overlay = RenderHooks::AddOverlay(kOrder, Draw);
}

}  // namespace

void SetEdge(Color color, float strength) {
  EnsureOverlay();
  S().edgeColor = color;
  S().edge = std::clamp(strength, 0.0f, 1.0f);
}

void SetFlash(Color color, float strength) {
  EnsureOverlay();
  S().flashColor = color;
  S().flash = std::clamp(strength, 0.0f, 1.0f);
}

float EdgeStrength() { return S().edge; }
float FlashStrength() { return S().flash; }

// Only the strengths go to 0; the colours, the overlay and the GL objects are kept for the next
// use.
void Reset() {
  S().edge = 0;
  S().flash = 0;
}

}  // namespace spire::ScreenTint
