/*
 * Turns a canvas into batches of triangles by walking its tree depth first, parents before
 * children, so that what is appended later lies on top. The walk hands group alpha and clip
 * rectangle down by value, so one branch cannot affect its siblings. Each graphic fills a shared
 * mesh in its local space; the vertices are then moved to canvas space, tinted, faded, clipped and
 * appended to a batch. Positions must be settled beforehand: Build runs the layout first, while
 * BuildCanvas leaves that to its caller.
 */
#include "engine/ui/UIDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <optional>

namespace spire::UIDrawList {
namespace {

// A null material that outlives every call, so Add can hold a reference to it when a graphic has
// no material with a shader.
const std::shared_ptr<Material> kNoMaterial;

struct ClipRect {
  float xMin, yMin, xMax, yMax;
};

UIVertex Mix(const UIVertex& a, const UIVertex& b, float t) {
  return {Vector2::Lerp(a.position, b.position, t), Vector2::Lerp(a.uv, b.uv, t),
          Color::Lerp(a.color, b.color, t)};
}

// Clips one triangle to an axis-aligned rectangle and appends the result as triangles.
void ClipTriangle(const UIVertex* tri, const ClipRect& clip, std::vector<UIVertex>& out) {
  auto inside = [&](const UIVertex& v) {
    return v.position.x >= clip.xMin && v.position.x <= clip.xMax && v.position.y >= clip.yMin &&
           v.position.y <= clip.yMax;
  };
  // The common case: a triangle wholly inside, edges included, is copied without building a
  // polygon.
  if (inside(tri[0]) && inside(tri[1]) && inside(tri[2])) {
    out.insert(out.end(), tri, tri + 3);
    return;
  }
  // The triangle is cut by the four edges in turn, each working on what the previous one left. It
  // can gain corners on the way or vanish, which ends the loop early.
  std::vector<UIVertex> poly(tri, tri + 3);
  for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
    auto dist = [&](const UIVertex& v) {
      switch (edge) {
        case 0:
          return v.position.x - clip.xMin;
        case 1:
          return clip.xMax - v.position.x;
        case 2:
          return v.position.y - clip.yMin;
        default:
          return clip.yMax - v.position.y;
      }
    };
    std::vector<UIVertex> next;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const UIVertex& a = poly[i];
      const UIVertex& b = poly[(i + 1) % poly.size()];
      float da = dist(a), db = dist(b);
      if (da >= 0) next.push_back(a);
      // The edge is crossed where the signed distance is zero: with da = 3 and db = -1, t is 3 /
      // 4, three quarters of the way from a to b. The signs differ here, so the divisor cannot be
      // zero.
      if ((da >= 0) != (db >= 0)) next.push_back(Mix(a, b, da / (da - db)));
    }
    poly = std::move(next);
  }
  // The clipped shape is still convex, so a fan from its first corner covers it; five corners give
  // three triangles, fewer than three give none.
  for (std::size_t i = 2; i < poly.size(); ++i) out.insert(out.end(), {poly[0], poly[i - 1], poly[i]});
}

class Builder {
 public:
  explicit Builder(Canvas& canvas) : canvas_(canvas) {
    list_.canvas = &canvas;
    canvasFromWorld_ = canvas.transform()->WorldToLocalMatrix();
    list_.canvasToClip = canvas.WorldToClip() * canvas.transform()->LocalToWorldMatrix();
    context_.pixelsPerUnit = canvas.ScaleFactor();
  }

  UICanvasDrawList Run() {
    float alpha = 1;
    // Only the groups above the canvas are gathered here. Those on the canvas object itself are
    // applied by Walk and would otherwise count twice.
    if (Transform* p = canvas_.transform()->Parent()) alpha = ComputeGroupState(*p->gameObject()).alpha;
    Walk(canvas_.transform(), alpha, std::nullopt);
    return std::move(list_);
  }

 private:
  void Walk(Transform* t, float alpha, std::optional<ClipRect> clip) {
    GameObject* go = t->gameObject();
    go->ForEachComponent<CanvasGroup>([&alpha](const CanvasGroup& g) {
      if (!g.IsEnabled()) return;
      // Drops the alpha gathered so far before this group's own is applied: 0.5 from above and 0.8
      // here give 0.8, not 0.4.
      if (g.ignoreParentGroups) alpha = 1;
      alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
    });
    if (alpha <= 0) return;
    Mask* mask = go->GetComponent<Mask>();
    if (mask && !mask->IsEnabled()) mask = nullptr;
    RectMask2D* rectMask = go->GetComponent<RectMask2D>();
    if (rectMask && !rectMask->IsEnabled()) rectMask = nullptr;
    RectTransform* rt = go->GetComponent<RectTransform>();
    Matrix4x4 m = canvasFromWorld_ * t->LocalToWorldMatrix();
    // The mask's own graphics get the clip that came from above; its own rectangle is applied only
    // to the children.
    if (!mask || mask->showMaskGraphic) {
      go->ForEachComponent<Graphic>([&](const Graphic& g) {
        if (g.IsEnabled()) Add(g, m, alpha, clip);
      });
    }
    if ((mask || rectMask) && rt) {
      Rect r = rt->GetRect();
      // Starts inside out so that the first corner sets all four bounds. All corners are needed
      // because the element may be rotated: the clip is then the bounding box, so a 2 by 2 square
      // turned by 45 degrees clips to about 2.83 by 2.83.
      ClipRect c{1e30f, 1e30f, -1e30f, -1e30f};
      for (Vector2 corner : {Vector2(r.XMin(), r.YMin()), Vector2(r.XMax(), r.YMax()),
                             Vector2(r.XMin(), r.YMax()), Vector2(r.XMax(), r.YMin())}) {
        Vector3 p = m.MultiplyPoint3x4({corner.x, corner.y, 0});
        c = {std::min(c.xMin, p.x), std::min(c.yMin, p.y), std::max(c.xMax, p.x), std::max(c.yMax, p.y)};
      }
      // Nested masks intersect: 0 to 100 within 50 to 150 leaves 50 to 100.
      if (clip)
        c = {std::max(c.xMin, clip->xMin), std::max(c.yMin, clip->yMin), std::min(c.xMax, clip->xMax),
             std::min(c.yMax, clip->yMax)};
      if (c.xMax <= c.xMin || c.yMax <= c.yMin) return;  // nothing below can show
      clip = c;
    }
    for (Transform* child : t->Children())
      if (child->gameObject()->ActiveSelf()) Walk(child, alpha, clip);
  }

  void Add(const Graphic& g, const Matrix4x4& m, float alpha, const std::optional<ClipRect>& clip) {
    const Color tint = g.Tint() * g.MaterialColor();
    if (g.color.a * tint.a * alpha <= 0) return;  // invisible (it may still catch the pointer)
    mesh_.Clear();
    g.PopulateMesh(mesh_, context_);
    for (UIMeshPart& part : mesh_.Parts()) {
      if (part.vertices.empty()) continue;
      UIDrawBatch* batch = list_.batches.empty() ? nullptr : &list_.batches.back();
      const bool gray = g.UsesGrayscale();
      const std::shared_ptr<Material>& material =
          g.material && g.material->GetShader() ? g.material : kNoMaterial;
      // Only the last batch is a candidate, since joining an earlier one would change the drawing
      // order. Textures A, B, A therefore make three batches.
      if (!batch || batch->texture != part.texture || batch->grayscale != gray ||
          batch->material != material) {
        list_.batches.push_back({part.texture, gray, {}, material});
        batch = &list_.batches.back();
      }
      for (UIVertex& v : part.vertices) {
        Vector3 p = m.MultiplyPoint3x4({v.position.x, v.position.y, 0});
        v.position = {p.x, p.y};
        v.color = v.color * tint;
        v.color.a *= alpha;
      }
      // Clipping comes after the move to canvas space, where the clip rectangle is given. It may
      // remove every triangle, so a batch can end up with no vertices.
      for (std::size_t i = 0; i + 2 < part.vertices.size(); i += 3) {
        if (clip)
          ClipTriangle(&part.vertices[i], *clip, batch->vertices);
        else
          batch->vertices.insert(batch->vertices.end(), part.vertices.begin() + i,
                                 part.vertices.begin() + i + 3);
      }
    }
  }

  Canvas& canvas_;
  UICanvasDrawList list_;
  Matrix4x4 canvasFromWorld_;
  MeshContext context_;
  UIMesh mesh_;
};

}  // namespace

UICanvasDrawList BuildCanvas(Canvas& canvas) { return Builder(canvas).Run(); }

std::vector<UICanvasDrawList> Build(World& world) {
  std::vector<UICanvasDrawList> out;
  EventSystem* es = EventSystem::Of(&world);
  if (!es) return out;
  UILayout::LayoutWorld(world);  // what changed since the frame's pass
  for (Canvas* c : es->SortedCanvases()) out.push_back(BuildCanvas(*c));
  return out;
}

}  // namespace spire::UIDrawList
