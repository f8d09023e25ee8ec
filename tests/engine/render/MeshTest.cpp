/*
 * Checks the built-in primitive shapes and how a mesh takes in raw geometry. The primitive tests
 * read finished meshes back through their vertex and index lists, so they hold for whatever
 * tessellation is used. The last test feeds hand-made indices to a mesh and reads the triangle
 * count, log, bounds and version.
 */
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

using namespace spire;

namespace {

TEST(Primitives, FrontFacesPointOutwardAndSizesAreTheUsualOnes) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
  };
  const Case cases[] = {
      {PrimitiveType::Box, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
      {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
      {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Primitives::Name(c.type));
    auto mesh = Primitives::Create(c.type);
    Vector3 size = mesh->LocalBounds().Size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    EXPECT_NEAR(mesh->LocalBounds().center.Magnitude(), 0, 1e-4f);
    // Stops this test when a shape has no triangles, as the loops below would then prove nothing.
    ASSERT_GT(mesh->TriangleCount(), 0);
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    int checked = 0;
    for (std::size_t i = 0; i < idx.size(); i += 3) {
      Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
      // The cross product points to the side set by the index order, and its length is twice the
      // triangle's area.
      Vector3 face = Vector3::Cross(b - a, d - a);
      if (face.Magnitude() < 1e-6f) continue;  // the slivers at a sphere's poles
      // The sum stays unnormalised because only the sign of the dot product matters.
      Vector3 normal = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
      EXPECT_GT(Vector3::Dot(face, normal), 0) << "triangle " << i / 3;
      // For the closed shapes the outward side is also away from the centre.
      if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad) {
        // The centroid can serve as the outward direction because the bounds were found centred on
        // the origin above.
        EXPECT_GT(Vector3::Dot(face, (a + b + d) * (1.0f / 3)), 0) << "triangle " << i / 3;
      }
      ++checked;
    }
    // Fails if every triangle was skipped as a sliver.
    EXPECT_GT(checked, 0);
    for (const auto& vert : v) EXPECT_NEAR(vert.normal.Magnitude(), 1, 1e-3f);
  }
}

TEST(Primitives, QuadFacesMinusZAndPlaneFacesUp) {
  auto quad = Primitives::Shared(PrimitiveType::Quad);
  for (const auto& v : quad->Vertices()) EXPECT_EQ(v.normal, Vector3(0, 0, -1));
  auto plane = Primitives::Shared(PrimitiveType::Plane);
  EXPECT_EQ(plane->TriangleCount(), 200);
  for (const auto& v : plane->Vertices()) EXPECT_EQ(v.normal, Vector3(0, 1, 0));
}

TEST(Primitives, NamesResolveAndSharedMeshesAreBuiltOnce) {
  EXPECT_EQ(Primitives::FromName("Cube"), PrimitiveType::Box);
  EXPECT_EQ(Primitives::FromName("Capsule"), PrimitiveType::Capsule);
  EXPECT_FALSE(Primitives::FromName("Teapot").has_value());
  // Compares the pointers, not the geometry: both calls must hand out the same mesh, while Create
  // below makes a separate one.
  EXPECT_EQ(Primitives::Shared(PrimitiveType::Sphere), Primitives::Shared(PrimitiveType::Sphere));
  EXPECT_NE(Primitives::Create(PrimitiveType::Sphere), Primitives::Shared(PrimitiveType::Sphere));
}

TEST(Mesh, TrianglesWithMissingVerticesAreDropped) {
  Mesh m;
  m.name = "Bad";
  std::vector<MeshVertex> verts(3);
  verts[1].position = {1, 0, 0};
  verts[2].position = {0, 1, 0};
  LogCapture log;
  // With three vertices, 0 1 2 is kept, 0 1 7 is dropped for index 7, and the lone trailing 2
  // forms no triangle and is not counted in the message.
  m.SetGeometry(verts, {0, 1, 2, 0, 1, 7, 2});
  EXPECT_EQ(m.TriangleCount(), 1);
  EXPECT_TRUE(log.Contains("1 triangles refer to missing vertices"));
  EXPECT_EQ(m.LocalBounds().Max(), Vector3(1, 1, 0));
  std::uint32_t v = m.Version();
  // Setting geometry again must raise the version even though the vertices are the same.
  m.SetGeometry(verts, {0, 1, 2});
  EXPECT_GT(m.Version(), v);
}

}  // namespace
