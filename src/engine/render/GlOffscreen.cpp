/*
 * Opens a GL context on a small hidden window and draws into renderbuffers of the requested size,
 * so the picture does not depend on the window. Create picks a context kind, makes it current,
 * marks it alive and only then builds the targets, trying again without multisampling if they are
 * incomplete. ReadPixels resolves the samples when there are any, reads the colours and flips the
 * rows. The destructor releases the GL objects before the context, and the context before the
 * window.
 */
#include "engine/render/GlOffscreen.h"

#include "engine/render/GlResources.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace spire {

std::unique_ptr<GlOffscreen> GlOffscreen::Create(int width, int height, GlProfile profile, int samples,
                                                 std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // The private constructor is out of reach for make_unique. Members are filled in as setup
  // proceeds, so on an early return the destructor releases what exists so far.
  std::unique_ptr<GlOffscreen> o(new GlOffscreen());
  o->width_ = std::max(1, width);
  o->height_ = std::max(1, height);
  // Video is started, and later shut down, here only if nobody else had it running; otherwise the
  // host program keeps its SDL video.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
    o->videoStarted_ = true;
  }
  // Any in the second place ends the loop. A request for Any tries Core33 and then Es30, while a
  // request for Core33 or Es30 tries just that one.
  const GlProfile tries[2] = {profile == GlProfile::Es30 ? GlProfile::Es30 : GlProfile::Core33,
                              profile == GlProfile::Any ? GlProfile::Es30 : GlProfile::Any};
  std::string reasons;
  for (GlProfile p : tries) {
    if (p == GlProfile::Any) break;
    bool es = p == GlProfile::Es30;
    // Clears what the previous attempt set. The attributes must be in place before the window is
    // created, because SDL chooses its pixel format from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_Window* w = SDL_CreateWindow("spire-climb offscreen", SDL_WINDOWPOS_UNDEFINED,
                                     SDL_WINDOWPOS_UNDEFINED, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) {
      reasons += std::string(es ? " GLES 3.0: " : " GL 3.3: ") + SDL_GetError();
      continue;
    }
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) {
      reasons += std::string(es ? " GLES 3.0: " : " GL 3.3: ") + SDL_GetError();
      SDL_DestroyWindow(w);
      continue;
    }
    o->window_ = w;
    o->context_ = c;
    o->es_ = es;
    break;
  }
  if (!o->context_) {
    if (o->videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Clearing the flag stops the destructor from shutting video down a second time.
    o->videoStarted_ = false;
    return fail("no GL context:" + reasons);
  }
  SDL_GL_MakeCurrent(o->window_, o->context_);
  GlResources::SetContextAlive(true);
  if (!o->MakeTargets(samples) && !o->MakeTargets(0)) return fail("the offscreen framebuffer is incomplete");
  o->Bind();
  return o;
}

bool GlOffscreen::MakeTargets(int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // GL refuses more samples than the driver's limit, so asking for 8 where the limit is 4 gives 4.
  // Zero selects plain storage.
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  auto storage = [&](GLenum format) {
    if (samples > 0)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width_, height_);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, format, width_, height_);
  };
  // On the second attempt the objects of the failed first one are still here and must go before
  // new names overwrite theirs.
  if (drawFramebuffer_) {
    glDeleteFramebuffers(1, &drawFramebuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
  }
  glGenFramebuffers(1, &drawFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  glGenRenderbuffers(1, &colorBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  storage(GL_RGBA8);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  glGenRenderbuffers(1, &depthBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  storage(GL_DEPTH24_STENCIL8);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  samples_ = samples;
  // glReadPixels cannot read a multisampled framebuffer, so the samples are first resolved into
  // this single-sample one. It needs no depth buffer because just colour is copied.
  if (samples_ > 0 && !resolveFramebuffer_) {
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  }
  return true;
}

GlOffscreen::~GlOffscreen() {
  if (context_) {
    // GL deletes act on the current context, so this one is made current in case another has taken
    // its place.
    SDL_GL_MakeCurrent(window_, context_);
    // Owners of meshes, textures and programs drop them while the context still exists.
    GlResources::SetContextAlive(false);
    if (drawFramebuffer_) glDeleteFramebuffers(1, &drawFramebuffer_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlOffscreen::Bind() {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
  glViewport(0, 0, width_, height_);
}

std::vector<std::uint8_t> GlOffscreen::ReadPixels() {
  GLuint source = drawFramebuffer_;
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // Resolving needs identical rectangles on both sides, and GLES 3.0 also wants matching colour
    // formats; both colour buffers are RGBA8.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolveFramebuffer_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  // Rows must be packed tightly to fit the buffer. With an alignment of 8 left by other code, a 3
  // pixel row of 12 bytes would take 16 and the read would run past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width_) * height_ * 4);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // Reading changed the framebuffer bindings; this sends later draws back to the drawing target
  // instead of the resolve one.
  Bind();
  // GL rows start at the bottom; pictures start at the top.
  std::vector<std::uint8_t> out(bottomUp.size());
  std::size_t row = static_cast<std::size_t>(width_) * 4;
  // With a height of 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
  for (int y = 0; y < height_; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row), row,
                out.begin() + static_cast<std::ptrdiff_t>(y * row));
  return out;
}

}  // namespace spire
