/*
 * Provides small value types for points, directions, colours and rectangles, with the arithmetic
 * written out per component. Binary operators return new values and the compound forms assign such
 * a result back, so both spellings give the same numbers. Nothing here allocates or checks its
 * input: out-of-range factors and zero divisors pass straight through to the float arithmetic.
 */
#pragma once
// Single-precision vectors. y is up, +z is forward, +x is right.

#include <cmath>

namespace spire {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Dividing by zero gives infinities or NaN, as usual for IEEE floats.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  Vector2& operator*=(float s) { return *this = *this * s; }
  // Compares exactly, with no tolerance. Values that come out of arithmetic are better compared by
  // distance.
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing lengths, but the limit must be squared too: (3, 4)
  // gives 25 where Magnitude gives 5.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  Vector2 Normalized() const;
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  Vector3& operator/=(float s) { return *this = *this / s; }
  constexpr bool operator==(const Vector3&) const = default;
  // Index 0 is x, 1 is y, and every other value reads z, without a range check.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  // Returns a reference to the component itself, so v[1] = 5 writes y.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const;  // zero for vectors shorter than 1e-5

  // Positive when the vectors point to the same side, zero when perpendicular, negative when
  // opposed. For unit vectors it is the cosine of the angle between them.
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Perpendicular to both inputs, and zero when they are parallel. The order matters: Cross(Up,
  // Forward) is (1, 0, 0), which is Right, and swapping the arguments gives Left.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Component by component, as scales combine: (2, 1, 1) with (3, 1, 4) gives (6, 1, 4).
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  // Extrapolates when t lies outside 0..1. At t = 1 rounding can leave the result slightly off b,
  // so don't test for arrival with ==.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 LerpClamped(Vector3 a, Vector3 b, float t);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  static float Angle(Vector3 from, Vector3 to);                      // degrees, 0..180
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);  // degrees, -180..180
  static Vector3 Min(Vector3 a, Vector3 b);
  static Vector3 Max(Vector3 a, Vector3 b);
  // Critically damped approach to `target`; `velocity` carries state between calls.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
};

// The member operators need the vector on the left; these two allow 2 * v as well.
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const Vector4&) const = default;
};

// RGBA colour, components 0..1.
struct Color {
  // Alpha starts at 1, so a default Color is opaque black, unlike a default Vector4, which is all
  // zeros.
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // Alpha is scaled along with the colour: White() * 0.5f is half grey and half transparent.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Works as a tint: multiplying by White() changes nothing, and by Clear() gives all zeros.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Sums are not clamped, so channels can leave the 0..1 range: White() + White() has 2 in all
  // four.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color a, Color b, float t) {
    // Blends alpha like the other channels and does not clamp t. Halfway from Clear() to White()
    // is (0.5, 0.5, 0.5, 0.5), so the colour passes through grey as it fades in.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  // Parses "#RRGGBB" or "#RRGGBBAA"; false on anything else.
  static bool FromHex(const char* text, Color& out);
};

// Axis-aligned rectangle: position is the minimum corner.
struct Rect {
  // Stored as corner and size, so changing x or y moves the whole rectangle, and the far edges are
  // derived.
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  // Falls below XMin when width is negative; nothing reorders the edges.
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr bool Contains(Vector2 p) const {
    // The minimum edges belong to the rectangle, the maximum edges do not, so of two rectangles
    // sharing an edge only one claims a point on it. In a 10 by 10 rectangle at the origin, (0, 0)
    // is inside and (10, 5) is outside. A zero or negative size contains nothing.
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace spire
