#pragma once
// Column-major 4×4 matrix (GLM layout) for transforms and projections.

#include "engine/core/Quaternion.h"

namespace spire {

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // Left-handed perspective (+z into the screen) mapping depth to -1..1; fov in degrees.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                                float farPlane);

  float operator()(int row, int col) const { return m[col * 4 + row]; }
  float& operator()(int row, int col) { return m[col * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(Vector4 v) const;
  Vector3 MultiplyPoint(Vector3 p) const;     // with perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine only
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace spire
