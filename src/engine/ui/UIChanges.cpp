#include "engine/ui/UIChanges.h"

namespace spire::UIChanges {
namespace {
std::uint64_t gLayout = 0;
std::uint64_t gHits = 0;
}  // namespace

void MarkLayout() {
  ++gLayout;
  ++gHits;
}
void MarkHits() { ++gHits; }
std::uint64_t Layout() { return gLayout; }
std::uint64_t Hits() { return gHits; }

}  // namespace spire::UIChanges
