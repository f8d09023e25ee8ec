// An object template: the tree built as the template loader builds it, then copied the way
// Instantiate copies a template.
#include "FuzzJson.h"
#include "FuzzTarget.h"

#include "engine/core/ObjectLoader.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InitGame();
  auto doc = fuzz::ParseJson(data, size);
  if (!doc || !doc->is_object()) return 0;
  spire::World world;
  auto roots = spire::BuildObjectTrees(world, *doc, "fuzz/template");
  for (spire::GameObject* r : roots) spire::CloneTree(*r, world, nullptr);
  return 0;
}
