/*
 * Keeps two counters that only grow, for readers to compare with a remembered value; a layout mark
 * raises both, so watching hits alone misses no layout change.
 */
#include "engine/ui/UIChanges.h"

#include "engine/core/Transform.h"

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
void TrackMoves(Transform* t) {
  if (t && !t->AreMovesTracked()) {
    t->SetMovesTracked(true);
    ++gHits;  // its earlier moves went uncounted
  }
}

}  // namespace spire::UIChanges
