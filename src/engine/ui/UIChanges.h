#pragma once
// Change counters of the interface trees, so that the frame's layout pass and the pointer's
// ray-cast can skip a tree that did not change since they last ran.
//   Layout  grows when an element appears, goes, is activated or deactivated, or a layout
//           group is enabled or disabled: the next layout pass walks the trees again.
//           (Re-parenting and re-ordering are counted by Transform::TrackedReparents.)
//   Hits    grows with Layout and whenever anything else a hit depends on changes: a graphic,
//           mask, group or canvas enabled or disabled, a raycast target switched, a rectangle
//           resized. Moves of elements are counted by Transform::TrackedMoves; the fields that
//           code writes directly (group alpha and blocking, canvas order) are compared by the
//           event system each frame.
// Only the elements a hit reads count their moves: call TrackMoves for an element with a raycast
// target or a mask. The mark stays once set (an extra cast is never wrong); a resize marks Hits
// only when the resized tree holds such an element.
// The counters are process-wide: a change in one world makes another world look once more,
// which costs a walk and is never wrong.

#include <cstdint>

namespace spire {
class Transform;
}

namespace spire::UIChanges {

void MarkLayout();  // also marks Hits
void MarkHits();
std::uint64_t Layout();
std::uint64_t Hits();
void TrackMoves(Transform* t);

}  // namespace spire::UIChanges
