/*
 * Generates the procedural meshes and maps primitive types to names and shared instances. Round
 * shapes are built from rings of vertices that Stitch joins with quads, and flat ends come from
 * Disc; box, plane and quad place their corners directly. Each generator passes its vertices and
 * triangles through a MeshBuilder, which corrects the winding from the normals, so corner order
 * here need not be consistent. Shared caches what Create returns.
 */
#include "engine/render/Primitives.h"

#include "engine/core/Mathf.h"

#include <array>
#include <cmath>

namespace spire::Primitives {
namespace {

// Indexed by the enum value, so the order must match PrimitiveType.
constexpr std::array<const char*, 6> kNames = {"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};

// A ring of vertices around the y axis at height y; `normalY` tilts the normals (caps).
void Ring(MeshBuilder& b, int slices, float radius, float y, float normalY, float v,
          std::vector<std::uint32_t>& out) {
  // Emits slices + 1 vertices: the last repeats the first position with u = 1 instead of 0, so the
  // texture does not run backwards across the closing slice.
  out.clear();
  for (int i = 0; i <= slices; ++i) {
    float a = 2.0f * Mathf::kPi * static_cast<float>(i) / static_cast<float>(slices);
    float s = std::sin(a), c = std::cos(a);
    // The horizontal part is sqrt(1 - normalY²), giving unit length: normalY 0.6 leaves 0.8
    // sideways. The max guards the root against rounding.
    Vector3 n = Vector3(s * std::sqrt(std::max(0.0f, 1.0f - normalY * normalY)), normalY,
                        c * std::sqrt(std::max(0.0f, 1.0f - normalY * normalY)));
    out.push_back(b.Vertex({s * radius, y, c * radius}, n, {static_cast<float>(i) / slices, v}));
  }
}

void Stitch(MeshBuilder& b, const std::vector<std::uint32_t>& lower,
            const std::vector<std::uint32_t>& upper) {
  // Both rings must have the same number of vertices. Where a ring has shrunk to a pole, one
  // triangle of each quad has practically no area.
  for (std::size_t i = 0; i + 1 < lower.size(); ++i) b.Quad(lower[i], lower[i + 1], upper[i + 1], upper[i]);
}

void Disc(MeshBuilder& b, int slices, float radius, float y, float facing) {
  // The disc has its own rim vertices because its normals point along y, while those of a side
  // wall point outwards.
  std::uint32_t centre = b.Vertex({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
  std::vector<std::uint32_t> rim;
  for (int i = 0; i <= slices; ++i) {
    float a = 2.0f * Mathf::kPi * static_cast<float>(i) / static_cast<float>(slices);
    float s = std::sin(a), c = std::cos(a);
    rim.push_back(b.Vertex({s * radius, y, c * radius}, {0, facing, 0}, {0.5f + s * 0.5f, 0.5f + c * 0.5f}));
  }
  for (int i = 0; i < slices; ++i) b.Triangle(centre, rim[i], rim[i + 1]);
}

}  // namespace

std::optional<PrimitiveType> FromName(std::string_view name) {
  // An accepted alias only; Name() gives "Box" for the same type.
  if (name == "Cube") return PrimitiveType::Box;
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<PrimitiveType>(i);
  return std::nullopt;
}

const char* Name(PrimitiveType type) { return kNames[static_cast<std::size_t>(type)]; }

std::shared_ptr<Mesh> Shared(PrimitiveType type) {
  // Each mesh is built on first request, and the array's own reference keeps it alive after the
  // callers let go.
  static std::array<std::shared_ptr<Mesh>, 6> meshes;
  auto& m = meshes[static_cast<std::size_t>(type)];
  if (!m) m = Create(type);
  return m;
}

std::shared_ptr<Mesh> Create(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box:
      return CreateBox(Vector3::One());
    case PrimitiveType::Sphere:
      return CreateSphere(0.5f);
    case PrimitiveType::Capsule:
      return CreateCapsule(0.5f, 2.0f);
    case PrimitiveType::Cylinder:
      return CreateCylinder(0.5f, 2.0f);
    case PrimitiveType::Plane:
      return CreatePlane(10, 10, 10);
    case PrimitiveType::Quad:
      return CreateQuad(1, 1);
  }
  // Reached only by a value outside the enumerators.
  return CreateBox(Vector3::One());
}

std::shared_ptr<Mesh> CreateBox(Vector3 size) {
  MeshBuilder b;
  // Half sizes, so that each face can be placed from the centre. For size (2, 4, 6), h is (1, 2,
  // 3): the +x face has centre (1, 0, 0), du (0, 0, 3) and dv (0, 2, 0), and its first corner is
  // (1, -2, -3). Faces share no vertices, which keeps the edges hard.
  Vector3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes.
  const Vector3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    Vector3 n = f[0], u = f[1], v = f[2];
    Vector3 c = Vector3::Scale(n, h);
    Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
    std::uint32_t a = b.Vertex(c - du - dv, n, {0, 0});
    std::uint32_t b1 = b.Vertex(c + du - dv, n, {1, 0});
    std::uint32_t c1 = b.Vertex(c + du + dv, n, {1, 1});
    std::uint32_t d = b.Vertex(c - du + dv, n, {0, 1});
    b.Quad(a, b1, c1, d);
  }
  return b.Build("Box");
}

std::shared_ptr<Mesh> CreateSphere(float radius, int slices, int stacks) {
  MeshBuilder b;
  // Fewer than three slices would enclose no volume.
  slices = std::max(3, slices);
  stacks = std::max(2, stacks);
  std::vector<std::uint32_t> lower, upper;
  for (int j = 0; j <= stacks; ++j) {
    float phi = Mathf::kPi * static_cast<float>(j) / static_cast<float>(stacks);  // from the bottom
    // Runs from -1 at the bottom to 1 at the top. On a unit sphere the height is also the y part
    // of the normal, so it is passed for both.
    float y = -std::cos(phi);
    Ring(b, slices, std::sin(phi) * radius, y * radius, y, static_cast<float>(j) / stacks, upper);
    if (j > 0) Stitch(b, lower, upper);
    // The finished ring becomes the lower one of the next pass; Ring clears the other vector
    // before refilling it. The defaults of 24 and 16 give 25 × 17 = 425 vertices.
    lower.swap(upper);
  }
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> CreateCapsule(float radius, float height, int slices, int capStacks) {
  MeshBuilder b;
  slices = std::max(3, slices);
  capStacks = std::max(1, capStacks);
  // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below twice
  // the radius gives 0, so the shape becomes a sphere of that radius, taller than asked.
  float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<std::uint32_t> lower, upper;
  bool first = true;
  auto add = [&](float y, float r, float ny, float v) {
    Ring(b, slices, r, y, ny, v, upper);
    if (!first) Stitch(b, lower, upper);
    first = false;
    lower.swap(upper);
  };
  for (int j = 0; j <= capStacks; ++j) {  // bottom cap, pole to equator
    float phi = 0.5f * Mathf::kPi * static_cast<float>(j) / static_cast<float>(capStacks);
    add(-half - std::cos(phi) * radius, std::sin(phi) * radius, -std::cos(phi), 0.25f * j / capStacks);
  }
  // Starts with a second equator ring at +half; stitching it to the bottom cap's last ring forms
  // the straight side. That side takes v from 0.25 to 0.75, and the caps take a quarter each.
  for (int j = 0; j <= capStacks; ++j) {  // top cap, equator to pole
    float phi = 0.5f * Mathf::kPi * static_cast<float>(j) / static_cast<float>(capStacks);
    add(half + std::sin(phi) * radius, std::cos(phi) * radius, std::sin(phi), 0.75f + 0.25f * j / capStacks);
  }
  return b.Build("Capsule");
}

std::shared_ptr<Mesh> CreateCylinder(float radius, float height, int slices) {
  MeshBuilder b;
  slices = std::max(3, slices);
  std::vector<std::uint32_t> lower, upper;
  Ring(b, slices, radius, -height * 0.5f, 0, 0, lower);
  Ring(b, slices, radius, height * 0.5f, 0, 1, upper);
  Stitch(b, lower, upper);
  // The discs close the ends; facing 1 and -1 make Triangle wind them up and down.
  Disc(b, slices, radius, height * 0.5f, 1);
  Disc(b, slices, radius, -height * 0.5f, -1);
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> CreatePlane(float width, float depth, int cells) {
  MeshBuilder b;
  cells = std::max(1, cells);
  int n = cells + 1;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
      b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
    }
  }
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      // Vertices were added row by row, so the index follows from the position: with 10 cells n is
      // 11, and at(2, 1) is 13. This relies on the builder having been empty before the grid.
      auto at = [n](int x, int y) { return static_cast<std::uint32_t>(y * n + x); };
      b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
  return b.Build("Plane");
}

std::shared_ptr<Mesh> CreateQuad(float width, float height) {
  MeshBuilder b;
  Vector3 n = {0, 0, -1};
  float w = width * 0.5f, h = height * 0.5f;
  std::uint32_t a = b.Vertex({-w, -h, 0}, n, {0, 0});
  std::uint32_t c = b.Vertex({w, -h, 0}, n, {1, 0});
  std::uint32_t d = b.Vertex({w, h, 0}, n, {1, 1});
  std::uint32_t e = b.Vertex({-w, h, 0}, n, {0, 1});
  // These corners wind towards +z, so Triangle reverses both halves to match the -z normal.
  b.Quad(a, c, d, e);
  return b.Build("Quad");
}

}  // namespace spire::Primitives
