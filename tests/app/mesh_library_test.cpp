// The unit meshes: cut along z for the track curve and indexed for drawing, without changing the
// surface they cover.
#include "platform/sdl/mesh_library.h"

#include <gtest/gtest.h>

namespace {

using ld::engine::MeshShape;
using ld::sdl::MeshVertex;

double Area(const std::vector<MeshVertex>& v) {
  double area = 0.0;
  for (size_t i = 0; i + 2 < v.size(); i += 3)
    area += 0.5 * glm::length(glm::cross(v[i + 1].position - v[i].position,
                                         v[i + 2].position - v[i].position));
  return area;
}

TEST(MeshLibrary, SlicingAndIndexingKeepTheSurface) {
  for (MeshShape shape :
       {MeshShape::Box, MeshShape::Ramp, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Quad}) {
    const std::vector<MeshVertex> whole = ld::sdl::BuildUnitMesh(shape, 1);
    for (int slices : {1, 4, 48}) {
      const std::vector<MeshVertex> cut = ld::sdl::BuildUnitMesh(shape, slices);
      EXPECT_NEAR(Area(cut), Area(whole), 1e-4) << static_cast<int>(shape) << " " << slices;
      const ld::sdl::IndexedMesh indexed = ld::sdl::IndexMesh(cut);
      ASSERT_EQ(indexed.indices.size(), cut.size());
      EXPECT_LT(indexed.vertices.size(), cut.size());
      for (size_t i = 0; i < cut.size(); ++i)
        ASSERT_EQ(indexed.vertices[indexed.indices[i]].position, cut[i].position);
    }
  }
}

TEST(MeshLibrary, ALongBoxBendsAtEverySliceWithTwoTrianglesPerFaceSlab) {
  const std::vector<MeshVertex> box = ld::sdl::BuildUnitMesh(MeshShape::Box, 48);
  // Four faces run along z, cut in 48 slabs of two triangles; the two end faces stay whole.
  EXPECT_EQ(box.size(), static_cast<size_t>((4 * 48 * 2 + 2 * 2) * 3));
  for (int k = 0; k <= 48; ++k) {
    const float z = -0.5f + static_cast<float>(k) / 48.0f;
    bool found = false;
    for (const MeshVertex& v : box) found |= std::abs(v.position.z - z) < 1e-5f;
    EXPECT_TRUE(found) << "no vertex at slice " << k;
  }
}

TEST(MeshLibrary, CoarseRoundShapesKeepTheirOutlineWithFewerVertices) {
  // A coarse shape covers nearly the same surface; shapes with flat sides only are unchanged.
  for (MeshShape shape : {MeshShape::Cylinder, MeshShape::Sphere}) {
    const std::vector<MeshVertex> full = ld::sdl::BuildUnitMesh(shape, 1);
    const std::vector<MeshVertex> coarse = ld::sdl::BuildCoarseUnitMesh(shape);
    EXPECT_LE(coarse.size() * 2, full.size()) << static_cast<int>(shape);
    EXPECT_NEAR(Area(coarse), Area(full), 0.08 * Area(full)) << static_cast<int>(shape);
    for (const MeshVertex& v : coarse) ASSERT_LE(glm::length(v.position), 0.7072f);
  }
  for (MeshShape shape : {MeshShape::Box, MeshShape::Ramp, MeshShape::Quad})
    EXPECT_EQ(ld::sdl::BuildCoarseUnitMesh(shape).size(), ld::sdl::BuildUnitMesh(shape, 1).size());
}

}  // namespace
