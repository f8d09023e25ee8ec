/*
 * Gives Textures their GL counterpart on demand. Bind selects the unit before calling Upload,
 * because an upload binds the texture to whichever unit is active, and then binds again because
 * Upload returns early for a texture that is up to date.
 */
#include "engine/render/GlTextures.h"

#include "engine/render/GlResources.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <memory>

namespace spire::GlTextures {

unsigned Upload(Texture& t) {
  if (!GlResources::ContextAlive()) return 0;
  if (t.glHandle && !t.gpuDirty) return t.glHandle;
  if (!t.glHandle) {
    glGenTextures(1, &t.glHandle);
    GlResources::TrackTexture(t);
  }
  glBindTexture(GL_TEXTURE_2D, t.glHandle);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t.Pixels().empty() ? nullptr : t.Pixels().data());
  GLint filter = t.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
  GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // A mipmap filter on a texture without its mip levels makes it incomplete, so trilinear falls
  // back to linear when there are no pixels.
  const bool mipmapped = t.filter == TextureFilter::Trilinear && !t.Pixels().empty();
  if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  t.gpuDirty = false;
  return t.glHandle;
}

void Bind(Texture& t, int unit) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  unsigned name = Upload(t);
  glBindTexture(GL_TEXTURE_2D, name);
}

void BindWhite(int unit) {
  // Kept for the whole run; after a context loss its handle is 0 and the next Bind uploads it
  // again.
  static std::shared_ptr<Texture> white;
  if (!white) white = Texture::Create(1, 1, Color::White());
  Bind(*white, unit);
}

}  // namespace spire::GlTextures
