// An animator controller (its clips are looked up among the real assets).
#include "FuzzJson.h"
#include "FuzzTarget.h"

#include "engine/animation/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InitGame();
  auto doc = fuzz::ParseJson(data, size);
  if (!doc) return 0;
  spire::AnimatorController::FromJson(*doc, "fuzz/controller");
  return 0;
}
