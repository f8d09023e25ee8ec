#pragma once
// A bare world with the render subsystem (no GPU unless asked) for rendering tests, and
// helpers to put cameras and primitives into it.

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSubsystem.h"

#include <memory>

namespace spire::testing {

class RenderTestWorld {
 public:
  explicit RenderTestWorld(int width = 200, int height = 100, bool gpu = false) {
    RegisterEngineTypes();
    Screen::SetSize(width, height);
    RenderSettings::ResetCurrent();
    world_ = std::make_unique<World>();
    world_->MakeCurrent();
    render_ = world_->AddSubsystem<RenderSubsystem>(gpu);
    render_->SetPlanWithoutGpu(true);
  }

  World& world() { return *world_; }
  RenderSubsystem& render() { return *render_; }
  void Frame() { world_->Frame(1.0f / 60.0f); }

  // A camera at `position` looking along `euler` (degrees), tagged MainCamera.
  Camera* AddCamera(Vector3 position, Vector3 euler = {}, float fov = 60) {
    GameObject* go = world_->CreateGameObject("Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = fov;
    return cam;
  }

  MeshRenderer* AddBox(Vector3 position, std::shared_ptr<Material> material = nullptr,
                       const char* name = "Box") {
    GameObject* go = CreatePrimitiveObject(PrimitiveType::Box, name, nullptr, std::move(material));
    go->transform()->SetPosition(position);
    return go->GetComponent<MeshRenderer>();
  }

 private:
  std::unique_ptr<World> world_;
  RenderSubsystem* render_ = nullptr;
};

}  // namespace spire::testing
