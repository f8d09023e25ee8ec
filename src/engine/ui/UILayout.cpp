/*
 * Brings each root canvas up to date, then either walks whole trees or revisits only the grids
 * remembered from the last full walk. The choice rests on two change counters whose last seen
 * values are kept, together with the grid list, in the event system's layout memory.
 */
#include "engine/ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIChanges.h"

namespace spire::UILayout {
namespace {

void Walk(Transform* t, std::vector<Ref<GridLayoutGroup>>* groups) {
  GameObject* go = t->gameObject();
  if (auto* rt = go->GetComponent<RectTransform>()) rt->ApplyLayout();
  if (auto* grid = go->GetComponent<GridLayoutGroup>()) {
    grid->SetLayout();
    // LayoutCanvas passes null, so laying out a single canvas leaves the remembered list alone.
    if (groups && grid->IsEnabled()) groups->emplace_back(grid);
  }
  for (Transform* child : t->Children()) {
    if (child->gameObject()->ActiveSelf()) Walk(child, groups);
  }
}

void LayoutRoot(Canvas& canvas) {
  if (auto* scaler = canvas.GetComponent<CanvasScaler>()) scaler->Apply();
  canvas.UpdateRoot();
}

}  // namespace

void LayoutCanvas(Canvas& canvas) {
  LayoutRoot(canvas);
  Walk(canvas.transform(), nullptr);
}

void LayoutWorld(World& world, bool force) {
  EventSystem* es = EventSystem::Of(&world);
  if (!es) return;
  // The list's storage is kept from frame to frame (taken out while in use).
  static std::vector<Canvas*> scratch;
  // If the pass is entered again from within, the inner call finds an empty list and not the one
  // being iterated here.
  std::vector<Canvas*> canvases = std::move(scratch);
  es->SortedCanvases(canvases);
  for (Canvas* c : canvases) LayoutRoot(*c);
  EventSystem::LayoutMemory& memory = es->LayoutState();
  // Read after the roots are updated, so changes counted during that step are covered by this
  // walk.
  const std::uint64_t layout = UIChanges::Layout();
  const std::uint64_t reparents = Transform::TrackedReparents();
  if (force || layout != memory.layout || reparents != memory.reparents) {
    // Read before the walk: a change the walk itself causes is looked at next time.
    memory.layout = layout;
    memory.reparents = reparents;
    memory.groups.clear();
    for (Canvas* c : canvases) Walk(c->transform(), &memory.groups);
  } else {
    for (const Ref<GridLayoutGroup>& ref : memory.groups) {
      // The reference gives null when the grid has been destroyed since the walk.
      GridLayoutGroup* grid = ref.Get();
      if (grid && grid->NeedsLayout()) grid->SetLayout();
    }
  }
  scratch = std::move(canvases);
}

}  // namespace spire::UILayout
