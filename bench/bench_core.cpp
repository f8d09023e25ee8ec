// Costs of the runtime core: the frame loop per component tick, copying templates, and reading
// template JSON.

#include "engine/core/ObjectLoader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

using namespace spire;

namespace {

// The speed and target are offered to the field visitor, while the angle is runtime state and is
// left out of it.
class Spinner : public Component {
 public:
  float angle = 0;
  float speed = 1;
  Ref<GameObject> target;
  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    v.Field("speed", speed);
    v.Field("target", target);
  }

 protected:
  // The work is a single multiply and add, which leaves the loop around the components as the main
  // cost.
  void Update() override { angle += speed * Time::DeltaTime(); }
};

// Several benchmarks need the type, and the library may call each of them more than once; the
// static flag keeps the registration to one.
void Register() {
  static bool done = false;
  if (!done) TypeRegistry::Register<Spinner, Component>("BenchSpinner");
  done = true;
}

// A 60-object template: a root with 59 children, each carrying one component.
nlohmann::json SixtyObjects() {
  nlohmann::json root = {{"name", "Root"}, {"components", {{{"type", "BenchSpinner"}, {"speed", 2}}}}};
  for (int i = 0; i < 59; ++i) {
    // The first push turns the missing "children" entry from null into an array. The extra braces
    // around the component make a one-element array of objects, not a bare object.
    root["children"].push_back({{"name", "Child" + std::to_string(i)},
                                {"position", {i, 0, 0}},
                                {"components", {{{"type", "BenchSpinner"}, {"target", "#"}}}}});
  }
  return root;
}

void BM_FrameTickPerComponent(benchmark::State& state) {
  Register();
  World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateGameObject("S")->AddComponent<Spinner>();
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
  // The rate is count times iterations over the elapsed time, and inverting it gives time per
  // component: 10000 components in a frame of 0.1 ms come to 10 ns each.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(count),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameTickPerComponent)->Arg(10000);

void BM_InstantiateSixtyObjects(benchmark::State& state) {
  Register();
  World world;
  // The template is built once, before the loop, so JSON handling is not part of the copy time.
  auto roots = BuildObjectTrees(World::Templates(), SixtyObjects(), "bench");
  GameObject* t = roots[0];
  for (auto _ : state) {
    GameObject* copy = Instantiate(t);
    // The copy is destroyed with the clock stopped, which keeps the world from growing between
    // iterations without charging the destruction to the copy.
    state.PauseTiming();
    world.DestroyImmediate(copy);
    state.ResumeTiming();
  }
  // The 60 is the root plus 59 children and has to follow any change in SixtyObjects.
  state.SetItemsProcessed(state.iterations() * 60);  // objects per second
}
BENCHMARK(BM_InstantiateSixtyObjects);

void BM_LoadTemplateJson(benchmark::State& state) {
  Register();
  // The text is produced once; each iteration then pays for both parsing it and building the
  // objects.
  std::string text = SixtyObjects().dump();
  World scratch;
  for (auto _ : state) {
    auto doc = nlohmann::json::parse(text);
    auto roots = BuildObjectTrees(scratch, doc, "bench");
    state.PauseTiming();
    scratch.DestroyImmediate(roots[0]);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadTemplateJson);

}  // namespace
