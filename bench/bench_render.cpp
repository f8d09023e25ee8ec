// Frame cost and draw calls of the demo scene (a tower of 3,000 boxes, primitives, sky, water,
// particles and 3D text): drawn with GL on whatever renderer the machine has (Mesa's software
// renderer under Xvfb or SDL's offscreen driver), and the CPU side alone (culling and batch
// planning; culling only, as headless game runs do). The same drawn with the game's coin blast
// (a new one every 0.75 s) and a fire burning in front of the camera.

#include "GameTypes.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlOffscreen.h"
#include "engine/render/RenderSubsystem.h"
#include "run/GameManager.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

using namespace spire;

namespace {

constexpr int kWidth = 540, kHeight = 960;

std::unique_ptr<World> DemoWorld(bool gpu) {
  RegisterEngineTypes();
  Audio::SetDeviceAllowed(false);
  Screen::SetSize(kWidth, kHeight);
  auto world = std::make_unique<World>();
  world->MakeCurrent();
  EngineOptions options;
  options.headless = !gpu;
  InstallEngineSubsystems(*world, options);
  if (!world->Scenes().LoadSceneNow("Demo")) return nullptr;
  return world;
}

void Report(benchmark::State& state, const RenderStats& s) {
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["visible"] = s.visibleRenderers;
  state.counters["renderers"] = s.renderers;
}

// A GL context of the benchmark's size, or the benchmark skipped with the reason.
std::unique_ptr<GlOffscreen> OffscreenOrSkip(benchmark::State& state) {
  Log::SetLevel(LogLevel::Warning);
  std::string error;
  auto gl = GlOffscreen::Create(kWidth, kHeight, GlProfile::Any, 0, &error);
  if (!gl) state.SkipWithError(("no GL context: " + error).c_str());
  return gl;
}

void BM_DemoFrameDrawn(benchmark::State& state) {
  auto gl = OffscreenOrSkip(state);
  if (!gl) return;
  auto world = DemoWorld(true);
  if (!world) {
    state.SkipWithError("the Demo scene did not load");
    return;
  }
  auto* render = world->GetSubsystem<RenderSubsystem>();
  gl->Bind();
  for (int i = 0; i < 3; ++i) world->Frame(1.0f / 60);  // uploads and shader builds
  for (auto _ : state) {
    world->Frame(1.0f / 60);
    glFinish();  // count the drawing, not just the queueing
  }
  Report(state, render->LastStats());
  world.reset();
}
BENCHMARK(BM_DemoFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DemoFrameDrawnWithEffects(benchmark::State& state) {
  auto gl = OffscreenOrSkip(state);
  if (!gl) return;
  RegisterGameTypes();
  auto world = DemoWorld(true);
  GameObject* coin = Resources::LoadPrefab("Prefabs/Effects/CoinBlast");
  GameObject* fire = Resources::LoadPrefab("Prefabs/Effects/FireBurning");
  if (!world || !coin || !fire) {
    state.SkipWithError("the Demo scene or the effect templates did not load");
    return;
  }
  auto* render = world->GetSubsystem<RenderSubsystem>();
  gl->Bind();
  // In front of the demo camera, about where the hero would be on screen.
  Camera* cam = Camera::Main();
  const Vector3 spot =
      cam ? cam->transform()->Position() + cam->transform()->Forward() * 12 : Vector3(0, 8, 0);
  Instantiate(fire, spot + Vector3(1.5f, -1, 0), Quaternion::Identity());
  int frame = 0;
  auto blast = [&] {
    GameObject* b = Instantiate(coin, spot + Vector3(-1.5f, 0.5f, 0), Quaternion::Identity());
    Destroy(b, 3);
  };
  blast();
  for (int i = 0; i < 60; ++i) world->Frame(1.0f / 60);  // the fire reaches its steady size
  for (auto _ : state) {
    if (++frame % 45 == 0) blast();
    world->Frame(1.0f / 60);
    glFinish();
  }
  Report(state, render->LastStats());
  world.reset();
}
BENCHMARK(BM_DemoFrameDrawnWithEffects)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The level-5 tower from the pre-start view, after its build (the first 4 s of game time),
// with the shadow quality of the argument (0 none, 1 and 2 the map sizes).
void BM_TowerViewDrawn(benchmark::State& state) {
  auto gl = OffscreenOrSkip(state);
  if (!gl) return;
  RegisterGameTypes();
  Audio::SetDeviceAllowed(false);
  Screen::SetSize(kWidth, kHeight);
  auto world = std::make_unique<World>();
  world->MakeCurrent();
  EngineOptions options;
  options.headless = false;
  InstallEngineSubsystems(*world, options);
  PlayerPrefs::OpenInMemory();
  Random::InitState(7);  // the same tower every run
  GameManager::RequestRun(EGameMode::Levels, 5);
  if (!world->Scenes().LoadSceneNow("Game")) {
    state.SkipWithError("the Game scene did not load");
    return;
  }
  auto* render = world->GetSubsystem<RenderSubsystem>();
  render->SetShadowQuality(static_cast<int>(state.range(0)));
  gl->Bind();
  for (int i = 0; i < 240; ++i) world->Frame(1.0f / 60);
  for (auto _ : state) {
    world->Frame(1.0f / 60);
    glFinish();
  }
  Report(state, render->LastStats());
  world.reset();
}
BENCHMARK(BM_TowerViewDrawn)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DemoFrameCullAndPlan(benchmark::State& state) {
  Log::SetLevel(LogLevel::Warning);
  auto world = DemoWorld(false);
  if (!world) {
    state.SkipWithError("the Demo scene did not load");
    return;
  }
  auto* render = world->GetSubsystem<RenderSubsystem>();
  render->SetPlanWithoutGpu(true);
  for (auto _ : state) world->Frame(1.0f / 60);
  Report(state, render->LastStats());
}
BENCHMARK(BM_DemoFrameCullAndPlan)->Unit(benchmark::kMillisecond);

void BM_DemoFrameCullOnly(benchmark::State& state) {
  Log::SetLevel(LogLevel::Warning);
  auto world = DemoWorld(false);
  if (!world) {
    state.SkipWithError("the Demo scene did not load");
    return;
  }
  auto* render = world->GetSubsystem<RenderSubsystem>();
  for (auto _ : state) world->Frame(1.0f / 60);
  state.counters["visible"] = render->LastStats().visibleRenderers;
}
BENCHMARK(BM_DemoFrameCullOnly)->Unit(benchmark::kMillisecond);

}  // namespace
