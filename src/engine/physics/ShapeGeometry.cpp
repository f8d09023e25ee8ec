/*
 * Answers closest-point, overlap, ray and sweep questions in double precision for two kinds of
 * shape: a rotated box, and a segment with a radius, which is a sphere when its ends coincide and
 * a capsule otherwise. The closest-point routines measure the bare cores and ignore radii; Overlap
 * and Sweep compare that distance with the sum of the radii. Box work is done in the box's own
 * frame and converted back to world space. Ray has closed forms for boxes and spheres and hands a
 * capsule to Sweep as a single moving point. Directions must be unit vectors, so that parameters
 * along them are distances.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <limits>

namespace spire::geometry {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

DVec3 Rotate(const Quaternion& q, DVec3 v) {
  // q·v·q⁻¹ for a unit quaternion, in double precision.
  DVec3 u{q.x, q.y, q.z};
  double s = q.w;
  // Holds for unit quaternions only. A quarter turn about z has u = (0, 0, 0.707) and s = 0.707;
  // for v = (1, 0, 0) the first two terms vanish and the cross term gives (0, 1, 0).
  return u * (2.0 * Dot(u, v)) + v * (s * s - Dot(u, u)) + Cross(u, v) * (2.0 * s);
}

struct SegmentBoxResult {
  DVec3 onSegment;  // box frame
  DVec3 onBox;      // box frame
};

// Closest points of the segment p0 + s·d (s in 0..1) and the box |x_i| <= h_i, in the box's frame.
// The squared distance is a convex, piecewise quadratic function of s that breaks where the
// segment crosses a face plane; every piece is minimised in closed form. When a whole stretch of
// the segment is closest (parallel to a face, or running through the box), its middle is taken,
// so that a capsule lying against a face reports the middle of the touching part.
SegmentBoxResult SegmentBoxLocal(DVec3 p0, DVec3 d, DVec3 h) {
  // Room for both ends and at most two face planes on each of three axes.
  double breaks[8];
  int n = 0;
  breaks[n++] = 0;
  for (int i = 0; i < 3; ++i) {
    // A segment that does not move along this axis never crosses its planes, and dividing by zero
    // is avoided.
    if (d[i] == 0) continue;
    for (double c : {-h[i], h[i]}) {
      double s = (c - p0[i]) / d[i];
      if (s > 0 && s < 1) breaks[n++] = s;
    }
  }
  breaks[n++] = 1;
  std::sort(breaks, breaks + n);

  double best = kInfinity, lo = 0, hi = 0;
  for (int k = 0; k + 1 < n; ++k) {
    double s0 = breaks[k], s1 = breaks[k + 1];
    if (s1 < s0) continue;
    // Between two breaks no face plane is crossed, so the middle tells for the whole piece which
    // side of each slab the segment is on.
    double mid = 0.5 * (s0 + s1);
    double qa = 0, qb = 0, qc = 0;
    for (int i = 0; i < 3; ++i) {
      double x = p0[i] + mid * d[i];
      double c;
      if (x > h[i])
        c = h[i];
      else if (x < -h[i])
        c = -h[i];
      else
        continue;
      // Adds (e + s · d)² for this axis, expanded into the coefficients of s², s and 1. Axes on
      // which the piece lies within the slab add nothing.
      double e = p0[i] - c;
      qa += d[i] * d[i];
      qb += 2 * d[i] * e;
      qc += e * e;
    }
    double value, pieceLo, pieceHi;
    if (qa > 0) {
      // The parabola's lowest point, held within the piece.
      double s = std::clamp(-qb / (2 * qa), s0, s1);
      value = (qa * s + qb) * s + qc;
      pieceLo = pieceHi = s;
    } else {
      // The distance does not change along this piece: it is inside the box or runs parallel to
      // the nearest feature, so the whole stretch is a candidate.
      value = qc;
      pieceLo = s0;
      pieceHi = s1;
    }
    value = std::max(value, 0.0);
    // Partly relative, so that neighbouring pieces with the same minimum still count as equal
    // after rounding.
    double tolerance = 1e-14 + 1e-10 * value;
    if (value < best - tolerance) {
      best = value;
      lo = pieceLo;
      hi = pieceHi;
    } else if (value <= best + tolerance) {
      // By convexity the closest parameters form one interval, so equal pieces can be joined. From
      // (-2, 0, 0) to (2, 0, 0) through a box of half size 1 the breaks are 0, 0.25, 0.75 and 1;
      // all three pieces reach 0, the range becomes 0.25 to 0.75 and its middle is the box centre.
      best = std::min(best, value);
      lo = std::min(lo, pieceLo);
      hi = std::max(hi, pieceHi);
    }
  }
  double s = 0.5 * (lo + hi);
  DVec3 onSegment = p0 + d * s;
  DVec3 onBox{std::clamp(onSegment.x, -h.x, h.x), std::clamp(onSegment.y, -h.y, h.y),
              std::clamp(onSegment.z, -h.z, h.z)};
  return {onSegment, onBox};
}

// Returns the segment's point as onFirst and the box's as onSecond. The distance can be measured
// in the box's frame, since rotation and translation preserve it; it is 0 when they intersect.
Closest SegmentBox(DVec3 a, DVec3 b, const Core& box) {
  DVec3 p0 = box.ToLocal(a);
  DVec3 d = box.ToLocal(b) - p0;
  DVec3 onSegment, onBox;
  // A single point, as for a sphere, only needs clamping to the box.
  if (Dot(d, d) == 0) {
    onSegment = p0;
    onBox = {std::clamp(p0.x, -box.half.x, box.half.x), std::clamp(p0.y, -box.half.y, box.half.y),
             std::clamp(p0.z, -box.half.z, box.half.z)};
  } else {
    auto r = SegmentBoxLocal(p0, d, box.half);
    onSegment = r.onSegment;
    onBox = r.onBox;
  }
  Closest out;
  out.distance = Length(onSegment - onBox);
  out.onFirst = box.ToWorld(onSegment);
  out.onSecond = box.ToWorld(onBox);
  return out;
}

// Closest points of segments p1q1 and p2q2. For parallel segments the middle of the overlapping
// stretch is taken.
Closest SegmentSegment(DVec3 p1, DVec3 q1, DVec3 p2, DVec3 q2) {
  DVec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  double a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  double s = 0, t = 0;
  if (a == 0 && e == 0) {
    s = t = 0;
  } else if (a == 0) {
    // The first segment is a point, so it is projected onto the second.
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    double c = Dot(d1, r);
    if (e == 0) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      double b = Dot(d1, d2);
      double denom = a * e - b * b;
      // The determinant is a · e · sin² of the angle between the segments. Comparing it with a · e
      // makes the parallel test independent of their lengths.
      if (denom > 1e-12 * a * e) {
        s = std::clamp((b * f - c * e) / denom, 0.0, 1.0);
        t = (b * s + f) / e;
        // When the best t lies beyond an end of the second segment, t is fixed at that end and s
        // is solved again for it; keeping the old s would not give the closest pair.
        if (t < 0) {
          t = 0;
          s = std::clamp(-c / a, 0.0, 1.0);
        } else if (t > 1) {
          t = 1;
          s = std::clamp((b - c) / a, 0.0, 1.0);
        }
      } else {
        // Projects both ends of the second segment onto the first and takes the middle. For (0, 0,
        // 0)–(4, 0, 0) and (2, 1, 0)–(6, 1, 0) they clamp to 0.5 and 1, so s = 0.75 and t = 0.25:
        // points (3, 0, 0) and (3, 1, 0), distance 1.
        double sA = std::clamp(-c / a, 0.0, 1.0), sB = std::clamp((b - c) / a, 0.0, 1.0);
        s = 0.5 * (sA + sB);
        t = std::clamp((b * s + f) / e, 0.0, 1.0);
      }
    }
  }
  Closest out;
  out.onFirst = p1 + d1 * s;
  out.onSecond = p2 + d2 * t;
  out.distance = Length(out.onFirst - out.onSecond);
  return out;
}

// Separating axis test: the boxes are apart if their projections are disjoint on one of A's three
// axes, B's three axes or the nine cross products of the two sets. Comparisons are strict, so
// touching boxes overlap.
bool BoxBoxOverlap(const Core& A, const Core& B) {
  double R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Dot(A.axis[i], B.axis[j]);
      // For nearly parallel edges the cross product almost vanishes and both sides of the test
      // approach 0; the small addition keeps rounding from reporting a false gap.
      AbsR[i][j] = std::abs(R[i][j]) + 1e-12;
    }
  DVec3 tw = B.center - A.center;
  double t[3] = {Dot(tw, A.axis[0]), Dot(tw, A.axis[1]), Dot(tw, A.axis[2])};
  const DVec3& a = A.half;
  const DVec3& b = B.half;
  for (int i = 0; i < 3; ++i) {
    double rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
    if (std::abs(t[i]) > a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    double ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
    if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + b[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      double ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
      double rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
      if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool RayBox(DVec3 origin, DVec3 direction, double maxDistance, const Core& box, CastHit& hit) {
  DVec3 o = box.ToLocal(origin);
  // A direction is only rotated; ToLocal would subtract the centre as well.
  DVec3 d{Dot(direction, box.axis[0]), Dot(direction, box.axis[1]), Dot(direction, box.axis[2])};
  double tEnter = -kInfinity, tExit = kInfinity;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    double h = box.half[i];
    // Parallel to this pair of faces the ray is either between them for good or never, and no
    // division by zero takes place.
    if (d[i] == 0) {
      if (o[i] > h || o[i] < -h) return false;
      continue;
    }
    double t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The last slab entered decides the face that is hit. From (-5, 0, 0) along +x at a box of
    // half size 1 the x slab gives 4 and 6, so the hit is at distance 4 with normal (-1, 0, 0).
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
    }
    tExit = std::min(tExit, t2);
  }
  // No entry ahead of the origin: it starts inside (or on the surface, leaving).
  if (enterAxis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxDistance) return false;
  DVec3 local = o + d * tEnter;
  double side = d[enterAxis] > 0 ? -1.0 : 1.0;
  // Puts the point exactly on the face; clamping the other two axes removes rounding past its
  // edges.
  local[enterAxis] = side * box.half[enterAxis];
  for (int i = 0; i < 3; ++i)
    if (i != enterAxis) local[i] = std::clamp(local[i], -box.half[i], box.half[i]);
  DVec3 n;
  n[enterAxis] = side;
  hit.distance = tEnter;
  hit.point = box.ToWorld(local);
  hit.normal = box.ToWorldDirection(n);
  return true;
}

// Solves t² + 2bt + c = 0 for the nearer root. From (-5, 0, 0) along +x at a unit sphere in the
// origin, b = -5, c = 24 and the discriminant is 1, so t = 4.
bool RaySphere(DVec3 origin, DVec3 direction, double maxDistance, DVec3 center, double radius, CastHit& hit) {
  DVec3 m = origin - center;
  double b = Dot(m, direction);
  double c = Dot(m, m) - radius * radius;
  if (c < 0) return false;   // starts inside
  if (b >= 0) return false;  // outside (or on the surface) and not going in
  double disc = b * b - c;
  if (disc < 0) return false;
  // A start on the surface can round to slightly below 0.
  double t = std::max(0.0, -b - std::sqrt(disc));
  if (t > maxDistance) return false;
  hit.distance = t;
  DVec3 onCenterLine = origin + direction * t - center;
  double len = Length(onCenterLine);
  // With radius 0 the contact can coincide with the centre, which leaves no direction to
  // normalize.
  hit.normal = len > 0 ? onCenterLine * (1.0 / len) : -direction;
  hit.point = center + hit.normal * radius;
  return true;
}

}  // namespace

Core Core::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
  Core c;
  c.kind = Kind::Box;
  c.center = DVec3(center);
  // Rotate needs a unit quaternion; otherwise the axes would be scaled.
  Quaternion q = rotation.Normalized();
  c.axis[0] = Rotate(q, {1, 0, 0});
  c.axis[1] = Rotate(q, {0, 1, 0});
  c.axis[2] = Rotate(q, {0, 0, 1});
  // Negative extents would reverse the limits passed to clamp.
  c.half = {std::abs(static_cast<double>(halfExtents.x)), std::abs(static_cast<double>(halfExtents.y)),
            std::abs(static_cast<double>(halfExtents.z))};
  c.radius = 0;
  c.a = c.b = c.center;
  return c;
}

// Equal ends make a sphere. A negative radius becomes 0.
Core Core::Segment(Vector3 a, Vector3 b, double radius) {
  Core c;
  c.kind = Kind::Segment;
  c.a = DVec3(a);
  c.b = DVec3(b);
  c.center = (c.a + c.b) * 0.5;
  c.radius = std::max(0.0, radius);
  return c;
}

Closest ClosestPoints(const Core& first, const Core& second) {
  if (first.kind == Core::Kind::Segment && second.kind == Core::Kind::Segment)
    return SegmentSegment(first.a, first.b, second.a, second.b);
  if (first.kind == Core::Kind::Segment) return SegmentBox(first.a, first.b, second);
  if (second.kind == Core::Kind::Segment) {
    // The helper expects the segment first, so the points are swapped back to match the caller's
    // order.
    Closest c = SegmentBox(second.a, second.b, first);
    std::swap(c.onFirst, c.onSecond);
    return c;
  }
  return {};  // box–box: overlap tests only
}

bool Overlap(const Core& first, const Core& second) {
  if (first.kind == Core::Kind::Box && second.kind == Core::Kind::Box) return BoxBoxOverlap(first, second);
  // Touching counts as overlap, as it does for two boxes.
  return ClosestPoints(first, second).distance <= first.radius + second.radius + 1e-12;
}

void Aabb(const Core& shape, DVec3& min, DVec3& max) {
  if (shape.kind == Core::Kind::Box) {
    DVec3 e;
    // Each box axis adds the absolute value of its share. Half sizes of 1 turned 45° about z give
    // 0.707 + 0.707 = 1.414 in x and y.
    for (int i = 0; i < 3; ++i)
      e[i] = std::abs(shape.axis[0][i]) * shape.half.x + std::abs(shape.axis[1][i]) * shape.half.y +
             std::abs(shape.axis[2][i]) * shape.half.z;
    min = shape.center - e;
    max = shape.center + e;
    return;
  }
  DVec3 r{shape.radius, shape.radius, shape.radius};
  min =
      DVec3{std::min(shape.a.x, shape.b.x), std::min(shape.a.y, shape.b.y), std::min(shape.a.z, shape.b.z)} -
      r;
  max =
      DVec3{std::max(shape.a.x, shape.b.x), std::max(shape.a.y, shape.b.y), std::max(shape.a.z, shape.b.z)} +
      r;
}

// A point inside the shape is returned as it is, apart from rounding.
DVec3 ClosestPointOnShape(const Core& shape, DVec3 p) {
  if (shape.kind == Core::Kind::Box) {
    DVec3 l = shape.ToLocal(p);
    DVec3 c{std::clamp(l.x, -shape.half.x, shape.half.x), std::clamp(l.y, -shape.half.y, shape.half.y),
            std::clamp(l.z, -shape.half.z, shape.half.z)};
    return shape.ToWorld(c);
  }
  Closest c = SegmentSegment(p, p, shape.a, shape.b);
  if (c.distance <= shape.radius) return p;
  // The distance is above the radius here, so it is not 0. For a unit sphere in the origin, (3, 0,
  // 0) is scaled by 1/3 to (1, 0, 0).
  return c.onSecond + (p - c.onSecond) * (shape.radius / c.distance);
}

bool Ray(DVec3 origin, DVec3 direction, double maxDistance, const Core& target, CastHit& hit) {
  if (target.kind == Core::Kind::Box) return RayBox(origin, direction, maxDistance, target, hit);
  if (Dot(target.b - target.a, target.b - target.a) == 0)
    return RaySphere(origin, direction, maxDistance, target.a, target.radius, hit);
  Core point;
  point.a = point.b = point.center = origin;
  // A start inside becomes false, as in the box and sphere tests.
  return Sweep(point, direction, maxDistance, target, hit) == SweepResult::Hit;
}

SweepResult Sweep(const Core& moving, DVec3 direction, double maxDistance, const Core& target, CastHit& hit) {
  // f(t) = distance of the cores after moving t, minus the radii. It is convex in t (the distance
  // of two convex sets under a translation), so Newton steps from t = 0 never pass the first
  // contact and stop exactly on it; a slope that stops falling means the shapes never meet.
  const double reach = moving.radius + target.radius;
  Core m = moving;
  double t = 0;
  Closest c = ClosestPoints(m, target);
  // Overlap within the tolerance is treated as touching, so a shape resting on another can still
  // slide or leave without being reported as inside.
  if (c.distance < reach - kTouchTolerance) return SweepResult::StartsInside;
  double f = c.distance - reach;
  for (int iteration = 0; iteration < 64; ++iteration) {
    // When the cores themselves meet there is no direction between them to use as a normal.
    if (c.distance <= 1e-12) return t == 0 ? SweepResult::StartsInside : SweepResult::Miss;
    DVec3 n = (c.onFirst - c.onSecond) * (1.0 / c.distance);
    // The rate at which the gap changes per unit travelled; negative means approaching.
    double slope = Dot(n, direction);
    if (f <= 1e-9) {
      if (t == 0 && slope >= 0) return SweepResult::Miss;  // touching, but moving away or along
      hit.distance = t;
      hit.normal = n;
      hit.point = c.onSecond + n * target.radius;
      return SweepResult::Hit;
    }
    if (slope >= -1e-12) return SweepResult::Miss;
    // A sphere of radius 0.5 at (-5, 0, 0) moving along +x towards a unit sphere in the origin has
    // a gap of 5 − 1.5 = 3.5 and slope -1. One step reaches t = 3.5, and the contact is at (-1, 0,
    // 0).
    t += f / -slope;
    if (t > maxDistance) return SweepResult::Miss;
    // Computed from the starting shape each time so that rounding does not add up. Only the ends
    // move, so `moving` must be a segment core.
    m.a = moving.a + direction * t;
    m.b = moving.b + direction * t;
    c = ClosestPoints(m, target);
    f = c.distance - reach;
  }
  // After the last step a remaining gap of up to 1e-6 is still accepted as contact; a larger one
  // is a miss.
  if (f > 1e-6 || c.distance <= 1e-12) return SweepResult::Miss;
  DVec3 n = (c.onFirst - c.onSecond) * (1.0 / c.distance);
  hit.distance = t;
  hit.normal = n;
  hit.point = c.onSecond + n * target.radius;
  return SweepResult::Hit;
}

}  // namespace spire::geometry
