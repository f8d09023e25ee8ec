#pragma once
// Triangle geometry on the CPU: positions, normals, texture coordinates and 32-bit indices.
// Triangles wind so that cross(b - a, c - a) points out of the front face. The renderer
// uploads a mesh when first drawn and again after its version changes.

#include "engine/core/BoundsMath.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace spire {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;

  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
  const Bounds& LocalBounds() const { return bounds_; }
  // Replaces the geometry; indices past the vertex count are dropped (logged).
  void SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
  // Grows the bounds, e.g. for vertices the shader moves (waves).
  void ExpandBounds(Vector3 extra) { bounds_.extents += extra; }
  std::uint32_t Version() const { return version_; }

  // GPU side, managed by the renderer.
  unsigned glVertexArray = 0, glVertexBuffer = 0, glIndexBuffer = 0;
  std::uint32_t gpuVersion = 0;  // the version last uploaded (0: never)

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  std::uint32_t version_ = 0;
};

// Builds meshes vertex by vertex (the procedural primitives use it).
class MeshBuilder {
 public:
  std::uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv);
  // Triangles are turned, when needed, so that their front faces the side their vertex
  // normals point to; generators then need not care about the corner order.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);  // a-b-c, a-c-d
  std::shared_ptr<Mesh> Build(std::string name);

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace spire
