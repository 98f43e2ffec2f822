#include "platform/sdl/mesh_library.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_map>

namespace ld::sdl {
namespace {

void AddTriangle(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b,
                 const MeshVertex& c) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

// A flat quad from four corners in counter-clockwise order; the normal comes from the winding.
void AddQuad(std::vector<MeshVertex>& out, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
  const glm::vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
  const MeshVertex v0{p0, n, {0, 0}}, v1{p1, n, {1, 0}}, v2{p2, n, {1, 1}}, v3{p3, n, {0, 1}};
  AddTriangle(out, v0, v1, v2);
  AddTriangle(out, v0, v2, v3);
}

std::vector<MeshVertex> Box() {
  std::vector<MeshVertex> v;
  const float h = 0.5f;
  AddQuad(v, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
  AddQuad(v, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -z
  AddQuad(v, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +x
  AddQuad(v, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
  AddQuad(v, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +y
  AddQuad(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -y
  return v;
}

std::vector<MeshVertex> Ramp() {
  std::vector<MeshVertex> v;
  const float h = 0.5f;
  // Slope from the bottom edge at -z up to the top edge at +z.
  AddQuad(v, {-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h});
  AddQuad(v, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // high +z face
  AddQuad(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
  const auto side = [&](float x, bool flip) {
    glm::vec3 a{x, -h, -h}, b{x, -h, h}, c{x, h, h};
    if (flip) std::swap(a, b);
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    AddTriangle(v, {a, n, {0, 0}}, {b, n, {1, 0}}, {c, n, {1, 1}});
  };
  side(h, false);
  side(-h, true);
  return v;
}

std::vector<MeshVertex> Cylinder(int kSegments) {
  std::vector<MeshVertex> v;
  const float h = 0.5f, r = 0.5f;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 2.0f * std::numbers::pi_v<float> * i / kSegments;
    const float a1 = 2.0f * std::numbers::pi_v<float> * (i + 1) / kSegments;
    const glm::vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    const float u0 = float(i) / kSegments, u1 = float(i + 1) / kSegments;
    const MeshVertex b0{d0 * r + glm::vec3(0, -h, 0), d0, {u0, 0}};
    const MeshVertex b1{d1 * r + glm::vec3(0, -h, 0), d1, {u1, 0}};
    const MeshVertex t0{d0 * r + glm::vec3(0, h, 0), d0, {u0, 1}};
    const MeshVertex t1{d1 * r + glm::vec3(0, h, 0), d1, {u1, 1}};
    AddTriangle(v, b0, t1, b1);
    AddTriangle(v, b0, t0, t1);
    const glm::vec3 up{0, 1, 0}, down{0, -1, 0};
    const auto capUv = [](glm::vec3 d) { return glm::vec2(0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f); };
    AddTriangle(v, {{0, h, 0}, up, {0.5f, 0.5f}}, {t1.position, up, capUv(d1)},
                {t0.position, up, capUv(d0)});
    AddTriangle(v, {{0, -h, 0}, down, {0.5f, 0.5f}}, {b0.position, down, capUv(d0)},
                {b1.position, down, capUv(d1)});
  }
  return v;
}

std::vector<MeshVertex> Sphere(int kRings, int kSegments) {
  std::vector<MeshVertex> v;
  const auto at = [kRings, kSegments](int ring, int seg) {
    const float theta = std::numbers::pi_v<float> * ring / kRings;  // from +y down
    const float phi = 2.0f * std::numbers::pi_v<float> * seg / kSegments;
    const glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                      std::sin(theta) * std::sin(phi)};
    return MeshVertex{n * 0.5f, n, {float(seg) / kSegments, 1.0f - float(ring) / kRings}};
  };
  for (int r = 0; r < kRings; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      const MeshVertex a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
      if (r > 0) AddTriangle(v, a, d, c);
      if (r < kRings - 1) AddTriangle(v, a, c, b);
    }
  }
  return v;
}

std::vector<MeshVertex> Quad() {
  std::vector<MeshVertex> v;
  const float h = 0.5f;
  AddQuad(v, {h, -h, 0}, {-h, -h, 0}, {-h, h, 0}, {h, h, 0});  // faces -z, toward a camera behind
  // Texture reads left to right as seen from -z.
  for (auto& vert : v) vert.uv.x = 1.0f - vert.uv.x;
  return v;
}

MeshVertex Lerp(const MeshVertex& a, const MeshVertex& b, float t) {
  MeshVertex m;
  m.position = a.position + (b.position - a.position) * t;
  const glm::vec3 n = a.normal + (b.normal - a.normal) * t;
  m.normal = glm::length(n) > 1e-6f ? glm::normalize(n) : a.normal;
  m.uv = a.uv + (b.uv - a.uv) * t;
  return m;
}

// The part of a convex polygon with z on the kept side of the plane z = cut.
void ClipByZ(const std::vector<MeshVertex>& in, float cut, bool keepBelow,
             std::vector<MeshVertex>& out) {
  out.clear();
  const auto inside = [&](const MeshVertex& v) {
    return keepBelow ? v.position.z <= cut : v.position.z >= cut;
  };
  for (size_t i = 0; i < in.size(); ++i) {
    const MeshVertex& a = in[i];
    const MeshVertex& b = in[(i + 1) % in.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b))
      out.push_back(Lerp(a, b, (cut - a.position.z) / (b.position.z - a.position.z)));
  }
}

// Cuts a flat convex polygon into the slabs between the planes z = -0.5 + k / slices, each slab's
// piece a convex polygon laid out as a fan, so the count grows with the slabs the polygon crosses
// only. A whole face is cut at once: a rectangle's slab is two triangles, where cutting its two
// triangles apart would make twice as many.
void Slice(std::vector<MeshVertex>& out, const std::vector<MeshVertex>& polygon, int slices) {
  float zMin = polygon[0].position.z, zMax = zMin;
  for (const MeshVertex& v : polygon) {
    zMin = std::min(zMin, v.position.z);
    zMax = std::max(zMax, v.position.z);
  }
  const float step = 1.0f / static_cast<float>(slices);
  const int first = static_cast<int>(std::floor((zMin + 0.5f) / step + 1e-4f));
  const int last = static_cast<int>(std::ceil((zMax + 0.5f) / step - 1e-4f));
  const auto fan = [&out](const std::vector<MeshVertex>& piece) {
    for (size_t i = 1; i + 1 < piece.size(); ++i)
      AddTriangle(out, piece[0], piece[i], piece[i + 1]);
  };
  if (last - first <= 1 || zMax - zMin <= step + 1e-4f) {
    fan(polygon);
    return;
  }
  std::vector<MeshVertex> upper, piece;
  for (int k = first; k < last; ++k) {
    const float lo = -0.5f + static_cast<float>(k) * step;
    ClipByZ(polygon, lo, false, upper);
    ClipByZ(upper, lo + step, true, piece);
    fan(piece);
  }
}

// Whether triangles t and t + 1 are the two halves of one flat quad as AddQuad lays them out
// (a b c, then a c d, with one normal).
bool HalvesOfQuad(const std::vector<MeshVertex>& v, size_t t) {
  if (t + 6 > v.size()) return false;
  const MeshVertex &a = v[t], &c = v[t + 2], &a2 = v[t + 3], &c2 = v[t + 4];
  return a.position == a2.position && c.position == c2.position && a.normal == v[t + 1].normal &&
         a.normal == c.normal && a.normal == a2.normal && a.normal == c2.normal &&
         a.normal == v[t + 5].normal;
}

std::vector<MeshVertex> Base(engine::MeshShape shape, bool coarse) {
  switch (shape) {
    case engine::MeshShape::Box:
      return Box();
    case engine::MeshShape::Ramp:
      return Ramp();
    case engine::MeshShape::Cylinder:
      return coarse ? Cylinder(10) : Cylinder(20);
    case engine::MeshShape::Sphere:
      return coarse ? Sphere(6, 10) : Sphere(12, 18);
    case engine::MeshShape::Quad:
      return Quad();
  }
  return Box();
}

}  // namespace

std::vector<MeshVertex> BuildCoarseUnitMesh(engine::MeshShape shape) {
  return Base(shape, true);
}

std::vector<MeshVertex> BuildUnitMesh(engine::MeshShape shape, int zSlices) {
  std::vector<MeshVertex> base = Base(shape, false);
  if (zSlices <= 1) return base;
  std::vector<MeshVertex> out;
  out.reserve(base.size() * static_cast<size_t>(zSlices));
  for (size_t i = 0; i + 2 < base.size();) {
    if (HalvesOfQuad(base, i)) {
      Slice(out, {base[i], base[i + 1], base[i + 2], base[i + 5]}, zSlices);
      i += 6;
    } else {
      Slice(out, {base[i], base[i + 1], base[i + 2]}, zSlices);
      i += 3;
    }
  }
  return out;
}

IndexedMesh IndexMesh(const std::vector<MeshVertex>& triangles) {
  // Vertices match when every bit matches: the slicing makes the shared corners from the same
  // arithmetic, and a near miss only costs a vertex.
  using Bits = std::array<std::uint32_t, 8>;
  static_assert(sizeof(MeshVertex) == sizeof(Bits));
  struct Hash {
    std::size_t operator()(const Bits& b) const {
      std::uint64_t h = 1469598103934665603ull;
      for (const std::uint32_t word : b) h = (h ^ word) * 1099511628211ull;
      return static_cast<std::size_t>(h);
    }
  };
  std::unordered_map<Bits, std::uint32_t, Hash> seen;
  seen.reserve(triangles.size());
  IndexedMesh out;
  out.indices.reserve(triangles.size());
  for (const MeshVertex& v : triangles) {
    Bits bits;
    std::memcpy(bits.data(), &v, sizeof bits);
    const auto [it, added] = seen.emplace(bits, static_cast<std::uint32_t>(out.vertices.size()));
    if (added) out.vertices.push_back(v);
    out.indices.push_back(it->second);
  }
  return out;
}

}  // namespace ld::sdl
