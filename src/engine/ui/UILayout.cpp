#include "engine/ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace spire::UILayout {
namespace {

void Walk(Transform* t) {
  GameObject* go = t->gameObject();
  if (auto* rt = go->GetComponent<RectTransform>()) rt->ApplyLayout();
  if (auto* grid = go->GetComponent<GridLayoutGroup>()) grid->SetLayout();
  for (Transform* child : t->Children()) {
    if (child->gameObject()->ActiveSelf()) Walk(child);
  }
}

}  // namespace

void LayoutCanvas(Canvas& canvas) {
  if (auto* scaler = canvas.GetComponent<CanvasScaler>()) scaler->Apply();
  canvas.UpdateRoot();
  Walk(canvas.transform());
}

void LayoutWorld(World& world) {
  EventSystem* es = EventSystem::Of(&world);
  if (!es) return;
  // The list's storage is kept from frame to frame (taken out while in use).
  static std::vector<Canvas*> scratch;
  std::vector<Canvas*> canvases = std::move(scratch);
  es->SortedCanvases(canvases);
  for (Canvas* c : canvases) LayoutCanvas(*c);
  scratch = std::move(canvases);
}

}  // namespace spire::UILayout
