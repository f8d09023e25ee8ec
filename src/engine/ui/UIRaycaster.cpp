#include "engine/ui/UIRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace spire::UIRaycaster {
namespace {

struct WalkState {
  float alpha = 1;
  bool blocks = true;
};

WalkState Enter(const GameObject& go, WalkState s) {
  for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
    if (!g->IsEnabled()) continue;
    if (g->ignoreParentGroups) s = {};
    s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    s.blocks = s.blocks && g->blocksRaycasts;
  }
  return s;
}

bool ClipsChildren(const GameObject& go) {
  Mask* m = go.GetComponent<Mask>();
  RectMask2D* r = go.GetComponent<RectMask2D>();
  return (m && m->IsEnabled()) || (r && r->IsEnabled());
}

void Walk(Transform* t, Canvas* canvas, Vector2 screen, WalkState state, std::vector<UIRaycastHit>& hits) {
  GameObject* go = t->gameObject();
  state = Enter(*go, state);
  RectTransform* rt = go->GetComponent<RectTransform>();
  if (ClipsChildren(*go) && rt && !rt->ContainsScreenPoint(screen)) return;
  if (state.blocks && state.alpha > 0 && rt) {
    for (Graphic* g : go->GetComponents<Graphic>()) {
      if (!g->IsEnabled() || !g->raycastTarget) continue;
      Vector2 local;
      if (!rt->ScreenPointToLocal(screen, local)) continue;
      Rect r = rt->GetRect();
      if (local.x < r.XMin() || local.x > r.XMax() || local.y < r.YMin() || local.y > r.YMax()) continue;
      if (!g->IsRaycastLocationValid(local)) continue;
      hits.push_back({go, g, canvas});
      break;
    }
  }
  for (Transform* child : t->Children()) {
    if (child->gameObject()->ActiveSelf()) Walk(child, canvas, screen, state, hits);
  }
}

}  // namespace

std::vector<UIRaycastHit> RaycastAll(const std::vector<Canvas*>& canvases, Vector2 screen) {
  std::vector<UIRaycastHit> all;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    if (!c->IsActiveAndEnabled()) continue;
    std::vector<UIRaycastHit> hits;
    // Groups above the canvas object apply too.
    WalkState start;
    if (Transform* p = c->transform()->Parent()) {
      GroupState g = ComputeGroupState(*p->gameObject());
      start = {g.alpha, g.blocksRaycasts};
    }
    Walk(c->transform(), c, screen, start, hits);
    all.insert(all.end(), hits.rbegin(), hits.rend());
  }
  return all;
}

}  // namespace spire::UIRaycaster
