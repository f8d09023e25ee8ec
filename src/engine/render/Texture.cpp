/*
 * Holds a picture as tightly packed rows of width * height * 4 bytes and fills it from a colour,
 * raw pixels or an encoded file. The registered loader reads a whole file and hands it to Decode,
 * which stores the result through SetPixels. Changing pixels raises gpuDirty, the sign that the
 * GPU copy is out of date.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/GlResources.h"

#include <cmath>
#include <fstream>
#include <sstream>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace spire {

Texture::~Texture() { GlResources::ReleaseTexture(*this); }

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
  auto t = std::make_shared<Texture>();
  // Sizes below 1 are raised, so Create(0, 5) gives a 1 by 5 picture.
  t->width_ = std::max(1, width);
  t->height_ = std::max(1, height);
  t->pixels_.resize(static_cast<size_t>(t->width_) * t->height_ * 4);
  for (int y = 0; y < t->height_; ++y)
    for (int x = 0; x < t->width_; ++x) t->SetPixel(x, y, fill);
  return t;
}

std::shared_ptr<Texture> Texture::Decode(const std::string& bytes, const std::string& name) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for four channels whatever the file holds, which is why w * h * 4 bytes can
  // be read below.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("texture {}: not a PNG or JPEG picture ({})", name, stbi_failure_reason());
    return nullptr;
  }
  auto t = std::make_shared<Texture>();
  // The pixels are copied into a vector because stb's buffer has to be released with its own
  // function.
  t->SetPixels(w, h, std::vector<std::uint8_t>(data, data + static_cast<size_t>(w) * h * 4));
  stbi_image_free(data);
  return t;
}

Color Texture::GetPixel(int x, int y) const {
  // Reading outside the picture gives a clear colour, and SetPixel ignores such positions, so
  // callers can draw across the edges.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  // Rounds to the nearest byte: 0.5 becomes 127.5 and is stored as 128, so GetPixel returns about
  // 0.502.
  p[0] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255.0f));
  p[1] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255.0f));
  p[2] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255.0f));
  p[3] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c.a) * 255.0f));
  gpuDirty = true;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  // Forces the byte count to fit the new size: short data is padded with zeros and extra data is
  // cut. GetPixel and SetPixel index without checking the vector's length, so they depend on this.
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  gpuDirty = true;
}

void Texture::RegisterLoader() {
  Resources::RegisterLoader<Texture>({".png", ".jpg", ".jpeg"},
                                     [](const std::string& full) -> std::shared_ptr<Resource> {
                                       // A file that cannot be opened gives no bytes, so Decode
                                       // logs it and returns null.
                                       std::ifstream in(full, std::ios::binary);
                                       std::ostringstream ss;
                                       ss << in.rdbuf();
                                       return Decode(ss.str(), full);
                                     });
}

}  // namespace spire
