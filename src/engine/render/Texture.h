#pragma once
// A picture: RGBA8 pixels kept on the CPU (so that headless runs and tests can read them) and
// uploaded to the GPU by the renderer when first drawn or after a change.

#include "engine/core/Resources.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace spire {

// Trilinear: bilinear with mipmaps, for textures repeated across large surfaces.
enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Clamp, Repeat };

class Texture : public Resource {
 public:
  Texture() = default;
  ~Texture() override;  // frees the GL texture when one was made
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear());
  // Decodes PNG or JPEG bytes; null (logged) when they are not a picture.
  static std::shared_ptr<Texture> Decode(const std::string& bytes, const std::string& name);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Rows run from the top of the picture down; 4 bytes per pixel.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Clamp;

  // GPU side, managed by the renderer: the GL name and whether the pixels changed since upload.
  unsigned glHandle = 0;
  bool gpuDirty = true;

  static void RegisterLoader();  // "name.png" / "name.jpg" through Resources::Load<Texture>

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace spire
