// Draws the interface pictures of the game into the built assets tree: shapes drawn with
// supersampled coverage (panel, button, round icon, coin, ticket, star, lock, clock, arrow,
// check mark, white button icons, the tower emblem) and icons taken from glyphs of the bundled font. Each
// picture is a PNG; sliced ones get a ".sprite" file with their border.
//
//   ui_sprites <output folder> [font file]

#include <SDL.h>
#include <SDL_ttf.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

struct Rgba {
  float r, g, b, a;
};

Rgba Hex(unsigned v, float a = 1) {
  return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, a};
}

// A picture with straight (not premultiplied) alpha; y grows downwards.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, Rgba{1, 1, 1, 0}) {}

  // Paints `colour` where `inside` holds, with 4 × 4 samples per pixel for smooth edges.
  void Fill(const std::function<bool(float, float)>& inside, Rgba colour) {
    Fill(inside, [colour](float, float) { return colour; });
  }
  void Fill(const std::function<bool(float, float)>& inside, const std::function<Rgba(float, float)>& shade) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++hits;
        if (!hits) continue;
        Rgba c = shade(x + 0.5f, y + 0.5f);
        Over(px_[static_cast<size_t>(y) * w_ + x], c, c.a * hits / 16.0f);
      }
  }

  bool Save(const std::string& path) const {
    std::vector<std::uint8_t> bytes(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
      const Rgba& p = px_[i];
      bytes[i * 4 + 0] = static_cast<std::uint8_t>(std::clamp(p.r, 0.0f, 1.0f) * 255 + 0.5f);
      bytes[i * 4 + 1] = static_cast<std::uint8_t>(std::clamp(p.g, 0.0f, 1.0f) * 255 + 0.5f);
      bytes[i * 4 + 2] = static_cast<std::uint8_t>(std::clamp(p.b, 0.0f, 1.0f) * 255 + 0.5f);
      bytes[i * 4 + 3] = static_cast<std::uint8_t>(std::clamp(p.a, 0.0f, 1.0f) * 255 + 0.5f);
    }
    return stbi_write_png(path.c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
  }

  void Set(int x, int y, Rgba c, float coverage) { Over(px_[static_cast<size_t>(y) * w_ + x], c, coverage); }
  int W() const { return w_; }
  int H() const { return h_; }

 private:
  static void Over(Rgba& dst, Rgba src, float a) {
    float outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / outA;
    dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / outA;
    dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / outA;
    dst.a = outA;
  }
  int w_, h_;
  std::vector<Rgba> px_;
};

// ---- shapes (pixel coordinates, y down)

auto RoundBox(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r && x >= x0 && x <= x1 && y >= y0 && y <= y1;
  };
}

auto Disc(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

auto Ring(float cx, float cy, float r0, float r1) {
  return [=](float x, float y) {
    float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d >= r0 * r0 && d <= r1 * r1;
  };
}

float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  float px = ax + dx * t - x, py = ay + dy * t - y;
  return std::sqrt(px * px + py * py);
}

auto Capsule(float ax, float ay, float bx, float by, float r) {
  return [=](float x, float y) { return SegmentDistance(x, y, ax, ay, bx, by) <= r; };
}

auto Polygon(std::vector<std::pair<float, float>> pts) {
  return [pts](float x, float y) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      auto [xi, yi] = pts[i];
      auto [xj, yj] = pts[j];
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
}

std::vector<std::pair<float, float>> StarPoints(float cx, float cy, float outer, float inner) {
  std::vector<std::pair<float, float>> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5;
    float r = i % 2 == 0 ? outer : inner;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

// Vertical gradient from `top` to `bottom` over [y0, y1].
auto Gradient(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](float, float y) {
    float t = std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
    return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
  };
}

// ---- pictures

struct Output {
  std::string dir;
  int written = 0;
  bool ok = true;

  void Write(const std::string& name, const Canvas& c, const int* border = nullptr) {
    std::string png = dir + "/" + name + ".png";
    if (!c.Save(png)) {
      std::fprintf(stderr, "ui_sprites: cannot write %s\n", png.c_str());
      ok = false;
      return;
    }
    if (border) {
      std::ofstream f(dir + "/" + name + ".sprite");
      f << "{\"border\": [" << border[0] << ", " << border[1] << ", " << border[2] << ", " << border[3]
        << "]}\n";
      if (!f) ok = false;
    }
    ++written;
  }
};

void Panel(Output& out) {
  Canvas c(64, 64);
  c.Fill(RoundBox(0, 0, 64, 64, 18), Hex(0xC9CED6));
  c.Fill(RoundBox(3, 3, 61, 61, 15), Hex(0xFFFFFF));
  const int border[4] = {20, 20, 20, 20};
  out.Write("Panel", c, border);
}

void Button(Output& out) {
  Canvas c(64, 64);
  c.Fill(RoundBox(0, 4, 64, 64, 20), Hex(0x000000, 0.25f));  // drop shadow under the face
  c.Fill(RoundBox(0, 0, 64, 60, 20), Gradient(Hex(0xFFFFFF), Hex(0xD9DDE3), 0, 60));
  c.Fill(RoundBox(4, 3, 60, 20, 10), Hex(0xFFFFFF, 0.45f));  // gloss
  const int border[4] = {24, 26, 24, 24};
  out.Write("Button", c, border);
}

void RoundIcon(Output& out) {
  Canvas c(128, 128);
  c.Fill(Disc(64, 64, 62), Hex(0xC9CED6));
  c.Fill(Disc(64, 64, 57), Gradient(Hex(0xFFFFFF), Hex(0xE3E6EA), 7, 121));
  out.Write("RoundIcon", c);
}

void Coin(Output& out) {
  Canvas c(128, 128);
  c.Fill(Disc(64, 64, 62), Hex(0xB8860B));
  c.Fill(Disc(64, 64, 56), Gradient(Hex(0xFFE066), Hex(0xF0A818), 8, 120));
  c.Fill(Ring(64, 64, 40, 45), Hex(0xC98A0C));
  c.Fill(Polygon(StarPoints(64, 66, 28, 12)), Hex(0xFFF3B0));
  c.Fill(Capsule(38, 30, 52, 22, 5), Hex(0xFFFFFF, 0.6f));
  out.Write("Coin", c);
}

void Ticket(Output& out) {
  Canvas c(128, 96);
  auto body = RoundBox(4, 10, 124, 86, 12);
  auto notchL = Disc(4, 48, 12), notchR = Disc(124, 48, 12);
  auto shape = [=](float x, float y) { return body(x, y) && !notchL(x, y) && !notchR(x, y); };
  c.Fill(shape, Gradient(Hex(0xFF8A65), Hex(0xE8503A), 10, 86));
  for (int i = 0; i < 7; ++i)
    c.Fill(RoundBox(86, 16 + i * 10.0f, 90, 22 + i * 10.0f, 2), Hex(0xFFFFFF, 0.75f));
  c.Fill(Polygon(StarPoints(46, 48, 20, 8.5f)), Hex(0xFFF1D0));
  out.Write("Ticket", c);
}

void Star(Output& out) {
  Canvas c(128, 128);
  c.Fill(Polygon(StarPoints(64, 68, 62, 27)), Hex(0xE08A00));
  c.Fill(Polygon(StarPoints(64, 68, 52, 22)), Gradient(Hex(0xFFF176), Hex(0xFFC107), 16, 110));
  out.Write("Star", c);
}

void Lock(Output& out) {
  Canvas c(128, 128);
  auto shackle = [](float x, float y) {
    float dx = x - 64, dy = y - 52;
    float d = std::sqrt(dx * dx + dy * dy);
    bool arc = d >= 22 && d <= 33 && y <= 52;
    bool legs = y > 52 && y < 66 && ((x >= 31 && x <= 42) || (x >= 86 && x <= 97));
    return arc || legs;
  };
  c.Fill(shackle, Hex(0x9AA3AE));
  c.Fill(RoundBox(20, 60, 108, 122, 14), Gradient(Hex(0xFFD54F), Hex(0xF9A825), 60, 122));
  c.Fill(Disc(64, 84, 10), Hex(0x5D4037));
  c.Fill(RoundBox(59, 86, 69, 106, 4), Hex(0x5D4037));
  out.Write("Lock", c);
}

void Clock(Output& out) {
  Canvas c(128, 128);
  c.Fill(Disc(64, 64, 62), Hex(0x37474F));
  c.Fill(Disc(64, 64, 54), Hex(0xFFFFFF));
  for (int i = 0; i < 12; ++i) {
    float a = i * kPi / 6;
    float r0 = i % 3 == 0 ? 42 : 46;
    c.Fill(Capsule(64 + r0 * std::sin(a), 64 - r0 * std::cos(a), 64 + 50 * std::sin(a), 64 - 50 * std::cos(a),
                   2.2f),
           Hex(0x37474F));
  }
  c.Fill(Capsule(64, 64, 64, 28, 4.5f), Hex(0x263238));
  c.Fill(Capsule(64, 64, 90, 64, 4.5f), Hex(0x263238));
  c.Fill(Disc(64, 64, 7), Hex(0xE53935));
  out.Write("Clock", c);
}

void Arrow(Output& out) {
  Canvas c(128, 128);
  c.Fill(Polygon({{8, 48}, {70, 48}, {70, 18}, {120, 64}, {70, 110}, {70, 80}, {8, 80}}), Hex(0xFFFFFF));
  out.Write("Arrow", c);
  Canvas up(128, 128);
  up.Fill(Polygon({{48, 120}, {48, 58}, {18, 58}, {64, 8}, {110, 58}, {80, 58}, {80, 120}}), Hex(0xFFFFFF));
  out.Write("ArrowUp", up);
}

// The flowing-light band: white, opaque along a slanted stripe and fading to clear at its sides;
// the rest of the picture is clear, so that the band sweeps past with gaps between passes.
void FlowBand(Output& out) {
  Canvas c(256, 64);
  c.Fill([](float, float) { return true; },
         [](float x, float y) {
           float d = std::fabs((x - 128) + (y - 32) * 0.5f) / 22.0f;  // distance from the slanted centre line
           float a = d < 1 ? 0.5f + 0.5f * std::cos(d * kPi) : 0.0f;
           return Rgba{1, 1, 1, a};
         });
  out.Write("FlowBand", c);
}

void Check(Output& out) {
  Canvas c(128, 128);
  auto mark = [](float x, float y) {
    return SegmentDistance(x, y, 22, 66, 52, 96) <= 11 || SegmentDistance(x, y, 52, 96, 108, 32) <= 11;
  };
  c.Fill(mark, Hex(0x43A047));
  out.Write("Check", c);
}

// ---- white icons for round buttons (tinted by their button), 128 x 128

using Shape = std::function<bool(float, float)>;
Shape Minus(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) && !b(x, y); };
}
Shape Union(std::vector<Shape> parts) {
  return [=](float x, float y) {
    for (const auto& p : parts)
      if (p(x, y)) return true;
    return false;
  };
}

void Icon(Output& out, const std::string& name, const Shape& shape) {
  Canvas c(128, 128);
  c.Fill(shape, Hex(0xFFFFFF));
  out.Write(name, c);
}

void Icons(Output& out) {
  // Gear: a toothed wheel with a hole.
  std::vector<Shape> gear{Disc(64, 64, 40)};
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    gear.push_back(Capsule(64 + 36 * std::cos(a), 64 + 36 * std::sin(a), 64 + 50 * std::cos(a),
                           64 + 50 * std::sin(a), 9));
  }
  Icon(out, "IconGear", Minus(Union(gear), Disc(64, 64, 17)));

  // Trophy: a cup with handles on a stem and a base.
  Shape cup = [](float x, float y) {
    if (y < 18 || y > 70) return false;
    float half = 38 - (y - 18) * 0.25f;
    return std::fabs(x - 64) <= half &&
           (y < 50 || (x - 64) * (x - 64) + (y - 50) * (y - 50) <= 30 * 30 || std::fabs(x - 64) <= half);
  };
  Shape handles =
      Union({Minus(Disc(26, 40, 17), Disc(26, 40, 9)), Minus(Disc(102, 40, 17), Disc(102, 40, 9))});
  Icon(out, "IconTrophy",
       Union({cup, handles, RoundBox(56, 68, 72, 94, 3), RoundBox(36, 92, 92, 108, 5),
              RoundBox(28, 104, 100, 116, 5)}));

  // Wheel: a rim with spokes, a hub and the pointer on top.
  std::vector<Shape> wheel{Ring(64, 70, 42, 52), Disc(64, 70, 11)};
  for (int i = 0; i < 6; ++i) {
    float a = i * kPi / 3;
    wheel.push_back(Capsule(64, 70, 64 + 44 * std::cos(a), 70 + 44 * std::sin(a), 4.5f));
  }
  wheel.push_back(Polygon({{50, 4}, {78, 4}, {64, 26}}));
  Icon(out, "IconWheel", Union(wheel));

  // Video: a screen with a play triangle cut out, on a little stand.
  Icon(out, "IconVideo",
       Union({Minus(RoundBox(10, 22, 118, 96, 14), Polygon({{52, 40}, {52, 78}, {84, 59}})),
              RoundBox(44, 100, 84, 110, 4)}));

  // No ads: a screen with "AD" bars, crossed out in a ring.
  Shape ring = Ring(64, 64, 46, 58);
  Shape slash = Capsule(28, 28, 100, 100, 6);
  Shape screen = Minus(RoundBox(34, 42, 94, 86, 8), RoundBox(42, 50, 86, 78, 4));
  Icon(out, "IconNoAds", Union({ring, slash, screen}));

  // Bag: a shopping bag with a handle.
  Icon(out, "IconBag", Union({RoundBox(22, 42, 106, 116, 12), Minus(Ring(64, 42, 18, 27), [](float, float y) {
                                return y > 42;
                              })}));

  // Power: the quit symbol.
  Shape arc = Minus(Ring(64, 68, 34, 46), Polygon({{64, 66}, {34, 10}, {94, 10}}));
  Icon(out, "IconPower", Union({arc, Capsule(64, 14, 64, 60, 7)}));

  // Swords: two crossed blades with guards.
  Icon(out, "IconSwords",
       Union({Capsule(24, 24, 96, 96, 6), Capsule(104, 24, 32, 96, 6), Capsule(80, 100, 100, 80, 6),
              Capsule(28, 80, 48, 100, 6), Disc(108, 108, 9), Disc(20, 108, 9)}));

  // Share: three dots joined.
  Icon(out, "IconShare",
       Union({Disc(94, 28, 16), Disc(34, 64, 16), Disc(94, 100, 16), Capsule(94, 28, 34, 64, 5),
              Capsule(34, 64, 94, 100, 5)}));

  // More games: four tiles.
  Icon(out, "IconGrid",
       Union({RoundBox(14, 14, 58, 58, 10), RoundBox(70, 14, 114, 58, 10), RoundBox(14, 70, 58, 114, 10),
              RoundBox(70, 70, 114, 114, 10)}));

  // Book: an open book (the tutorial).
  Icon(out, "IconBook",
       Union({Polygon({{8, 30}, {60, 38}, {60, 110}, {8, 100}}),
              Polygon({{68, 38}, {120, 30}, {120, 100}, {68, 110}})}));
}

// A switch: a pill with its knob at the right (on, green) or the left (off, grey), 128 x 64.
void Toggles(Output& out) {
  for (bool on : {true, false}) {
    Canvas c(128, 64);
    c.Fill(RoundBox(0, 0, 128, 64, 32), Hex(on ? 0x2E7D32 : 0x5C6470));
    c.Fill(RoundBox(3, 3, 125, 61, 29), Hex(on ? 0x4CAF50 : 0x8D99AE));
    const float knob = on ? 96 : 32;
    c.Fill(Disc(knob, 34, 26), Hex(0x000000, 0.25f));
    c.Fill(Disc(knob, 32, 25), Gradient(Hex(0xFFFFFF), Hex(0xE3E6EA), 7, 57));
    out.Write(on ? "ToggleOn" : "ToggleOff", c);
  }
}

// Icons of the settings rows.
void SettingsIcons(Output& out) {
  // Speaker: a box and a cone with two sound waves.
  Shape waves = Union({Minus(Ring(70, 64, 22, 32), [](float x, float) { return x < 78; }),
                       Minus(Ring(70, 64, 40, 50), [](float x, float) { return x < 88; })});
  Icon(out, "IconSpeaker",
       Union({RoundBox(14, 46, 40, 82, 4), Polygon({{36, 46}, {66, 20}, {66, 108}, {36, 82}}), waves}));
  // Vibration: a phone with shake marks at both sides.
  Shape phone = Minus(RoundBox(40, 12, 88, 116, 10), RoundBox(47, 24, 81, 98, 3));
  Icon(out, "IconVibrate",
       Union({phone, Capsule(24, 40, 24, 88, 4), Capsule(104, 40, 104, 88, 4), Capsule(10, 52, 10, 76, 4),
              Capsule(118, 52, 118, 76, 4)}));
  // Globe: a ring with a meridian and two parallels.
  Shape inside = Disc(64, 64, 46);
  Shape lines = [=](float x, float y) {
    if (!inside(x, y)) return false;
    const float dx = (x - 64) / 20, dy = y - 64;
    const bool meridian = std::fabs(dx * dx + (dy / 46) * (dy / 46) - 1) < 0.25f || std::fabs(x - 64) < 4;
    return meridian || std::fabs(y - 64) < 4 || std::fabs(y - 40) < 3.5f || std::fabs(y - 88) < 3.5f;
  };
  Icon(out, "IconGlobe", Union({Ring(64, 64, 46, 56), lines}));
  // Info: an "i" in a ring.
  Icon(out, "IconInfo", Union({Ring(64, 64, 46, 56), Disc(64, 40, 8), RoundBox(57, 54, 71, 94, 4)}));
}

// The game's emblem: a tower with ledges in the sea and a flag on top (the loading icon and
// the home screen's picture), 256 x 256.
void Tower(Output& out) {
  Canvas c(256, 256);
  c.Fill(Disc(128, 128, 126), Gradient(Hex(0x7FC8F8), Hex(0xD8F0FF), 2, 254));
  auto body = RoundBox(86, 64, 170, 214, 6);
  c.Fill(body, Gradient(Hex(0xB07A4F), Hex(0x7A4E2D), 64, 214));
  for (int i = 0; i < 5; ++i) {
    float y = 80 + i * 28.0f;
    float x0 = i % 2 ? 98 : 120, x1 = i % 2 ? 136 : 160;
    c.Fill(RoundBox(x0, y, x1, y + 7, 3), Hex(0xF3E3C3));
  }
  c.Fill(RoundBox(78, 56, 178, 68, 4), Hex(0x5D3A1F));
  c.Fill(RoundBox(125, 14, 130, 58, 2), Hex(0x4E342E));
  c.Fill(Polygon({{130, 16}, {166, 27}, {130, 38}}), Hex(0xE53935));
  auto sea = [](float x, float y) {
    float dx = x - 128, dy = y - 128;
    return dx * dx + dy * dy <= 126 * 126 && y > 196 + 5 * std::sin(x * 0.08f);
  };
  c.Fill(sea, Gradient(Hex(0x2E86C1), Hex(0x1B4F72), 196, 254));
  c.Fill(Ring(128, 128, 120, 126), Hex(0xFFFFFF));
  out.Write("Tower", c);
}

// ---- white icons of the run's screens (tinted by the image colour)

void PauseIcon(Output& out) {
  Canvas c(128, 128);
  c.Fill(RoundBox(30, 20, 54, 108, 8), Hex(0xFFFFFF));
  c.Fill(RoundBox(74, 20, 98, 108, 8), Hex(0xFFFFFF));
  out.Write("IconPause", c);
}

// A podium of three steps with a star over the middle one.
void LeaderboardIcon(Output& out) {
  Canvas c(128, 128);
  c.Fill(RoundBox(10, 70, 44, 118, 5), Hex(0xFFFFFF));
  c.Fill(RoundBox(47, 48, 81, 118, 5), Hex(0xFFFFFF));
  c.Fill(RoundBox(84, 84, 118, 118, 5), Hex(0xFFFFFF));
  c.Fill(Polygon(StarPoints(64, 24, 20, 8.5f)), Hex(0xFFFFFF));
  out.Write("IconLeaderboard", c);
}

void HomeIcon(Output& out) {
  Canvas c(128, 128);
  auto roof = Polygon({{64, 10}, {122, 62}, {108, 62}, {64, 24}, {20, 62}, {6, 62}});
  c.Fill(roof, Hex(0xFFFFFF));
  auto body = RoundBox(26, 56, 102, 118, 6);
  auto door = RoundBox(54, 80, 74, 118, 4);
  c.Fill([=](float x, float y) { return body(x, y) && !door(x, y); }, Hex(0xFFFFFF));
  out.Write("IconHome", c);
}

// A circular arrow: three quarters of a ring ending in an arrow head.
void RetryIcon(Output& out) {
  Canvas c(128, 128);
  auto ring = Ring(64, 66, 32, 46);
  c.Fill(
      [=](float x, float y) {
        float a = std::atan2(y - 66, x - 64);  // 0 to the right, growing clockwise (y down)
        return ring(x, y) && !(a > -kPi / 2 && a < -kPi / 8);
      },
      Hex(0xFFFFFF));
  c.Fill(Polygon({{64, 2}, {92, 20}, {64, 38}}), Hex(0xFFFFFF));
  out.Write("IconRetry", c);
}

// A head and shoulders.
void HeroIcon(Output& out) {
  Canvas c(128, 128);
  c.Fill(Disc(64, 38, 26), Hex(0xFFFFFF));
  auto shoulders = [](float x, float y) {
    float dx = (x - 64) / 52, dy = (y - 122) / 52;
    return y <= 120 && dx * dx + dy * dy <= 1;
  };
  c.Fill(shoulders, Hex(0xFFFFFF));
  out.Write("IconHero", c);
}

// Four rounded tiles.
void MoreGamesIcon(Output& out) {
  Canvas c(128, 128);
  for (int i = 0; i < 4; ++i) {
    float x = 14 + (i % 2) * 54.0f, y = 14 + (i / 2) * 54.0f;
    c.Fill(RoundBox(x, y, x + 46, y + 46, 10), Hex(0xFFFFFF));
  }
  out.Write("IconMoreGames", c);
}

// A play triangle with rounded corners.
void PlayIcon(Output& out) {
  Canvas c(128, 128);
  c.Fill(Polygon({{30, 14}, {114, 64}, {30, 114}}), Hex(0xFFFFFF));
  out.Write("IconPlay", c);
}

// A soft round glow, white in the middle and clear at the edge (behind popups and titles).
void Glow(Output& out) {
  Canvas c(128, 128);
  c.Fill([](float, float) { return true; },
         [](float x, float y) {
           float d = std::sqrt((x - 64) * (x - 64) + (y - 64) * (y - 64)) / 64;
           float a = d < 1 ? (1 - d) * (1 - d) : 0;
           return Rgba{1, 1, 1, a};
         });
  out.Write("Glow", c);
}

// The prize wheel, 512 x 512: eight wedges in alternating colours (wedge k centred k x 45
// degrees clockwise from the top), a gold rim with pegs between the wedges and a hub.
void Wheel(Output& out) {
  Canvas c(512, 512);
  const float cx = 256, cy = 256;
  const Rgba colours[4] = {Hex(0xFF7043), Hex(0xFFCA28), Hex(0x42A5F5), Hex(0x66BB6A)};
  c.Fill(Disc(cx, cy, 254), Hex(0x8D5A00));
  c.Fill(Disc(cx, cy, 244), Gradient(Hex(0xFFE082), Hex(0xF9A825), 12, 500));
  for (int k = 0; k < 8; ++k) {
    auto wedge = [=](float x, float y) {
      float dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy > 226 * 226) return false;
      float a = std::atan2(dx, -dy) * 180 / kPi;  // clockwise from the top
      float d = std::fmod(a - k * 45.0f + 360 + 22.5f, 360.0f);
      return d >= 0 && d < 45;
    };
    Rgba base = colours[k % 4];
    c.Fill(wedge, [=](float x, float y) {
      float dx = x - cx, dy = y - cy;
      float r = std::sqrt(dx * dx + dy * dy) / 226;
      float l = 1.08f - 0.16f * r;  // lighter toward the hub
      return Rgba{std::min(1.0f, base.r * l), std::min(1.0f, base.g * l), std::min(1.0f, base.b * l), 1};
    });
  }
  for (int k = 0; k < 8; ++k) {  // white lines between wedges
    float a = (k * 45.0f + 22.5f) * kPi / 180;
    c.Fill(Capsule(cx, cy, cx + 226 * std::sin(a), cy - 226 * std::cos(a), 2.5f), Hex(0xFFFFFF, 0.9f));
    c.Fill(Disc(cx + 236 * std::sin(a), cy - 236 * std::cos(a), 7), Hex(0xFFFFFF));
  }
  c.Fill(Disc(cx, cy, 46), Hex(0x8D5A00));
  c.Fill(Disc(cx, cy, 40), Gradient(Hex(0xFFF59D), Hex(0xFFB300), 216, 296));
  out.Write("Wheel", c);
}

// The wheel's pointer: a red drop pointing down, 96 x 128, with a light rim.
void WheelPointer(Output& out) {
  Canvas c(96, 128);
  auto drop = [](float x, float y, float grow) {
    return Disc(48, 40, 36 + grow)(x, y) ||
           Polygon({{16 - grow, 52}, {80 + grow, 52}, {48, 124 + grow}})(x, y);
  };
  c.Fill([&](float x, float y) { return drop(x, y, 0); }, Hex(0x7F0000));
  c.Fill([&](float x, float y) { return drop(x, y, -5); }, Gradient(Hex(0xFF5252), Hex(0xC62828), 6, 118));
  c.Fill(Disc(48, 40, 12), Hex(0xFFFFFF));
  out.Write("WheelPointer", c);
}

// A ray of light for celebrations: a soft white star glint, 64 x 64.
void Sparkle(Output& out) {
  Canvas c(64, 64);
  c.Fill([](float, float) { return true; },
         [](float x, float y) {
           float dx = std::fabs(x - 32), dy = std::fabs(y - 32);
           float a = std::max(0.0f, 1 - (dx * dy) / 40.0f - std::sqrt(dx * dx + dy * dy) / 32.0f);
           return Rgba{1, 1, 0.85f, std::min(1.0f, a * 1.6f)};
         });
  out.Write("Sparkle", c);
}

// A hand pointing up with its forefinger, white with a dark rim (it lies over the tower and the
// sky): the tutorial's pointer. The fingertip is at the top centre of the picture.
void Hand(Output& out) {
  Canvas c(128, 128);
  auto shape = [](float grow) {
    return Union({Capsule(58, 14, 58, 74, 11 + grow),
                  RoundBox(40 - grow, 58 - grow, 100 + grow, 118 + grow, 18 + grow),
                  Capsule(40, 96, 24, 70, 9 + grow)});
  };
  c.Fill(shape(5), Hex(0x263238));
  c.Fill(shape(0), Hex(0xFFFFFF));
  c.Fill(Capsule(72, 66, 72, 78, 3), Hex(0xB0BEC5));
  c.Fill(Capsule(86, 66, 86, 78, 3), Hex(0xB0BEC5));
  out.Write("Hand", c);
}

// A white glyph of the font, centred in a square picture.
void Glyph(Output& out, TTF_Font* font, const char* name, Uint32 code) {
  SDL_Surface* s = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
  if (!s) {
    std::fprintf(stderr, "ui_sprites: glyph U+%04X for %s: %s\n", static_cast<unsigned>(code), name,
                 TTF_GetError());
    out.ok = false;
    return;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return;
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  auto alpha = [&](int x, int y) {
    return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
  };
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alpha(x, y)) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  Canvas c(128, 128);
  if (x1 >= x0) {
    int ox = (128 - (x1 - x0 + 1)) / 2 - x0, oy = (128 - (y1 - y0 + 1)) / 2 - y0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (int tx = x + ox, ty = y + oy; tx >= 0 && ty >= 0 && tx < 128 && ty < 128)
          c.Set(tx, ty, Rgba{1, 1, 1, 1}, alpha(x, y) / 255.0f);
  }
  SDL_FreeSurface(rgba);
  out.Write(name, c);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ui_sprites <output folder> [font file]\n");
    return 2;
  }
  Output out{argv[1]};
  std::error_code ec;
  std::filesystem::create_directories(out.dir, ec);
  Panel(out);
  Button(out);
  RoundIcon(out);
  Coin(out);
  Ticket(out);
  Star(out);
  Lock(out);
  Clock(out);
  Arrow(out);
  Hand(out);
  Check(out);
  FlowBand(out);
  Icons(out);
  Toggles(out);
  SettingsIcons(out);
  Tower(out);
  PauseIcon(out);
  LeaderboardIcon(out);
  HomeIcon(out);
  RetryIcon(out);
  HeroIcon(out);
  MoreGamesIcon(out);
  Glow(out);
  PlayIcon(out);
  Wheel(out);
  WheelPointer(out);
  Sparkle(out);

  if (argc >= 3) {
    if (TTF_Init() != 0) {
      std::fprintf(stderr, "ui_sprites: SDL_ttf: %s\n", TTF_GetError());
      return 1;
    }
    TTF_Font* font = TTF_OpenFontIndex(argv[2], 100, 0);
    if (!font) {
      std::fprintf(stderr, "ui_sprites: cannot open %s: %s\n", argv[2], TTF_GetError());
      return 1;
    }
    Glyph(out, font, "GlyphStar", 0x2605);      // ★
    Glyph(out, font, "GlyphCheck", 0x2714);     // ✔
    Glyph(out, font, "GlyphClose", 0x2716);     // ✖
    Glyph(out, font, "GlyphMusic", 0x266A);     // ♪
    Glyph(out, font, "GlyphPlay", 0x25B6);      // ▶
    Glyph(out, font, "GlyphHeart", 0x2665);     // ♥
    Glyph(out, font, "GlyphQuestion", 0x003F);  // ?
    Glyph(out, font, "GlyphMore", 0x203A);      // ›
    TTF_CloseFont(font);
    TTF_Quit();
  }
  return out.ok ? 0 : 1;
}
