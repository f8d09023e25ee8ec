/*
 * Plays back a FramePlan with instanced GL calls. Draw uploads the plan's instances into one
 * shared buffer, fills the shadow map, then for each camera clears its rectangle, draws the sky
 * and walks the batches, and at the end runs the overlay drawers. Batches name their instances by
 * first index and count, so the upload has to precede the shadow casters as well as the cameras.
 * Meshes are uploaded lazily when first drawn. The GL names belong to the context generation seen
 * by the constructor, and under another generation Draw and the destructor return without touching
 * GL.
 */
#include "engine/render/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/GlPrograms.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlTextures.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderHooks.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace spire {
namespace {

// Depth only, from the light.
constexpr const char* kShadowCasterSource = R"(
uniform mat4 u_ViewProj;
#ifdef VERTEX
in vec3 a_Position;
in mat4 i_Model;
void main() { gl_Position = u_ViewProj * (i_Model * vec4(a_Position, 1.0)); }
#endif
#ifdef FRAGMENT
void main() {}
#endif
)";

// SetFrameUniforms binds the map here before the material's samplers are set, so a material that
// reached this unit would replace it.
constexpr int kShadowUnit = 7;  // material textures use the units below

}  // namespace

// BindInstances steps through the buffer with this size: four matrix columns of 16 bytes and 16
// bytes of colour, so instance 3 starts at byte 240.
static_assert(sizeof(DrawInstance) == 80, "instance layout: a 4x4 matrix and a colour");
// Eight floats without padding (3 + 3 + 2), which lets EnsureMesh upload the vertex array as it
// is.
static_assert(sizeof(MeshVertex) == 32, "vertex layout: position, normal, uv");

// Without a live context or a version string ok_ stays false and Draw returns at once. The
// generation is stored so that the destructor can tell whether the names below still belong to the
// current context.
GlRenderer::GlRenderer() {
  if (!GlResources::ContextAlive()) return;
  const GLubyte* version = glGetString(GL_VERSION);
  if (!version) return;
  generation_ = GlResources::Generation();
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyVertexArray_);
  ok_ = instanceBuffer_ != 0;
  Log::Info("render: {} ({})", reinterpret_cast<const char*>(version),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// A later context may have given the same numbers to other objects, so names are deleted only
// while their own context is alive.
GlRenderer::~GlRenderer() {
  if (!GlResources::ContextAlive() || GlResources::Generation() != generation_) return;
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  if (shadowProgram_) glDeleteProgram(shadowProgram_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Uploads the mesh when it has no GL objects yet or its version has moved on since the last
// upload. The early return leaves the vertex array unbound, so callers bind it themselves
// afterwards.
void GlRenderer::EnsureMesh(Mesh& mesh) {
  if (mesh.glVertexArray && mesh.gpuVersion == mesh.Version()) return;
  if (!mesh.glVertexArray) {
    glGenVertexArrays(1, &mesh.glVertexArray);
    glGenBuffers(1, &mesh.glVertexBuffer);
    glGenBuffers(1, &mesh.glIndexBuffer);
    // Registered once, when the names are made, so that losing the context can zero them and the
    // next draw starts over.
    GlResources::TrackMesh(mesh);
  }
  glBindVertexArray(mesh.glVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.glVertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
               mesh.Vertices().data(), GL_STATIC_DRAW);
  // The index buffer binding is stored in the vertex array, so that array must already be bound
  // here. The draw calls rely on this when they pass a null index pointer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.glIndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)), mesh.Indices().data(),
               GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Slots 3 to 6 hold the matrix columns and 7 the colour. Divisor 1 advances them once per
  // instance instead of once per vertex; their pointers differ per batch and are set in
  // BindInstances.
  for (GLuint a = 3; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  mesh.gpuVersion = mesh.Version();
}

// GL 3.3 and GLES 3.0 have no draw call that takes a first instance, so the start of the run goes
// into the attribute pointers. With first = 10 the base is 800 bytes, and the columns follow 16
// bytes apart from the matrix's offset. The mesh's vertex array must be bound beforehand, because
// it is what records the pointers.
void GlRenderer::BindInstances(std::uint32_t first) {
  // The instance attributes of the bound vertex array point at this batch's run.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
  std::size_t base = static_cast<std::size_t>(first) * sizeof(DrawInstance);
  for (GLuint col = 0; col < 4; ++col) {
    glVertexAttribPointer(
        3 + col, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(base + offsetof(DrawInstance, model) + std::size_t{col} * 16));
  }
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(DrawInstance, color)));
}

// Sets the uniforms that the program really has; a location of -1 means unused and is skipped. The
// program must already be in use, since glUniform calls act on the current one.
void GlRenderer::SetFrameUniforms(const GlProgram& p, const FramePlan& plan, const CameraPlan& cam) {
  if (p.viewProj >= 0) glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, cam.viewProjection.m);
  if (p.view >= 0) glUniformMatrix4fv(p.view, 1, GL_FALSE, cam.view.m);
  if (p.invViewProj >= 0) glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, cam.viewProjection.Inverse().m);
  if (p.cameraPos >= 0) glUniform3f(p.cameraPos, cam.position.x, cam.position.y, cam.position.z);
  if (p.toLight >= 0) glUniform3f(p.toLight, plan.toLight.x, plan.toLight.y, plan.toLight.z);
  if (p.lightColor >= 0) glUniform3f(p.lightColor, plan.lightColor.r, plan.lightColor.g, plan.lightColor.b);
  if (p.ambient >= 0) glUniform3f(p.ambient, plan.ambient.r, plan.ambient.g, plan.ambient.b);
  if (p.fogColor >= 0) glUniform3f(p.fogColor, plan.fogColor.r, plan.fogColor.g, plan.fogColor.b);
  // Start, end and an on/off switch share one vector: fog from 20 to 100 is sent as (20, 100, 1),
  // or (20, 100, 0) when off.
  if (p.fog >= 0) glUniform3f(p.fog, plan.fogStart, plan.fogEnd, plan.fog ? 1.0f : 0.0f);
  if (p.time >= 0) glUniform1f(p.time, plan.time);
  if (p.shadow >= 0) {
    // The plan may ask for shadows that this context could not draw, so both conditions have to
    // hold.
    const bool on = shadowReady_ && plan.shadow.on;
    // The second component is the width of one texel, 1/2048 for a map of 2048. The max avoids a
    // division by zero while no map has been made and shadowSize_ is still 0.
    glUniform4f(p.shadow, on ? 1.0f : 0.0f, 1.0f / static_cast<float>(std::max(1, shadowSize_)),
                plan.shadow.strength, 0);
    if (p.shadowMatrix >= 0) glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, plan.shadow.viewProjection.m);
    if (p.shadowMap >= 0) {
      glActiveTexture(GL_TEXTURE0 + kShadowUnit);
      glBindTexture(GL_TEXTURE_2D, on ? shadowTexture_ : 0);
      glUniform1i(p.shadowMap, kShadowUnit);
      // Back to unit 0, so that later code that binds a texture without choosing a unit does not
      // displace the shadow map.
      glActiveTexture(GL_TEXTURE0);
    }
  }
}

// Makes the caster program once and reallocates the depth texture only when the size changes. A
// failure is remembered in shadowFailed_, so it is logged once and not tried again every frame.
bool GlRenderer::EnsureShadowTarget(int size) {
  if (shadowFailed_) return false;
  if (!shadowProgram_) {
    std::string error;
    shadowProgram_ =
        GlPrograms::Compile("ShadowCaster", kShadowCasterSource, GlPrograms::ContextDialect(), &error, false);
    if (!shadowProgram_) {
      Log::Error("render: the shadow caster does not compile; no shadows. {}", error);
      shadowFailed_ = true;
      return false;
    }
    shadowViewProj_ = glGetUniformLocation(shadowProgram_, "u_ViewProj");
  }
  if (shadowTexture_ && shadowSize_ == size) return true;
  if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
  if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling compares a reference depth with the stored one instead of returning the depth: a
  // reference of 0.4 against a stored 0.5 passes and gives 1, meaning lit. With linear filtering
  // the result may be a blend of neighbouring comparisons, which softens the edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  GLint previous = 0;
  // The frame may be going into a framebuffer other than 0, so the caller's binding is saved and
  // put back.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // There is no colour attachment, so drawing and reading colour are turned off; desktop GL may
  // otherwise report the framebuffer as incomplete.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) {
    Log::Error("render: the shadow map cannot be drawn into here; no shadows");
    shadowFailed_ = true;
    return false;
  }
  shadowSize_ = size;
  return true;
}

// Renders the plan's casters from the light and reports whether this frame has a usable map. The
// instance buffer must already be filled. Viewport, scissor, blend and cull state are left
// changed, and the camera loop sets its own.
bool GlRenderer::DrawShadowMap(const FramePlan& plan) {
  if (!plan.shadow.on || !EnsureShadowTarget(plan.shadow.size)) return false;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // glClear obeys the depth mask, so writes must be on before the clear; a material without zWrite
  // may have left them off.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces cast (holds are thin); the offset keeps lit faces from shadowing themselves.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Stored depths are raised by 2 times the polygon's depth slope plus 4 of the smallest depth
  // steps, so faces steep to the light get more: a slope of 0.01 adds 0.02 and the 4 steps.
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, plan.shadow.viewProjection.m);
  for (const DrawBatch& b : plan.shadow.casters) {
    EnsureMesh(*b.mesh);
    glBindVertexArray(b.mesh->glVertexArray);
    BindInstances(b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.mesh->Indices().size()), GL_UNSIGNED_INT,
                            nullptr, static_cast<GLsizei>(b.instanceCount));
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return true;
}

// Sets blend, cull and depth writes outright for each value, so nothing carries over from the
// previous material. The depth test is left to the caller.
void GlRenderer::ApplyState(const RenderState& s) {
  switch (s.blend) {
    case BlendMode::Off:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage builds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
      // 0.5 = 0.75. The colour factors would give 0.5 and make the target more transparent than it
      // should be.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds the colour scaled by its alpha and keeps the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
  switch (s.cull) {
    case CullMode::Off:
      glDisable(GL_CULL_FACE);
      break;
    case CullMode::Back:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      break;
    case CullMode::Front:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
      break;
  }
  glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
}

void GlRenderer::Draw(const FramePlan& plan, int fbWidth, int fbHeight) {
  if (!ok_ || GlResources::Generation() != generation_) return;
  glViewport(0, 0, fbWidth, fbHeight);
  glDisable(GL_SCISSOR_TEST);
  // Clears obey the scissor and the write masks, so these are reset before the first one.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  // A first camera smaller than the framebuffer would leave old pixels around it. With a height of
  // 600 in a framebuffer of 720, for example, the rest is painted black here. The empty test comes
  // first because front() needs an element.
  if (plan.cameras.empty() || plan.cameras.front().pixelRect.width < fbWidth ||
      plan.cameras.front().pixelRect.height < fbHeight) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  std::size_t bytes = plan.instances.size() * sizeof(DrawInstance);
  // Growth at least doubles, so a slowly rising count does not reallocate every frame: from 8000
  // bytes, a need of 8080 gives 16000 and a need of 20000 gives 20000.
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else if (bytes > 0) {
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), plan.instances.data());

  // Front faces wind clockwise on screen (their cross product points at the viewer in our
  // left-handed view).
  glFrontFace(GL_CW);
  glDepthFunc(GL_LEQUAL);
  shadowReady_ = DrawShadowMap(plan);

  for (const CameraPlan& cam : plan.cameras) {
    auto x = static_cast<GLint>(std::lround(cam.pixelRect.x));
    auto y = static_cast<GLint>(std::lround(cam.pixelRect.y));
    auto w = static_cast<GLsizei>(std::lround(cam.pixelRect.width));
    auto h = static_cast<GLsizei>(std::lround(cam.pixelRect.height));
    glViewport(x, y, w, h);
    // The viewport does not limit glClear but the scissor does, so this keeps a camera's clear
    // inside its own rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // The previous camera's sky or last material may have turned depth writes off, and the depth
    // clear would then do nothing.
    glDepthMask(GL_TRUE);
    switch (cam.clear) {
      case CameraClearFlags::Skybox:
        glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::SolidColor:
        // The colour's alpha is kept: a picture rendered for the interface (an icon) can have a
        // transparent background.
        glClearColor(cam.background.r, cam.background.g, cam.background.b, cam.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Nothing:
        break;
    }

    // The sky is drawn without vertex buffers, so its shader has to place the three vertices
    // itself; the core profile still demands a bound vertex array. With depth test and writes off
    // it covers the rectangle and leaves the depth clear for the batches.
    if (cam.sky) {
      const GlProgram& p = GlPrograms::For(cam.sky->GetShader().get());
      glUseProgram(p.id);
      SetFrameUniforms(p, plan, cam);
      GlPrograms::SetMaterialUniforms(p, *cam.sky);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glDisable(GL_BLEND);
      glDepthMask(GL_FALSE);
      glBindVertexArray(emptyVertexArray_);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    glEnable(GL_DEPTH_TEST);
    // Programs and materials are set only when they change from one batch to the next. Both start
    // as null for each camera because the frame uniforms hold that camera's matrices.
    const GlProgram* current = nullptr;
    const Material* currentMaterial = nullptr;
    for (const DrawBatch& b : cam.batches) {
      const GlProgram& p = GlPrograms::For(b.material->GetShader().get());
      if (&p != current) {
        glUseProgram(p.id);
        SetFrameUniforms(p, plan, cam);
        current = &p;
        // Uniform values belong to a program, so after a switch even the same material has to be
        // set again.
        currentMaterial = nullptr;
      }
      if (b.material != currentMaterial) {
        GlPrograms::SetMaterialUniforms(p, *b.material);
        ApplyState(b.material->State());
        currentMaterial = b.material;
      }
      EnsureMesh(*b.mesh);
      glBindVertexArray(b.mesh->glVertexArray);
      BindInstances(b.firstInstance);
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.mesh->Indices().size()), GL_UNSIGNED_INT,
                              nullptr, static_cast<GLsizei>(b.instanceCount));
    }
  }

  // The interface draws over the whole framebuffer.
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, fbWidth, fbHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glFrontFace(GL_CCW);
  RenderHooks::DrawOverlays({fbWidth, fbHeight});
  glDepthMask(GL_TRUE);
}

}  // namespace spire
