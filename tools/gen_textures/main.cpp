// Draws the tower's surface textures as tiling 256 x 256 PNG pictures: every pattern repeats
// exactly across the picture's edges (periodic noise, courses and grain that fit the size).
// The colours stay near white so that each material's colour sets the tone and the texture
// only adds the detail (its mean brightness is about 0.9).
//
//   gen_textures <output folder>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 256;

std::uint32_t Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
float Rand(int x, int y, int seed) { return static_cast<float>(Hash(x, y, seed) & 0xffffff) / 16777215.0f; }

// Value noise on a lattice of `period` cells across the picture, so it wraps at the edges.
float Noise(float u, float v, int period, int seed) {
  const float x = u * period, y = v * period;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  auto at = [&](int i, int j) {
    return Rand(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}
float Fbm(float u, float v, int period, int seed) {
  return 0.5f * Noise(u, v, period, seed) + 0.3f * Noise(u, v, period * 2, seed + 1) +
         0.2f * Noise(u, v, period * 4, seed + 2);
}

struct Rgb {
  float r, g, b;
};

bool Write(const std::filesystem::path& dir, const char* name,
           const std::function<Rgb(float, float)>& shade) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Rgb c = shade((x + 0.5f) / kSize, (y + 0.5f) / kSize);
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kSize + x) * 4];
      p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
      p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
      p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
      p[3] = 255;
    }
  }
  const std::string path = (dir / (std::string(name) + ".png")).string();
  if (!stbi_write_png(path.c_str(), kSize, kSize, 4, pixels.data(), kSize * 4)) {
    std::fprintf(stderr, "gen_textures: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

Rgb Grey(float v) { return {v, v, v}; }

// Stone courses: four rows of blocks per tile, each row offset by half a block, with recessed
// mortar joints and a speckled, slightly varied face per block.
Rgb Stone(float u, float v) {
  constexpr int rows = 4, blocks = 2;
  const float ry = v * rows;
  const int row = static_cast<int>(ry);
  const float fy = ry - row;
  const float bx = u * blocks + (row % 2 ? 0.5f : 0.0f);
  const int block = static_cast<int>(std::floor(bx));
  const float fx = bx - block;
  const float joint = std::min({fx, 1 - fx, fy * 2.0f, (1 - fy) * 2.0f});  // rows are half as tall
  const float mortar = 1 - std::clamp((joint - 0.015f) / 0.02f, 0.0f, 1.0f);
  const float tone = 0.86f + 0.1f * Rand(((block % blocks) + blocks) % blocks, row, 7);
  const float grain =
      0.9f + 0.16f * Fbm(u, v, 8, 11) - 0.05f * Rand(static_cast<int>(u * 256), static_cast<int>(v * 256), 3);
  const float face = tone * grain;
  return Grey(face * (1 - mortar) + 0.62f * mortar);
}

// Plaster: soft blotches and fine pitting.
Rgb Plaster(float u, float v) {
  const float blotch = Fbm(u, v, 4, 21);
  const float pits = Rand(static_cast<int>(u * 256), static_cast<int>(v * 256), 5) > 0.97f ? 0.9f : 1.0f;
  return Grey((0.84f + 0.14f * blotch) * pits);
}

// Wood: grain lines along u, bent by noise, with warm tints.
Rgb Wood(float u, float v) {
  const float warp = Fbm(u, v, 4, 31) * 2.0f;
  const float lines = 0.5f + 0.5f * std::sin((v * 12 + warp) * 6.2831853f);
  const float fine = Noise(u * 0.25f, v, 64, 33);
  const float g = 0.82f + 0.12f * lines + 0.06f * fine;
  return {g, g * 0.96f, g * 0.9f};
}

// Brushed metal: streaks along u and a few scratches.
Rgb Metal(float u, float v) {
  const float streak = Noise(u * 0.125f, v, 128, 41);
  const float scratch = Rand(static_cast<int>(u * 16), static_cast<int>(v * 256), 43) > 0.985f ? 0.08f : 0.0f;
  return Grey(0.82f + 0.12f * streak + scratch);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_textures <output folder>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "gen_textures: cannot make %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  bool ok = Write(dir, "Stone", Stone) && Write(dir, "Plaster", Plaster) && Write(dir, "Wood", Wood) &&
            Write(dir, "Metal", Metal);
  return ok ? 0 : 1;
}
