#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/log.h"
#include "platform/engine/ui.h"
#include "platform/sdl/draw_tally.h"
#include "platform/sdl/mesh_library.h"
#include "platform/sdl/text_cache.h"

namespace ld::sdl {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uCurve;
out vec3 vNormal;
out vec2 vUv;
out float vDistance;
void main() {
  vec4 view = uView * (uModel * vec4(aPosition, 1.0));
  float d = max(-view.z, 0.0);
  view.x += uCurve.x * d * d;
  view.y += uCurve.y * d * d;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vDistance = length(view.xyz);
  gl_Position = uProjection * view;
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in float vDistance;
uniform vec4 uColor;
uniform float uEmission;
uniform bool uUseTexture;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 albedo = uColor;
  if (uUseTexture) albedo *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  if (albedo.a < 0.01) discard;
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  // A touch of sky from above keeps faces in shadow from going flat.
  vec3 ambient = uAmbientColor * (0.8 + 0.2 * n.y);
  vec3 lit = albedo.rgb * (ambient + uLightColor * diffuse);
  vec3 color = mix(lit, albedo.rgb, uEmission);
  float fog = clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

constexpr engine::MeshShape kShapes[] = {engine::MeshShape::Box, engine::MeshShape::Ramp,
                                         engine::MeshShape::Cylinder, engine::MeshShape::Sphere,
                                         engine::MeshShape::Quad};

int ShapeIndex(engine::MeshShape shape) {
  return static_cast<int>(shape);
}

// Slices along z of each level of detail, and the world length up to which a level is used: at most
// six world units between bends. Over six units the curve's parabola strays from its chord by well
// under a hundredth of a unit, and every vertex more is work for a software rasterizer.
constexpr int kSlices[] = {1, 4, 16, 48};
constexpr float kLevelLength[] = {6.0f, 24.0f, 96.0f};

int LevelFor(float lengthAlongZ) {
  int level = 0;
  while (level < 3 && lengthAlongZ > kLevelLength[level]) ++level;
  return level;
}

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

glm::vec4 CurveOf(const engine::Material& material, const glm::vec4& world) {
  return material.HasVector("_QOffset") ? material.GetVector("_QOffset") : world;
}

struct ViewLens {
  float nearClip, farClip, tanX, tanY;
};

ViewLens LensOf(const engine::Camera& camera, float aspect) {
  const float tanY = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  return {camera.nearClip, camera.farClip, tanY * aspect, tanY};
}

// Whether a world box can show on screen once bent by the track curve. The bend only grows with
// distance, so the bent box lies within the box of its bent corners; that box is tested against
// the view volume in eye space (looking down -z). Objects behind the camera or past the far clip,
// which are most of the track, cost no vertices.
bool InBentView(const engine::Bounds& box, const glm::mat4& view, const glm::vec4& curve,
                const ViewLens& lens) {
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                           i & 4 ? box.max.z : box.min.z);
    glm::vec3 p = glm::vec3(view * glm::vec4(corner, 1.0f));
    const float d = std::max(-p.z, 0.0f);
    p.x += curve.x * d * d;
    p.y += curve.y * d * d;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float nearest = -hi.z, farthest = -lo.z;
  if (farthest < lens.nearClip || nearest > lens.farClip) return false;
  const float halfWidth = lens.tanX * farthest, halfHeight = lens.tanY * farthest;
  return lo.x <= halfWidth && hi.x >= -halfWidth && lo.y <= halfHeight && hi.y >= -halfHeight;
}

const engine::Material& DefaultMaterial() {
  static const engine::Material material("Default", glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
  return material;
}

}  // namespace

SceneRenderer::SceneRenderer() {
  if (!program_.Build("mesh", kVertexShader, kFragmentShader)) return;
  u_.model = program_.Uniform("uModel");
  u_.normalMatrix = program_.Uniform("uNormalMatrix");
  u_.view = program_.Uniform("uView");
  u_.projection = program_.Uniform("uProjection");
  u_.curve = program_.Uniform("uCurve");
  u_.color = program_.Uniform("uColor");
  u_.emission = program_.Uniform("uEmission");
  u_.useTexture = program_.Uniform("uUseTexture");
  u_.texture = program_.Uniform("uTexture");
  u_.lightDirection = program_.Uniform("uLightDirection");
  u_.lightColor = program_.Uniform("uLightColor");
  u_.ambientColor = program_.Uniform("uAmbientColor");
  u_.fogColor = program_.Uniform("uFogColor");
  u_.fogRange = program_.Uniform("uFogRange");
  UploadMeshes();
  particleTexture_ = MakeParticleTexture();
}

SceneRenderer::~SceneRenderer() {
  for (auto& levels : meshes_)
    for (Mesh& mesh : levels) {
      if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
      if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
    }
  if (particleTexture_) glDeleteTextures(1, &particleTexture_);
}

void SceneRenderer::UploadMeshes() {
  for (engine::MeshShape shape : kShapes)
    for (int level = 0; level < kLevels; ++level) {
      const std::vector<MeshVertex> vertices = BuildUnitMesh(shape, kSlices[level]);
      Mesh& mesh = meshes_[ShapeIndex(shape)][level];
      glGenVertexArrays(1, &mesh.vao);
      glGenBuffers(1, &mesh.vbo);
      glBindVertexArray(mesh.vao);
      glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                   vertices.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
      mesh.count = static_cast<GLsizei>(vertices.size());
    }
  glBindVertexArray(0);
}

void SceneRenderer::DrawMesh(engine::MeshShape shape, int level, const glm::mat4& model,
                             const glm::vec4& color, float emission, GLuint texture,
                             const glm::vec4& curve) {
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
  glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(u_.curve, 1, glm::value_ptr(curve));
  glUniform4fv(u_.color, 1, glm::value_ptr(color));
  glUniform1f(u_.emission, emission);
  glUniform1i(u_.useTexture, texture != 0);
  if (texture) glBindTexture(GL_TEXTURE_2D, texture);
  const Mesh& mesh = meshes_[ShapeIndex(shape)][std::clamp(level, 0, kLevels - 1)];
  glBindVertexArray(mesh.vao);
  glDrawArrays(GL_TRIANGLES, 0, mesh.count);
  DrawTally::frame().Add(mesh.count);
}

void SceneRenderer::UpdateCurve(engine::Engine& engine) {
  // A material whose "_QOffset" is new or changed since last frame was set most recently; its value
  // becomes the world's curve. Comparing with last frame keeps two differing materials from making
  // the curve flicker between them.
  curveSeen_.swap(curveSeenLast_);
  curveSeen_.clear();
  bool any = false;
  for (engine::GameObject* object : engine.objects()) {
    for (const auto& component : object->components()) {
      const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get());
      if (!renderer || !renderer->sharedMaterial) continue;
      const engine::Material* material = renderer->sharedMaterial.get();
      if (!material->HasVector("_QOffset")) continue;
      any = true;
      const glm::vec4 q = material->GetVector("_QOffset");
      if (!curveSeen_.emplace(material, q).second) continue;
      const auto last = curveSeenLast_.find(material);
      if (last == curveSeenLast_.end() || last->second != q) curve_ = q;
    }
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
  if (!camera || !program_.valid() || width <= 0 || height <= 0) return;

  UpdateCurve(engine);
  const glm::mat4 view = camera->viewMatrix();
  const glm::mat4 projection = camera->projectionMatrix(float(width) / float(height));
  const engine::RenderSettings& settings = engine.renderSettings();

  const ViewLens lens = LensOf(*camera, float(width) / float(height));
  opaque_.clear();
  transparent_.clear();
  for (engine::GameObject* object : engine.objects()) {
    if (object->destroyed() || !object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      const auto* renderer = dynamic_cast<const engine::MeshRenderer*>(component.get());
      if (!renderer || !renderer->enabled()) continue;
      const engine::Material* material =
          renderer->sharedMaterial ? renderer->sharedMaterial.get() : &DefaultMaterial();
      if (!InBentView(renderer->bounds(), view, CurveOf(*material, curve_), lens)) continue;
      const glm::mat4 model = object->transform().localToWorldMatrix();
      const float depth = -(view * model[3]).z;
      const int level = LevelFor(renderer->bounds().size().z);
      (material->color.a < 0.999f ? transparent_ : opaque_)
          .push_back({renderer, material, model, depth, level});
    }
  }

  program_.Use();
  glUniformMatrix4fv(u_.view, 1, GL_FALSE, glm::value_ptr(view));
  glUniformMatrix4fv(u_.projection, 1, GL_FALSE, glm::value_ptr(projection));
  const glm::vec3 lightDirection = glm::length(settings.lightDirection) > 0.0f
                                       ? glm::normalize(settings.lightDirection)
                                       : glm::vec3(0, -1, 0);
  glUniform3fv(u_.lightDirection, 1, glm::value_ptr(lightDirection));
  glUniform3fv(u_.lightColor, 1, glm::value_ptr(settings.lightColor));
  glUniform3fv(u_.ambientColor, 1, glm::value_ptr(settings.ambientColor));
  glUniform3fv(u_.fogColor, 1, glm::value_ptr(settings.fogColor));
  glUniform2f(u_.fogRange, settings.fogStart, settings.fogEnd);
  glUniform1i(u_.texture, 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // quads and ramps are seen from both sides
  glDisable(GL_BLEND);
  const auto curveOf = [this](const engine::Material& m) { return CurveOf(m, curve_); };
  for (const DrawItem& item : opaque_) {
    DrawMesh(item.renderer->shape, item.level, item.model, item.material->color,
             item.material->emission, textures_.Get(item.material->mainTexture),
             curveOf(*item.material));
  }

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  std::sort(transparent_.begin(), transparent_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  for (const DrawItem& item : transparent_) {
    DrawMesh(item.renderer->shape, item.level, item.model, item.material->color,
             item.material->emission, textures_.Get(item.material->mainTexture),
             curveOf(*item.material));
  }

  const glm::mat4 cameraRotation = glm::mat4_cast(camera->transform().rotation());
  DrawParticles(engine, cameraRotation);
  if (text && text->available()) DrawTextMeshes(engine, cameraRotation, *text);

  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  if (++frames_ % 600 == 0) textures_.Collect();
}

void SceneRenderer::DrawParticles(engine::Engine& engine, const glm::mat4& cameraRotation) {
  for (engine::GameObject* object : engine.objects()) {
    if (object->destroyed() || !object->activeInHierarchy()) continue;
    const auto* system = object->GetComponent<engine::ParticleSystem>();
    if (!system || !system->enabled() || system->liveCount() == 0) continue;
    for (const engine::Particle& p : system->particles()) {
      if (p.life <= 0.0f || p.age >= p.life) continue;
      const float left = 1.0f - p.age / p.life;
      glm::vec4 color = system->color;
      color.a *= left;
      const float size = system->size * (0.5f + 0.5f * left);
      const glm::mat4 model = glm::translate(glm::mat4(1.0f), p.position) * cameraRotation *
                              glm::scale(glm::mat4(1.0f), glm::vec3(size));
      DrawMesh(engine::MeshShape::Quad, 0, model, color, 1.0f, particleTexture_, curve_);
    }
  }
}

void SceneRenderer::DrawTextMeshes(engine::Engine& engine, const glm::mat4& cameraRotation,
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
    DrawMesh(engine::MeshShape::Quad, 0, model, mesh->color, 1.0f, texture->id, curve_);
  }
}

}  // namespace ld::sdl
