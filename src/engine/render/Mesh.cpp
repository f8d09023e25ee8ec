/*
 * Filters triangle geometry and derives what drawing needs from it. MeshBuilder collects vertices
 * and indices, turns each triangle to agree with its normals, and Build hands both lists to
 * Mesh::SetGeometry, which checks the indices, recomputes the bounds and raises the version that
 * marks the geometry as new.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/GlResources.h"

namespace spire {

Mesh::~Mesh() { GlResources::ReleaseMesh(*this); }

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
  const auto count = static_cast<std::uint32_t>(vertices.size());
  // Rounds down to whole triangles: 8 indices give 6, and the last two are ignored without
  // counting as dropped.
  std::size_t whole = indices.size() / 3 * 3;
  std::vector<std::uint32_t> kept;
  kept.reserve(whole);
  int dropped = 0;
  for (std::size_t i = 0; i < whole; i += 3) {
    if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) {
      ++dropped;
      continue;
    }
    kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
  }
  if (dropped)
    Log::Warning("mesh {}: {} triangles refer to missing vertices and were dropped", name, dropped);
  vertices_ = std::move(vertices);
  indices_ = std::move(kept);
  // Resetting first leaves a mesh without vertices no old extent; growth from ExpandBounds is lost
  // here too.
  bounds_ = Bounds();
  if (!vertices_.empty()) {
    Vector3 lo = vertices_[0].position, hi = lo;
    for (const auto& v : vertices_) {
      lo = Vector3::Min(lo, v.position);
      hi = Vector3::Max(hi, v.position);
    }
    bounds_ = BoundsFromMinMax(lo, hi);
  }
  ++version_;
}

std::uint32_t MeshBuilder::Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
  vertices_.push_back({position, normal, uv});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const MeshVertex& va = vertices_[a];
  const MeshVertex& vb = vertices_[b];
  const MeshVertex& vc = vertices_[c];
  Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
  Vector3 normal = va.normal + vb.normal + vc.normal;
  // A negative dot product means the corners wind against the summed vertex normals, and swapping
  // two reverses the face. At zero, as for a triangle without area, the order stays.
  if (Vector3::Dot(face, normal) < 0) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  mesh->SetGeometry(std::move(vertices_), std::move(indices_));
  // A moved-from vector has no guaranteed content, so clearing readies the builder for another
  // mesh.
  vertices_.clear();
  indices_.clear();
  return mesh;
}

}  // namespace spire
