// Renders a hold, a ladder rail and the hero's shirt and trousers in front of every facade
// material, on each of the tower's four faces, under the sun and ambient light of the Game
// scene; samples the pixels and prints the luminance contrast of each against the wall behind
// it as a Markdown table (the sRGB relative luminance, (L1 + 0.05) / (L2 + 0.05)).

#include "GameTypes.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlOffscreen.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace spire;
using nlohmann::json;

namespace {

// Sets up one GL context and one world, then builds a wall with four pieces in front of it for
// each facade and face, renders it, reads the picture back and prints a table row. The light is
// read once from the scene and stays fixed, while the wall, the pieces and the camera turn
// together from face to face. Camera projection turns world points into pixel positions, which
// Luminance averages and Contrast compares. This size is shared by the GL target, the screen and
// the pixel indexing, so all three must agree.
constexpr int kSize = 256;

// Holds the values used when the scene cannot be read or parsed, or lacks one of the settings;
// ReadGameLight overwrites only what it finds.
struct SceneLight {
  Vector3 sunEuler{50, -30, 0};
  float intensity = 1;
  Color ambient{0.45f, 0.47f, 0.52f, 1};
};

// The sun and the ambient colour as the Game scene sets them.
SceneLight ReadGameLight() {
  SceneLight l;
  auto text = Resources::ReadBytes("Scenes/Game", {".json"});
  if (!text) return l;
  // With exceptions off, malformed text gives a discarded value, which fails the object check
  // below and leaves the defaults.
  json scene = json::parse(*text, nullptr, false);
  if (!scene.is_object()) return l;
  for (const json& o : scene.value("objects", json::array())) {
    for (const json& c : o.value("components", json::array())) {
      // A light counts only if its object has a rotation; with several, the last one read wins.
      if (c.value("type", "") == "Light" && o.contains("rotation")) {
        const json& r = o["rotation"];
        l.sunEuler = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>()};
        l.intensity = c.value("intensity", 1.0f);
      }
      if (c.value("type", "") == "RenderSettings" && c.contains("ambientLight")) {
        const json& a = c["ambientLight"];
        l.ambient = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), 1};
      }
    }
  }
  return l;
}

// Undoes the sRGB curve for a channel from 0 to 1. Luminance weights must be applied to linear
// values, so this runs per pixel, before averaging.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Mean relative luminance of a 5 x 5 patch around a pixel (origin bottom left).
double Luminance(const std::vector<std::uint8_t>& rgba, Vector3 screen) {
  // Screen y counts up from the bottom but the rows are indexed from the top, so y = 188 becomes
  // row 67.
  int cx = static_cast<int>(screen.x), cy = kSize - 1 - static_cast<int>(screen.y);
  double sum = 0;
  int n = 0;
  for (int y = cy - 2; y <= cy + 2; ++y) {
    for (int x = cx - 2; x <= cx + 2; ++x) {
      // Near the border the patch shrinks to the pixels inside the picture; with none left the
      // result is 0.
      if (x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
      sum += 0.2126 * Linear(p[0] / 255.0) + 0.7152 * Linear(p[1] / 255.0) + 0.0722 * Linear(p[2] / 255.0);
      ++n;
    }
  }
  return n ? sum / n : 0;
}

// Argument order does not matter: the result runs from 1 for equal luminances to 21 for white
// against black (1.05 / 0.05).
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Piece {
  const char* label;
  const char* material;
  PrimitiveType mesh;
  Vector3 scale;
};

}  // namespace

int main() {
  Log::SetLevel(LogLevel::Warning);
  std::string error;
  auto gl = GlOffscreen::Create(kSize, kSize, GlProfile::Any, 0, &error);
  if (!gl) {
    std::fprintf(stderr, "contrast_probe: no GL context: %s\n", error.c_str());
    return 1;
  }
  RegisterGameTypes();
  Audio::SetDeviceAllowed(false);
  // Projected points are used directly as pixel positions, so the screen must have the size of the
  // GL target.
  Screen::SetSize(kSize, kSize);
  World world;
  world.MakeCurrent();
  EngineOptions options;
  options.headless = false;
  InstallEngineSubsystems(world, options);

  const SceneLight light = ReadGameLight();
  GameObject* settings = world.CreateGameObject("RenderSettings");
  auto* rs = settings->AddComponent<RenderSettings>();
  rs->settings.ambientLight = light.ambient;
  // Fog would blend its own colour into the samples and shift the ratios.
  rs->settings.fog = false;
  RenderSettings::Current() = rs->settings;
  GameObject* sun = world.CreateGameObject("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(light.sunEuler.x, light.sunEuler.y, light.sunEuler.z));
  sun->AddComponent<Light>()->intensity = light.intensity;

  GameObject* camObject = world.CreateGameObject("Camera");
  auto* cam = camObject->AddComponent<Camera>();
  cam->fieldOfView = 40;
  cam->clearFlags = CameraClearFlags::SolidColor;

  // The order matches the printed table's columns and the offsets in xs, and the loops below count
  // to four; a new piece needs all of these changed.
  const Piece pieces[] = {
      {"hold", "Materials/Hold", PrimitiveType::Box, {0.8f, 0.15f, 0.2f}},
      {"ladder", "Materials/Ladder", PrimitiveType::Box, {0.12f, 0.6f, 0.12f}},
      {"hero shirt", "Prefabs/Heroes/Materials/HeroShirt", PrimitiveType::Capsule, {0.5f, 0.35f, 0.5f}},
      {"hero trousers", "Prefabs/Heroes/Materials/HeroPants", PrimitiveType::Capsule, {0.4f, 0.35f, 0.4f}},
  };
  const char* facades[] = {"Facade0", "Facade1", "Facade2"};
  // The faces of the tower by the yaw of their outward normal; the game's first face looks
  // towards -z.
  const float faceYaws[] = {180, 90, 0, -90};

  std::printf("| facade | face (outward yaw) | wall | hold | ladder | hero shirt | hero trousers |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  double worst = 1e9;
  for (const char* facade : facades) {
    auto wallMat = Resources::Load<Material>(std::string("Materials/") + facade);
    // Only the geometry turns, not the sun, so each face gets the light that falls on it from its
    // own direction.
    for (float yaw : faceYaws) {
      const Quaternion face = Quaternion::Euler(0, yaw, 0);
      const Vector3 out = face * Vector3(0, 0, 1);
      GameObject* wall = CreatePrimitiveObject(PrimitiveType::Box, "Wall", nullptr, wallMat);
      // The wall is 1 thick, so moving its centre back by 0.5 puts its front surface through the
      // origin.
      wall->transform()->SetPosition(-out * 0.5f);
      wall->transform()->SetRotation(face);
      wall->transform()->SetLocalScale({8, 8, 1});
      std::vector<GameObject*> made;
      const float xs[] = {-1.2f, -0.4f, 0.4f, 1.2f};
      for (int i = 0; i < 4; ++i) {
        auto mat = Resources::Load<Material>(pieces[i].material);
        GameObject* g = CreatePrimitiveObject(pieces[i].mesh, pieces[i].label, nullptr, mat);
        // The centre sits 0.3 in front of the wall: the hold, 0.2 deep, spans 0.2 to 0.4 and does
        // not touch it. The 0.8 spacing keeps neighbours from overlapping.
        g->transform()->SetPosition(face * Vector3(xs[i], 0, 0.3f));
        g->transform()->SetRotation(face);
        g->transform()->SetLocalScale(pieces[i].scale);
        made.push_back(g);
      }
      // From 7 away, a 40 degree view shows about 2.55 to each side of the centre, so the 8 wide
      // wall fills the picture.
      camObject->transform()->SetPosition(out * 7.0f);
      camObject->transform()->SetRotation(Quaternion::LookRotation(-out, {0, 1, 0}));
      gl->Bind();
      world.Frame(1.0f / 60);
      world.Frame(1.0f / 60);
      auto pixels = gl->ReadPixels();
      // The wall is sampled 1.2 above the centre, clear of the pieces but still in view.
      const double lw = Luminance(pixels, cam->WorldToScreenPoint(face * Vector3(0, 1.2f, 0)));
      std::printf("| %s | %.0f | %.3f", facade, yaw, lw);
      for (int i = 0; i < 4; ++i) {
        // At this distance five pixels cover about 0.095, just inside the 0.12 wide ladder rail; a
        // larger patch or a thinner piece would mix in the wall.
        const double lp = Luminance(pixels, cam->WorldToScreenPoint(face * Vector3(xs[i], 0, 0.3f)));
        const double c = Contrast(lp, lw);
        worst = std::min(worst, c);
        std::printf(" | %.2f : 1", c);
      }
      std::printf(" |\n");
      // A wall left over from this face would cut through the next view, since they all meet at
      // the origin.
      Destroy(wall);
      for (GameObject* g : made) Destroy(g);
      world.Frame(1.0f / 60);
    }
  }
  std::printf("\nLowest contrast: %.2f : 1 (wall column: the wall's relative luminance)\n", worst);
  // The lowest contrast is only reported; it does not change the exit code.
  return 0;
}
