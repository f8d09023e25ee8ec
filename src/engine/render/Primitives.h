#pragma once
// Procedural meshes in the usual game-engine sizes:
//   Box      1 × 1 × 1, centred                     Sphere    radius 0.5
//   Capsule  radius 0.5, height 2 along y, centred  Cylinder  radius 0.5, height 2 along y
//   Plane    10 × 10 in x-z facing +y, 10 × 10 cells Quad     1 × 1 in x-y facing -z
// Shared meshes are built once per process and must not be changed; Create* builds a new one.

#include "engine/render/Mesh.h"

#include <memory>
#include <optional>
#include <string_view>

namespace spire {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

namespace Primitives {

std::optional<PrimitiveType> FromName(std::string_view name);  // "Box" (or "Cube"), "Sphere" ...
const char* Name(PrimitiveType type);
std::shared_ptr<Mesh> Shared(PrimitiveType type);
std::shared_ptr<Mesh> Create(PrimitiveType type);

std::shared_ptr<Mesh> CreateBox(Vector3 size);
std::shared_ptr<Mesh> CreateSphere(float radius, int slices = 24, int stacks = 16);
std::shared_ptr<Mesh> CreateCapsule(float radius, float height, int slices = 24, int capStacks = 8);
std::shared_ptr<Mesh> CreateCylinder(float radius, float height, int slices = 24);
// A grid in x-z facing +y, centred, `cells` squares per side.
std::shared_ptr<Mesh> CreatePlane(float width, float depth, int cells);
std::shared_ptr<Mesh> CreateQuad(float width, float height);

}  // namespace Primitives
}  // namespace spire
