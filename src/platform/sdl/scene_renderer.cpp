#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"
#include "platform/engine/ui.h"
#include "platform/sdl/bent_view.h"
#include "platform/sdl/draw_tally.h"
#include "platform/sdl/mesh_library.h"
#include "platform/sdl/text_cache.h"

namespace ld::sdl {
namespace {

// Light and fog per vertex: every face of the unit shapes is flat (its vertices share a normal), so
// the light is the same at every pixel of it, and the fog's mix is then linear along the face, as
// the distance is. An untextured pixel is one interpolated colour; a textured one a multiply and
// an add. Few values per vertex also keep the rasterizer's per-triangle data small.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iCurveEmission;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
// Untextured: the finished colour. Textured: the colour the texture multiplies, already faded by
// the fog, and the fog's share to add.
out vec4 vColor;
#ifdef TEXTURED
out vec3 vFogAdd;
out vec2 vUv;
#endif
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec4 view = uView * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
  float d = max(-view.z, 0.0);
  view.xy += iCurveEmission.xy * d * d;
  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  // A touch of sky from above keeps faces in shadow from going flat.
  vec3 ambient = uAmbientColor * (0.8 + 0.2 * n.y);
  vec3 lit = iColor.rgb * mix(ambient + uLightColor * diffuse, vec3(1.0), iCurveEmission.z);
  float fog = clamp((length(view.xyz) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
#ifdef TEXTURED
  vColor = vec4(lit * (1.0 - fog), iColor.a);
  vFogAdd = uFogColor * fog;
  vUv = aUv;
#else
  vColor = vec4(mix(lit, uFogColor, fog), iColor.a);
#endif
  gl_Position = uProjection * view;
}
)";

// Untextured shapes never discard, so the depth test can reject hidden pixels before shading.
constexpr const char* kFlatFragmentShader = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

constexpr const char* kTexturedFragmentShader = R"(
precision mediump float;
in vec4 vColor;
in vec3 vFogAdd;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  float alpha = vColor.a * texel.a;
  if (alpha < 0.01) discard;
  fragColor = vec4(vColor.rgb * texel.rgb + vFogAdd, alpha);
}
)";

// Slices along z of each level of detail; a level is used up to six world units a slice. Over six
// units the curve's parabola strays from its chord by about a hundredth of a unit (the same at any
// distance), and every vertex more is work for a software rasterizer.
constexpr int kSlices[] = {1, 2, 4, 8, 16, 24, 32, 48};
constexpr float kSliceLength = 6.0f;
static_assert(std::size(kSlices) == 8);

int LevelFor(float lengthAlongZ) {
  int level = 0;
  while (level < 7 && lengthAlongZ > kSliceLength * static_cast<float>(kSlices[level])) ++level;
  return level;
}

// Past the fog's start a slice may be longer, up to this, where the curve's chord strays from its
// parabola by at most kBendPixels on screen: the stray, q s^2 / 4 for a slice of length s, is the
// same at any distance, and a pixel spans more of it the farther it is. Nearer, the fog's bend at
// its start keeps six units.
constexpr float kLongestSlice = 12.0f;
constexpr float kBendPixels = 0.5f;

float SliceLengthAt(float nearest, const glm::vec4& curve, const engine::RenderSettings& settings,
                    float pixelsPerUnit) {
  if (nearest < settings.fogStart) return kSliceLength;
  const float q = std::max(std::abs(curve.x), std::abs(curve.y));
  if (q <= 0.0f) return kLongestSlice;
  const float fits = std::sqrt(4.0f * kBendPixels * nearest / (q * pixelsPerUnit));
  return std::clamp(fits, kSliceLength, kLongestSlice);
}

// A round shape whose outline is at most this many pixels across from its centre is drawn with
// fewer sides (see BuildCoarseUnitMesh).
constexpr float kCoarseRadiusPixels = 8.0f;

// A soft round dot, so particles read as sparks rather than squares.
GLuint MakeParticleTexture() {
  constexpr int kSize = 32;
  std::vector<std::uint8_t> rgba(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f, dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      std::uint8_t* p = &rgba[static_cast<size_t>((y * kSize + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::pow(a, 0.7f) * 255.0f);
    }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

ViewLens LensOf(const engine::Camera& camera, float aspect) {
  const float tanY = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  return {camera.nearClip, camera.farClip, tanY * aspect, tanY};
}

// Which faces of an opaque shape need drawing. A closed shape seen from outside shows only the
// faces turned toward the eye; the others are dropped before they reach the rasterizer. The eye
// space mirrors the world (see Camera), so a shape's outside faces wind clockwise on screen, or
// counter-clockwise when its own placement mirrors it too. Open shapes (quads, ramps' slopes seen
// from below), flattened ones and any the eye stands inside keep both sides.
std::uint8_t FacesOf(engine::MeshShape shape, const glm::mat4& model, const engine::Bounds& bounds,
                     const glm::vec3& eye) {
  if (shape != engine::MeshShape::Box && shape != engine::MeshShape::Cylinder &&
      shape != engine::MeshShape::Sphere)
    return InstanceBatcher::kBoth;
  const float det = glm::determinant(glm::mat3(model));
  if (!(std::abs(det) > 1e-9f)) return InstanceBatcher::kBoth;
  if (glm::all(glm::greaterThanEqual(eye, bounds.min)) &&
      glm::all(glm::lessThanEqual(eye, bounds.max)))
    return InstanceBatcher::kBoth;
  return det > 0.0f ? InstanceBatcher::kFrontCw : InstanceBatcher::kFrontCcw;
}

const engine::Material& DefaultMaterial() {
  static const engine::Material material("Default", glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
  return material;
}

}  // namespace

SceneRenderer::SceneRenderer() {
  if (!BuildProgram(flat_, flatU_, false)) return;
  MakeVertexArray();
  particleTexture_ = MakeParticleTexture();
}

SceneRenderer::~SceneRenderer() {
  for (const Mesh& mesh : meshes_) {
    if (mesh.vertices) glDeleteBuffers(1, &mesh.vertices);
    if (mesh.indices) glDeleteBuffers(1, &mesh.indices);
  }
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (particleTexture_) glDeleteTextures(1, &particleTexture_);
}

int SceneRenderer::MeshIndex(engine::MeshShape shape, int level) {
  return static_cast<int>(shape) * kVariants + std::clamp(level, 0, kLevels - 1);
}

int SceneRenderer::CoarseMeshIndex(engine::MeshShape shape) {
  return static_cast<int>(shape) * kVariants + kLevels;
}

bool SceneRenderer::BuildProgram(GlProgram& program, Uniforms& u, bool textured) {
  const std::string header =
      textured ? "#version 300 es\n#define TEXTURED 1\n" : "#version 300 es\n";
  const std::string vertex = header + kVertexShader;
  const std::string fragment = header + (textured ? kTexturedFragmentShader : kFlatFragmentShader);
  if (!program.Build(textured ? "mesh (textured)" : "mesh", vertex.c_str(), fragment.c_str()))
    return false;
  u.view = program.Uniform("uView");
  u.projection = program.Uniform("uProjection");
  u.lightDirection = program.Uniform("uLightDirection");
  u.lightColor = program.Uniform("uLightColor");
  u.ambientColor = program.Uniform("uAmbientColor");
  u.fogColor = program.Uniform("uFogColor");
  u.fogRange = program.Uniform("uFogRange");
  u.texture = program.Uniform("uTexture");
  return true;
}

void SceneRenderer::Prepare() {
  if (!textured_.valid() && !texturedFailed_ && flat_.valid())
    texturedFailed_ = !BuildProgram(textured_, texturedU_, true);
}

const SceneRenderer::Mesh& SceneRenderer::MeshAt(int index) {
  Mesh& mesh = meshes_[std::clamp(index, 0, static_cast<int>(std::size(meshes_)) - 1)];
  if (mesh.made) return mesh;
  mesh.made = true;
  // Only the meshes a scene draws are made, each once: a menu never pays for the long platforms'
  // slices. The corners that triangles share are stored once, so each is shaded once per
  // instance.
  const auto shape = static_cast<engine::MeshShape>(index / kVariants);
  const int variant = index % kVariants;
  const IndexedMesh indexed = IndexMesh(
      variant == kLevels ? BuildCoarseUnitMesh(shape) : BuildUnitMesh(shape, kSlices[variant]));
  if (indexed.vertices.size() > 65536) {
    engine::LogError("Renderer", "a unit mesh has too many vertices for 16-bit indices");
    return mesh;
  }
  const std::vector<GLushort> indices(indexed.indices.begin(), indexed.indices.end());
  // The element buffer belongs to the vertex array; DrawBatch binds the drawn mesh's again.
  glBindVertexArray(vao_);
  boundMesh_ = -1;
  glGenBuffers(1, &mesh.vertices);
  glGenBuffers(1, &mesh.indices);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indexed.vertices.size() * sizeof(MeshVertex)),
               indexed.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
               indices.data(), GL_STATIC_DRAW);
  mesh.count = static_cast<GLsizei>(indices.size());
  return mesh;
}

void SceneRenderer::MakeVertexArray() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &instanceVbo_);
  glBindVertexArray(vao_);
  for (GLuint location = 0; location <= 2; ++location) glEnableVertexAttribArray(location);
  for (GLuint location = 3; location <= 10; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
}

const SceneRenderer::Uniforms* SceneRenderer::Use(std::uint32_t texture, const glm::mat4& view,
                                                  const glm::mat4& projection,
                                                  const engine::RenderSettings& settings) {
  if (texture) Prepare();
  GlProgram& program = texture ? textured_ : flat_;
  const Uniforms& u = texture ? texturedU_ : flatU_;
  if (!program.valid()) return nullptr;
  if (current_ == &program) return &u;
  current_ = &program;
  program.Use();
  glUniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(view));
  glUniformMatrix4fv(u.projection, 1, GL_FALSE, glm::value_ptr(projection));
  const glm::vec3 lightDirection = glm::length(settings.lightDirection) > 0.0f
                                       ? glm::normalize(settings.lightDirection)
                                       : glm::vec3(0, -1, 0);
  glUniform3fv(u.lightDirection, 1, glm::value_ptr(lightDirection));
  glUniform3fv(u.lightColor, 1, glm::value_ptr(settings.lightColor));
  glUniform3fv(u.ambientColor, 1, glm::value_ptr(settings.ambientColor));
  glUniform3fv(u.fogColor, 1, glm::value_ptr(settings.fogColor));
  glUniform2f(u.fogRange, settings.fogStart, settings.fogEnd);
  if (u.texture >= 0) glUniform1i(u.texture, 0);
  return &u;
}

void SceneRenderer::DrawBatch(const InstanceBatcher::Key& key, int first, int count) {
  if (count <= 0) return;
  const Mesh& mesh = MeshAt(key.mesh);
  if (mesh.count == 0) return;
  if (boundMesh_ != key.mesh) {
    boundMesh_ = key.mesh;
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  }
  if (key.texture) glBindTexture(GL_TEXTURE_2D, key.texture);
  // The instance attributes start at the batch's first instance (no base instance in GLES 3.0).
  const auto at = [first](std::size_t offset) {
    return reinterpret_cast<void*>(static_cast<std::size_t>(first) * sizeof(Instance) + offset);
  };
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, row0)));
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, row1)));
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, row2)));
  glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        at(offsetof(Instance, normal0)));
  glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        at(offsetof(Instance, normal1)));
  glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        at(offsetof(Instance, normal2)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, color)));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        at(offsetof(Instance, curveEmission)));
  if (key.faces == InstanceBatcher::kBoth) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(key.faces == InstanceBatcher::kFrontCw ? GL_CW : GL_CCW);
  }
  glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr, count);
  DrawTally::frame().Add(mesh.count, count);
}

void SceneRenderer::UpdateCurve(engine::Engine& engine) {
  // A material whose "_QOffset" is new or changed since last frame was set most recently; its value
  // becomes the world's curve. Comparing with last frame keeps two differing materials from making
  // the curve flicker between them.
  curveSeen_.swap(curveSeenLast_);
  curveSeen_.clear();
  bool any = false;
  // Only the renderers that are on, from the engine's list: what is drawn bends with what is
  // seen, and no frame looks through every component of every object.
  for (const engine::MeshRenderer* renderer : engine.impl().meshRenderers) {
    if (!renderer || !renderer->sharedMaterial) continue;
    const engine::Material* material = renderer->sharedMaterial.get();
    if (!material->HasVector("_QOffset")) continue;
    any = true;
    const glm::vec4 q = material->GetVector("_QOffset");
    if (!curveSeen_.emplace(material, q).second) continue;
    const auto last = curveSeenLast_.find(material);
    if (last == curveSeenLast_.end() || last->second != q) curve_ = q;
  }
  if (!any) curve_ = glm::vec4(0.0f);
}

void SceneRenderer::Draw(engine::Engine& engine, int width, int height, TextCache* text) {
  glViewport(0, 0, width, height);
  engine::Camera* camera = engine::Camera::main();
  const glm::vec4 background =
      camera ? camera->backgroundColor : glm::vec4(0.12f, 0.13f, 0.18f, 1.0f);
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera || !flat_.valid() || width <= 0 || height <= 0) return;

  UpdateCurve(engine);
  const glm::mat4 view = camera->viewMatrix();
  const glm::mat4 projection = camera->projectionMatrix(float(width) / float(height));
  const engine::RenderSettings& settings = engine.renderSettings();

  const ViewLens lens = LensOf(*camera, float(width) / float(height));
  // Pixels a world unit spans at distance 1 in front of the camera.
  const float pixelsPerUnit = 0.5f * static_cast<float>(height) / lens.tanY;
  const glm::vec3 eye = camera->transform().position();
  batcher_.Clear();
  // The renderers that are on, from the engine's own list (holes are renderers switched off
  // since its last visibility pass).
  for (engine::MeshRenderer* renderer : engine.impl().meshRenderers) {
    if (!renderer || !renderer->enabled()) continue;
    engine::GameObject& object = renderer->gameObject();
    if (object.destroyed() || !object.activeInHierarchy()) continue;
    const engine::Material* material =
        renderer->sharedMaterial ? renderer->sharedMaterial.get() : &DefaultMaterial();
    if (material->color.a < 0.01f && !material->mainTexture) continue;  // nothing to see
    // Each material's own curve, as read this frame by UpdateCurve (the same renderers).
    const auto own = curveSeen_.find(material);
    const glm::vec4 curve = own != curveSeen_.end() ? own->second : curve_;
    const engine::Bounds bounds = renderer->bounds();
    if (!InBentView(bounds, view, curve, lens)) continue;
    glm::mat4 model = object.transform().localToWorldMatrix();
    const std::uint32_t texture = textures_.Get(material->mainTexture);
    float lengthAlongZ = bounds.size().z;
    // A long box (a platform, a rail) is drawn only over its part that can show: behind the
    // camera and past the far clip it would be all vertices and no pixels. The cut ends lie in
    // pieces out of view. A textured box keeps its whole length, its texture spread over it.
    if (renderer->shape == engine::MeshShape::Box && !texture && lengthAlongZ > kSliceLength) {
      const float axis = glm::length(glm::vec3(model[2]));
      const int chunks = std::clamp(static_cast<int>(std::ceil(axis / kSliceLength)), 1, 64);
      const ZSpan span = VisibleZSpan(model, chunks, view, curve, lens);
      if (span.lo >= span.hi) continue;
      if (span.hi - span.lo < 1.0f) {
        model = model *
                glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 0.5f * (span.lo + span.hi))) *
                glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, span.hi - span.lo));
        lengthAlongZ *= span.hi - span.lo;
      }
    }
    const float depth = -(view * model[3]).z;
    const int level = LevelFor(
        lengthAlongZ * kSliceLength /
        SliceLengthAt(depth - 0.5f * glm::length(bounds.size()), curve, settings, pixelsPerUnit));
    int mesh = MeshIndex(renderer->shape, level);
    if (level == 0 && (renderer->shape == engine::MeshShape::Sphere ||
                       renderer->shape == engine::MeshShape::Cylinder)) {
      // Its nearest point's distance, and how many pixels its bounding sphere spans there.
      const float radius = 0.5f * glm::length(bounds.size());
      const float nearest = depth - radius;
      if (nearest > lens.nearClip && radius * pixelsPerUnit <= kCoarseRadiusPixels * nearest)
        mesh = CoarseMeshIndex(renderer->shape);
    }
    InstanceBatcher::Key key{mesh, texture};
    const Instance instance = MakeInstance(model, material->color, material->emission, curve);
    if (material->color.a < 0.999f) {
      batcher_.AddTransparent(key, depth, instance);
    } else {
      key.faces = FacesOf(renderer->shape, model, bounds, eye);
      batcher_.AddOpaque(key, depth, instance);
    }
  }
  batcher_.Build();

  const glm::mat4 cameraRotation = glm::mat4_cast(camera->transform().rotation());
  extraInstances_.clear();
  extras_.clear();
  GatherParticles(engine, cameraRotation);
  if (text && text->available()) GatherTextMeshes(engine, cameraRotation, *text);

  // One upload of every instance of the frame; the draws point into it.
  const std::vector<Instance>& instances = batcher_.instances();
  const std::size_t total = instances.size() + extraInstances_.size();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(Instance)), nullptr,
               GL_STREAM_DRAW);
  // An empty part is not uploaded: WebGL 2 reads a size of 0 as "to the end of the buffer".
  if (!instances.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data());
  if (!extraInstances_.empty())
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(instances.size() * sizeof(Instance)),
                    static_cast<GLsizeiptr>(extraInstances_.size() * sizeof(Instance)),
                    extraInstances_.data());
  glActiveTexture(GL_TEXTURE0);
  current_ = nullptr;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // quads and ramps are seen from both sides
  glDisable(GL_BLEND);
  for (const InstanceBatcher::Batch& batch : batcher_.opaque())
    if (Use(batch.key.texture, view, projection, settings))
      DrawBatch(batch.key, batch.first, batch.count);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (const InstanceBatcher::Batch& batch : batcher_.transparent())
    if (Use(batch.key.texture, view, projection, settings))
      DrawBatch(batch.key, batch.first, batch.count);
  const int extraBase = static_cast<int>(instances.size());
  for (const Extra& extra : extras_)
    if (Use(extra.key.texture, view, projection, settings))
      DrawBatch(extra.key, extraBase + extra.first, extra.count);

  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
  if (++frames_ % 600 == 0) textures_.Collect();
}

void SceneRenderer::GatherParticles(engine::Engine& engine, const glm::mat4& cameraRotation) {
  // Every particle of every emitter shares the soft dot: one draw, emitters in creation order.
  const int first = static_cast<int>(extraInstances_.size());
  for (engine::ParticleSystem* system : engine.impl().particleSystems) {
    if (!system || !system->isActiveAndEnabled() || system->liveCount() == 0) continue;
    if (system->gameObject().destroyed()) continue;
    const std::vector<engine::Particle>& particles = system->particles();
    for (int i = 0; i < system->liveCount(); ++i) {
      const engine::Particle& p = particles[static_cast<std::size_t>(i)];
      if (p.life <= 0.0f || p.age >= p.life) continue;
      const float left = 1.0f - p.age / p.life;
      glm::vec4 color = system->color;
      color.a *= left;
      const float size = system->size * (0.5f + 0.5f * left);
      const glm::mat4 model = glm::translate(glm::mat4(1.0f), p.position) * cameraRotation *
                              glm::scale(glm::mat4(1.0f), glm::vec3(size));
      extraInstances_.push_back(MakeInstance(model, color, 1.0f, curve_));
    }
  }
  const int count = static_cast<int>(extraInstances_.size()) - first;
  if (count > 0)
    extras_.push_back({{MeshIndex(engine::MeshShape::Quad, 0), particleTexture_}, first, count});
}

void SceneRenderer::GatherTextMeshes(engine::Engine& engine, const glm::mat4& cameraRotation,
                                     TextCache& text) {
  constexpr int kPixels = 64;  // texture resolution of one line
  for (engine::GameObject* object : engine.objects()) {
    if (object->destroyed() || !object->activeInHierarchy()) continue;
    const auto* mesh = object->GetComponent<engine::TextMesh>();
    if (!mesh || !mesh->enabled() || mesh->text.empty()) continue;
    const TextTexture* texture = text.Get(mesh->text, kPixels, true, true, 0, TextAlign::Center);
    if (!texture || texture->height <= 0) continue;
    const int lines = 1 + static_cast<int>(std::count(mesh->text.begin(), mesh->text.end(), '\n'));
    const float height = mesh->characterSize * static_cast<float>(lines);
    const float width = height * float(texture->width) / float(texture->height);
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), object->transform().position()) *
                            cameraRotation *
                            glm::scale(glm::mat4(1.0f), glm::vec3(width, height, 1));
    const int first = static_cast<int>(extraInstances_.size());
    extraInstances_.push_back(MakeInstance(model, mesh->color, 1.0f, curve_));
    extras_.push_back({{MeshIndex(engine::MeshShape::Quad, 0), texture->id}, first, 1});
  }
}

}  // namespace ld::sdl
