/*
 * Sets up a row of still heroes and gives each one a camera that draws into its own vertical strip
 * of the screen. Start calls Build, which has HeroStill make the copy, finds its head and places a
 * camera in front of it. One index drives the hero's place, the camera's depth and its strip, so
 * the order of the list is the order of the cells.
 */
#include "run/HeroIconSheet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "run/HeroStill.h"

using namespace spire;

void HeroIconSheet::Build() {
  if (built_) return;
  // Set before the list is looked at, so an empty list also counts as built and a later call adds
  // nothing.
  built_ = true;
  const int n = Cells();
  if (n == 0) {
    Log::Warning("hero icons: the sheet lists no heroes");
    return;
  }
  World* world = gameObject()->GetWorld();
  for (int i = 0; i < n; ++i) {
    GameObject* original = heroes[static_cast<size_t>(i)].Get();
    if (!original) {
      Log::Warning("hero icons: cell {} has no hero template; it stays empty", i);
      // The index still moves on, so later heroes keep their cells: with three entries and the
      // middle one empty, the strip from 1/3 to 2/3 gets no camera.
      continue;
    }
    const Vector3 at = transform()->Position() + Vector3(spacing * static_cast<float>(i), 0, 0);
    // Facing the camera (which looks along +z), turned a little to show the face's shape.
    GameObject* still =
        HeroStill::Make(original, at, Quaternion::Euler(0, 180 + turn, 0), Layer::kPreview, false);
    still->transform()->SetParent(transform(), true);
    // Head and shoulders: the view is centred a little above the head bone, so that a tall hat fits.
    const Vector3 aim = HeroStill::HeadPosition(still) + Vector3(0, 0.08f, 0);
    GameObject* eye = world->CreateGameObject("IconCamera" + std::to_string(i));
    eye->transform()->SetParent(transform(), false);
    eye->transform()->SetPosition(aim + Vector3(0, 0.2f, -distance));
    // Must follow the position, which it reads. With the default distance the camera sits 0.2
    // above and 1.5 in front of the aim point, so it looks down by about 7.6 degrees.
    eye->transform()->SetRotation(Quaternion::LookRotation(aim - eye->transform()->Position()));
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = fieldOfView;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 20;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    // All the stills share this layer, so the mask does not hide a neighbour; the spacing does. At
    // the far plane, 20 away, the default view reaches about 4.6 to each side in a square cell,
    // well short of the next hero.
    camera->cullingMask = LayerMask(1u << Layer::kPreview);
    camera->depth = static_cast<float>(i);
    // Left edge, bottom, width and height as shares of the screen: with four heroes, hero 1 gets
    // 0.25, 0, 0.25, 1.
    camera->SetRect({static_cast<float>(i) / static_cast<float>(n), 0, 1.0f / static_cast<float>(n), 1});
  }
}

void HeroIconSheet::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("heroes", heroes);
  v.Field("spacing", spacing);
  v.Field("turn", turn);
  v.Field("distance", distance);
  v.Field("fieldOfView", fieldOfView);
  v.Field("background", background);
}

void HeroIconSheet::Register() { TypeRegistry::Register<HeroIconSheet, Component>("HeroIconSheet"); }
