#pragma once
// Exact geometry of the collider primitives, in double precision: closest points, overlaps, rays
// and sweeps. Bullet finds the candidates; these functions decide hits, so that Bullet's collision
// margins (rounded box edges, early sweep stops) never shift a reported result.
//
// Every primitive is a "core" plus a rounding radius: a box (radius 0), or a segment (a sphere is
// a segment whose ends coincide; a capsule is a segment with its radius).

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

#include <cmath>

namespace spire::geometry {

struct DVec3 {
  double x = 0, y = 0, z = 0;

  constexpr DVec3() = default;
  constexpr DVec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  explicit constexpr DVec3(Vector3 v) : x(v.x), y(v.y), z(v.z) {}

  constexpr DVec3 operator+(DVec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr DVec3 operator-(DVec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr DVec3 operator-() const { return {-x, -y, -z}; }
  constexpr DVec3 operator*(double s) const { return {x * s, y * s, z * s}; }
  DVec3& operator+=(DVec3 o) { return *this = *this + o; }
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  Vector3 ToFloat() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
};

constexpr double Dot(DVec3 a, DVec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr DVec3 Cross(DVec3 a, DVec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(DVec3 v) { return std::sqrt(Dot(v, v)); }

struct Core {
  enum class Kind { Box, Segment };
  Kind kind = Kind::Segment;
  DVec3 center;                                       // box centre
  DVec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box axes, unit, world
  DVec3 half;                                         // box half extents
  DVec3 a, b;                                         // segment ends (equal for a sphere)
  double radius = 0;                                  // rounding radius; 0 for boxes

  static Core Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
  static Core Segment(Vector3 a, Vector3 b, double radius);
  static Core Sphere(Vector3 center, double radius) { return Segment(center, center, radius); }

  DVec3 ToLocal(DVec3 p) const {  // box frame
    DVec3 d = p - center;
    return {Dot(d, axis[0]), Dot(d, axis[1]), Dot(d, axis[2])};
  }
  DVec3 ToWorldDirection(DVec3 v) const { return axis[0] * v.x + axis[1] * v.y + axis[2] * v.z; }
  DVec3 ToWorld(DVec3 local) const { return center + ToWorldDirection(local); }
};

// Closest points of two cores (radii not applied). Box–box pairs are not supported (only
// overlap tests, below).
struct Closest {
  double distance = 0;
  DVec3 onFirst;
  DVec3 onSecond;
};
Closest ClosestPoints(const Core& first, const Core& second);

// The two shapes (cores with their radii) touch or overlap.
bool Overlap(const Core& first, const Core& second);

// World axis-aligned box around the shape.
void Aabb(const Core& shape, DVec3& min, DVec3& max);

// Closest point of the shape to p; p itself when p is inside.
DVec3 ClosestPointOnShape(const Core& shape, DVec3 p);

struct CastHit {
  double distance = 0;  // along the unit direction
  DVec3 point;          // on the target's surface
  DVec3 normal;         // unit, out of the target
};

// A ray from `origin` along the unit `direction` up to `maxDistance`. A ray that starts inside the
// shape does not hit it; one that starts on its surface and goes in hits at distance 0.
bool Ray(DVec3 origin, DVec3 direction, double maxDistance, const Core& target, CastHit& hit);

enum class SweepResult { Miss, Hit, StartsInside };
// Moves the segment shape `moving` (a sphere or capsule) along the unit `direction` up to
// `maxDistance`. Shapes that already overlap at the start (deeper than kTouchTolerance) give
// StartsInside; shapes that only touch give a hit at distance 0 when the motion goes into the
// target and a miss otherwise.
SweepResult Sweep(const Core& moving, DVec3 direction, double maxDistance, const Core& target, CastHit& hit);

inline constexpr double kTouchTolerance = 1e-5;  // world units

}  // namespace spire::geometry
