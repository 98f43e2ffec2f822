#pragma once
// The unit shapes every MeshRenderer draws, as plain vertex lists (built once, uploaded by the
// renderer): a 1 x 1 x 1 box centred on the origin, a ramp whose top rises from its low-z end at
// the bottom to its high-z end at the top, a cylinder along y, a sphere and a quad facing -z.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/render.h"

namespace ld::sdl {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// Triangles, three vertices each. zSlices > 1 cuts triangles at every 1/zSlices of the unit length
// along z: the track-curve offset bends vertices, so a long platform needs
// vertices along its length to bend smoothly rather than as one skewed slab.
std::vector<MeshVertex> BuildUnitMesh(engine::MeshShape shape, int zSlices = 1);

// The shape with fewer sides, for a shape only a few pixels across: a round shape's outline then
// strays from the full one's by under half a pixel. Shapes with flat sides only are the same.
std::vector<MeshVertex> BuildCoarseUnitMesh(engine::MeshShape shape);

// The same triangles with each distinct vertex stored once and three indices per triangle.
struct IndexedMesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};
IndexedMesh IndexMesh(const std::vector<MeshVertex>& triangles);

}  // namespace ld::sdl
