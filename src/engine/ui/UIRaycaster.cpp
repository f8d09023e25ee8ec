/*
 * Walks canvases from the last drawn to the first, testing the screen point against each active
 * element and handing group alpha and blocking down by value. An enabled mask that does not
 * contain the point cuts off its whole subtree. An object yields at most one hit, however many
 * graphics it carries.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIChanges.h"

#include <algorithm>

namespace spire::UIRaycaster {
namespace {

struct WalkState {
  float alpha = 1;
  bool blocks = true;
};

WalkState Enter(const GameObject& go, WalkState s) {
  go.ForEachComponent<CanvasGroup>([&s](CanvasGroup& g) {
    if (!g.IsEnabled()) return;
    // Resets blocking as well as alpha, so only this group and those below it decide from here on.
    if (g.ignoreParentGroups) s = {};
    s.alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
    s.blocks = s.blocks && g.blocksRaycasts;
  });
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
  // A failed test skips only this object's graphics; the children are still walked, because a
  // group further down may ignore its parents and catch the pointer again.
  if (state.blocks && state.alpha > 0 && rt) {
    bool hit = false;
    go->ForEachComponent<Graphic>([&](Graphic& g) {
      if (hit || !g.IsEnabled() || !g.RaycastTarget()) return;
      // Done before the position tests: an element the pointer misses now may move under it later,
      // and that move has to be counted.
      if (!t->AreMovesTracked()) UIChanges::TrackMoves(t);  // a target set without its setter
      Vector2 local;
      if (!rt->ScreenPointToLocal(screen, local)) return;
      Rect r = rt->GetRect();
      // The edges belong to the rectangle, so a point exactly on XMax still hits.
      if (local.x < r.XMin() || local.x > r.XMax() || local.y < r.YMin() || local.y > r.YMax()) return;
      if (!g.IsRaycastLocationValid(local)) return;
      hits.push_back({go, &g, canvas});
      hit = true;
    });
  }
  for (Transform* child : t->Children()) {
    if (child->gameObject()->ActiveSelf()) Walk(child, canvas, screen, state, hits);
  }
}

}  // namespace

std::vector<UIRaycastHit> RaycastAll(const std::vector<Canvas*>& canvases, Vector2 screen) {
  std::vector<UIRaycastHit> all;
  RaycastAll(canvases, screen, all);
  return all;
}

void RaycastAll(const std::vector<Canvas*>& canvases, Vector2 screen, std::vector<UIRaycastHit>& out) {
  out.clear();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    if (!c->IsActiveAndEnabled()) continue;
    // Groups above the canvas object apply too.
    WalkState start;
    if (Transform* p = c->transform()->Parent()) {
      GroupState g = ComputeGroupState(*p->gameObject());
      start = {g.alpha, g.blocksRaycasts};
    }
    // The walk finds them in drawing order; the canvas's part of the list is topmost first.
    const auto first = static_cast<std::ptrdiff_t>(out.size());
    Walk(c->transform(), c, screen, start, out);
    // With C on the top canvas and A, then B, drawn on the one below, the list goes from C to C,
    // A, B and then to C, B, A. The start is kept as an index because the walk may reallocate the
    // list.
    std::reverse(out.begin() + first, out.end());
  }
}

}  // namespace spire::UIRaycaster
