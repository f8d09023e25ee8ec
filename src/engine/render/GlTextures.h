#pragma once
// Uploading and binding Textures (a GL context must be current). The first pixel row of a
// Texture (the top of the picture) lands at t = 0, so y-up texture coordinates sample with
// (u, 1 - v). A texture is uploaded on first use and again whenever its gpuDirty flag is set;
// filter and wrap follow the texture's settings.

namespace spire {

class Texture;

namespace GlTextures {
unsigned Upload(Texture& texture);          // the GL texture name (0 when GL is not up)
void Bind(Texture& texture, int unit = 0);  // uploads when needed, binds to GL_TEXTURE0 + unit
void BindWhite(int unit = 0);               // a 1 × 1 opaque white texture
}  // namespace GlTextures

}  // namespace spire
