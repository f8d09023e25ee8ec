// A scene file: an array of objects or {"objects": [...]}, built as a scene switch builds it.
#include "FuzzJson.h"
#include "FuzzTarget.h"

#include "engine/core/ObjectLoader.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InitGame();
  auto doc = fuzz::ParseJson(data, size);
  if (!doc) return 0;
  const nlohmann::json* objects = &*doc;
  if (doc->is_object() && doc->contains("objects")) objects = &(*doc)["objects"];
  spire::World world;
  spire::BuildObjectTrees(world, *objects, "fuzz/scene");
  return 0;
}
