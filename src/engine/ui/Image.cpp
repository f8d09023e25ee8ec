/*
 * Turns a sprite, or a plain colour without one, into mesh geometry for the component's rectangle.
 * PopulateMesh picks the builder by image type: one quad, a nine-part grid that keeps the borders'
 * proportions, or a partly filled shape. Radial fills clip the rectangle to an angular sector, cut
 * by two half-planes, and take texture coordinates from the whole rectangle, so a changing fill
 * uncovers the picture without stretching it.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace spire {
namespace {

// Maps a point of `rect` linearly to texture coordinates. A side of zero length maps to uvMin
// instead of dividing by zero.
struct UvMap {
  Rect rect;
  Vector2 uvMin, uvMax;
  Vector2 operator()(Vector2 p) const {
    float tx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
    float ty = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
    return {uvMin.x + (uvMax.x - uvMin.x) * tx, uvMin.y + (uvMax.y - uvMin.y) * ty};
  }
};

// Positive when b lies counter-clockwise of a; Sector relies on this sign to choose the side it
// keeps.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Keeps the part of a convex polygon where side(p) >= 0 (side is affine in p).
template <class Side>
std::vector<Vector2> ClipHalfPlane(const std::vector<Vector2>& poly, Side side) {
  std::vector<Vector2> out;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
    float sa = side(a), sb = side(b);
    if (sa >= 0) out.push_back(a);
    // The edge crosses the line, so the crossing point joins the outline. One side value is
    // negative and the other is not, so sa - sb cannot be zero: 3 and -1 give t = 0.75.
    if ((sa >= 0) != (sb >= 0)) {
      float t = sa / (sa - sb);
      out.push_back(a + (b - a) * t);
    }
  }
  return out;
}

Vector2 Direction(float degrees) {
  float r = degrees * Mathf::kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}

// The part of `rect` inside the angular sector [from, to] (degrees, counter-clockwise, at most
// 180 wide) around `center`.
std::vector<Vector2> Sector(Rect rect, Vector2 center, float from, float to) {
  // The corners run counter-clockwise, and clipping keeps that order.
  std::vector<Vector2> poly{{rect.XMin(), rect.YMin()},
                            {rect.XMax(), rect.YMin()},
                            {rect.XMax(), rect.YMax()},
                            {rect.XMin(), rect.YMax()}};
  Vector2 d0 = Direction(from), d1 = Direction(to);
  // First keeps what lies counter-clockwise of `from`, then what lies clockwise of `to`. Two
  // half-planes can only meet in a wedge of up to 180 degrees, hence the limit on the width.
  poly = ClipHalfPlane(poly, [&](Vector2 p) { return Cross(d0, p - center); });
  if (poly.size() < 3) return {};
  return ClipHalfPlane(poly, [&](Vector2 p) { return -Cross(d1, p - center); });
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  // With both anchors at one point the size delta is the size itself, with no share of the parent
  // added.
  rt->SetAnchorMax(rt->AnchorMin());
  rt->SetSizeDelta(
      {sprite->rect.width / pixelsPerUnitMultiplier, sprite->rect.height / pixelsPerUnitMultiplier});
}

void Image::PopulateMesh(UIMesh& mesh, const MeshContext&) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->GetRect();
  // An empty rectangle adds nothing to the mesh; the aspect and shrink divisions below also rely
  // on positive sides.
  if (r.width <= 0 || r.height <= 0) return;
  mesh.SetTexture(sprite ? sprite->texture : nullptr);
  switch (type) {
    case ImageType::Simple:
      AddSimple(mesh, r);
      break;
    case ImageType::Sliced:
    case ImageType::Tiled:
      AddSliced(mesh, r);
      break;
    case ImageType::Filled:
      AddFilled(mesh, r);
      break;
  }
}

void Image::AddSimple(UIMesh& mesh, Rect r) const {
  if (preserveAspect && sprite && sprite->rect.height > 0 && r.height > 0) {
    // Fitted inside the rectangle, placed by the pivot as the rectangle itself is.
    const Vector2 pivot = rectTransform()->Pivot();
    const float spriteAspect = sprite->rect.width / sprite->rect.height;
    // The rectangle is wider than the sprite, so the width gives way: a square sprite in 200 × 100
    // becomes 100 wide, and a centred pivot moves it 50 to the right.
    if (r.width / r.height > spriteAspect) {
      float w = r.height * spriteAspect;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    } else {
      float h = r.width / spriteAspect;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    }
  }
  Vector2 uvMin = sprite ? sprite->UvMin() : Vector2(0, 1);
  Vector2 uvMax = sprite ? sprite->UvMax() : Vector2(1, 0);
  mesh.AddQuad({r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, uvMin, uvMax, color);
}

void Image::AddSliced(UIMesh& mesh, Rect r) const {
  if (!sprite ||
      (sprite->border.x <= 0 && sprite->border.y <= 0 && sprite->border.z <= 0 && sprite->border.w <= 0)) {
    AddSimple(mesh, r);
    return;
  }
  // Borders are in sprite pixels; a multiplier of 2 draws a border of 20 pixels 10 units wide.
  const float k = pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
  float left = sprite->border.x * k, bottom = sprite->border.y * k;
  float right = sprite->border.z * k, top = sprite->border.w * k;
  // A rectangle smaller than its borders shrinks them evenly.
  if (left + right > r.width && left + right > 0) {
    // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, leaving the middle
    // column without width.
    float s = r.width / (left + right);
    left *= s;
    right *= s;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float s = r.height / (bottom + top);
    bottom *= s;
    top *= s;
  }
  const float tw = static_cast<float>(sprite->texture->Width());
  const float th = static_cast<float>(sprite->texture->Height());
  Vector2 uv0 = sprite->UvMin(), uv3 = sprite->UvMax();
  float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
  float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
  // Texture coordinates use the unscaled borders, so a shrunk border still shows its whole strip
  // of the picture.
  float us[4] = {uv0.x, uv0.x + sprite->border.x / tw, uv3.x - sprite->border.z / tw, uv3.x};
  // v runs down the picture: the bottom border lies just above the bottom edge.
  float vs[4] = {uv0.y, uv0.y - sprite->border.y / th, uv3.y + sprite->border.w / th, uv3.y};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Without fillCenter only the frame of eight outer cells is drawn.
      if (x == 1 && y == 1 && !fillCenter) continue;
      mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color);
    }
  }
}

void Image::AddFilled(UIMesh& mesh, Rect r) const {
  const float f = fillAmount_;
  if (f <= 0) return;
  UvMap uv{r, sprite ? sprite->UvMin() : Vector2(0, 1), sprite ? sprite->UvMax() : Vector2(1, 0)};
  auto emit = [&](const std::vector<Vector2>& poly) {
    if (poly.size() < 3) return;
    std::vector<UIVertex> verts;
    verts.reserve(poly.size());
    for (Vector2 p : poly) verts.push_back({p, uv(p), color});
    mesh.AddPolygon(verts);
  };
  auto quad = [&](Rect q) {
    emit({{q.XMin(), q.YMin()}, {q.XMax(), q.YMin()}, {q.XMax(), q.YMax()}, {q.XMin(), q.YMax()}});
  };
  const int origin = fillOrigin;
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      float w = r.width * f;
      // Origin 1 fills from the right edge, other values from the left: at 0.25 a width of 200
      // shows its last or first 50 units.
      quad(origin == 1 ? Rect(r.XMax() - w, r.y, w, r.height) : Rect(r.x, r.y, w, r.height));
      return;
    }
    case FillMethod::Vertical: {
      float h = r.height * f;
      quad(origin == 1 ? Rect(r.x, r.YMax() - h, r.width, h) : Rect(r.x, r.y, r.width, h));
      return;
    }
    default:
      break;
  }
  // A full radial fill is the plain rectangle, so no sector needs cutting.
  if (f >= 1) {
    quad(r);
    return;
  }
  Vector2 center = r.Center();
  float lo = 0, total = 360;
  if (fillMethod == FillMethod::Radial90) {
    // Angles count counter-clockwise from the right. The origins are the corners bottom-left,
    // top-left, top-right and bottom-right, and each start angle opens its 90 degrees into the
    // rectangle: top-left covers -90 to 0.
    static const float kLo[4] = {0, -90, 180, 90};
    static const Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const int o = Mathf::Clamp(origin, 0, 3);
    lo = kLo[o];
    total = 90;
    center = {r.x + r.width * kCorner[o].x, r.y + r.height * kCorner[o].y};
  } else if (fillMethod == FillMethod::Radial180) {
    // Here the centre is the middle of the bottom, left, top or right edge, and the half circle
    // opens inwards: the left edge covers -90 to 90.
    static const float kLo[4] = {0, -90, 180, 90};
    static const Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const int o = Mathf::Clamp(origin, 0, 3);
    lo = kLo[o];
    total = 180;
    center = {r.x + r.width * kEdge[o].x, r.y + r.height * kEdge[o].y};
  } else {
    // The full circle starts at the bottom, right, top or left.
    static const float kStart[4] = {-90, 0, 90, 180};
    const float start = kStart[Mathf::Clamp(origin, 0, 3)];
    // Going back a whole turn puts the end of the range, lo + 360, on the start angle, from where
    // a clockwise fill is measured.
    lo = fillClockwise ? start - 360 : start;
  }
  // The filled range, counter-clockwise from `from` to `to`.
  const float sweep = total * f;
  // A clockwise fill keeps the end of the range and moves its beginning. From the top at 0.25: lo
  // = 90 - 360 = -270, the sweep is 90, so the range is 0 to 90, the upper right quarter.
  const float from = fillClockwise ? lo + total - sweep : lo;
  const float to = from + sweep;
  // Sector takes at most 180 degrees, so wider ranges are cut up: 0 to 270 becomes 0 to 180 and
  // 180 to 270. The small margin avoids a sliver left by rounding.
  for (float a = from; a < to - 1e-4f; a += 180) emit(Sector(r, center, a, std::min(a + 180, to)));
}

void Image::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  v.Field("sprite", sprite);
  v.Field("imageType", type);  // "type" names the component in templates
  v.Field("preserveAspect", preserveAspect);
  v.Field("fillCenter", fillCenter);
  v.Field("fillMethod", fillMethod);
  v.Field("fillOrigin", fillOrigin);
  v.Field("fillClockwise", fillClockwise);
  v.Field("fillAmount", fillAmount_);
  v.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

}  // namespace spire
