#include "platform/engine/render.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"

namespace ld::engine {
namespace {

constexpr std::string_view kModule = "Render";
constexpr int kMaxParticles = 4096;

float AspectOf(const Engine& engine) {
  const glm::ivec2 screen = engine.screenSize();
  return screen.x > 0 && screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y)
                                      : 1.0f;
}

}  // namespace

// --- Material ------------------------------------------------------------------------------------

void Material::SetVector(std::string_view property, const glm::vec4& value) {
  // Looked up first: a per-frame set of a known property allocates nothing.
  if (const auto it = vectors_.find(property); it != vectors_.end()) {
    it->second = value;
    return;
  }
  vectors_.emplace(std::string(property), value);
}

glm::vec4 Material::GetVector(std::string_view property) const {
  const auto it = vectors_.find(property);
  return it != vectors_.end() ? it->second : glm::vec4(0.0f);
}

bool Material::HasVector(std::string_view property) const {
  return vectors_.contains(property);
}

// --- MeshRenderer --------------------------------------------------------------------------------

Material& MeshRenderer::material() {
  // A new copy when there is none yet, or when the shared material was swapped since (the copy
  // then belongs to the old one).
  if (!ownMaterial_ || sharedMaterial != ownMaterial_) {
    ownMaterial_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                  : std::make_shared<Material>("Default");
    sharedMaterial = ownMaterial_;
  }
  return *ownMaterial_;
}

Bounds MeshRenderer::bounds() const {
  // The unit shape's corners through the full world matrix: a spinning coin's box turns with it.
  const glm::mat4 m = transform().localToWorldMatrix();
  Bounds b{glm::vec3(std::numeric_limits<float>::infinity()),
           glm::vec3(-std::numeric_limits<float>::infinity())};
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    const glm::vec3 w(m * glm::vec4(corner, 1.0f));
    b.min = glm::min(b.min, w);
    b.max = glm::max(b.max, w);
  }
  return b;
}

// --- ParticleSystem ------------------------------------------------------------------------------

void ParticleSystem::Awake() {
  const int cap = std::clamp(capacity, 0, kMaxParticles);
  if (cap != capacity) {
    LogWarning(kModule, "particle capacity " + std::to_string(capacity) + " on '" +
                            gameObject().name + "' cut to " + std::to_string(cap));
    capacity = cap;
  }
  particles_.assign(static_cast<std::size_t>(capacity), Particle{});
  live_ = 0;
  carry_ = 0.0f;
}

void ParticleSystem::Emit(int count) {
  // Capacity changed after Awake: sized again once, not per frame.
  const int cap = std::clamp(capacity, 0, kMaxParticles);
  if (static_cast<int>(particles_.size()) != cap) {
    particles_.resize(static_cast<std::size_t>(cap));
    live_ = std::min(live_, cap);
  }
  const glm::vec3 origin = transform().position();
  const auto next = [this]() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_ >> 8) / static_cast<float>(1u << 24);  // [0, 1)
  };
  for (int i = 0; i < count && live_ < cap; ++i) {
    // A uniform direction on the sphere.
    const float z = next() * 2.0f - 1.0f;
    const float a = next() * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    Particle& p = particles_[static_cast<std::size_t>(live_++)];
    p.position = origin;
    p.velocity = glm::vec3(r * std::cos(a), r * std::sin(a), z) * speed;
    p.age = 0.0f;
    p.life = lifetime > 0.0f ? lifetime : 0.0f;
  }
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0.0f)) return;
  if (emitting && rate > 0.0f) {
    carry_ += rate * dt;
    const int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    Emit(n);
  }
  for (int i = 0; i < live_;) {
    Particle& p = particles_[static_cast<std::size_t>(i)];
    p.age += dt;
    if (p.age >= p.life) {
      p = particles_[static_cast<std::size_t>(--live_)];  // the last live one takes its place
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
}

// --- Camera --------------------------------------------------------------------------------------

Camera* Camera::main() {
  Engine* engine = Engine::current();
  return engine ? engine->impl().MainCamera() : nullptr;
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  const glm::mat4 world =
      glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Into eye space looking down -z: mirror z, keeping +x to the right.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  const float nearPlane = nearClip > 0.0f ? nearClip : 0.01f;
  const float farPlane = farClip > nearPlane ? farClip : nearPlane + 1.0f;
  const float a = std::isfinite(aspect) && aspect > 0.0f ? aspect : 1.0f;
  return glm::perspective(glm::radians(fov), a, nearPlane, farPlane);
}

bool Camera::IsVisible(const Bounds& box) const {
  const glm::mat4 clip = projectionMatrix(AspectOf(gameObject().engine())) * viewMatrix();
  // Outside when every corner lies beyond one and the same plane of the view volume.
  unsigned inside = 0;  // bit per plane: some corner is on the inner side
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                           (i & 4) ? box.max.z : box.min.z);
    const glm::vec4 c = clip * glm::vec4(corner, 1.0f);
    if (c.x >= -c.w) inside |= 1u;
    if (c.x <= c.w) inside |= 2u;
    if (c.y >= -c.w) inside |= 4u;
    if (c.y <= c.w) inside |= 8u;
    if (c.z >= -c.w) inside |= 16u;
    if (c.z <= c.w) inside |= 32u;
  }
  return inside == 63u;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const Engine& engine = gameObject().engine();
  const glm::ivec2 screen = engine.screenSize();
  const glm::vec4 c = projectionMatrix(AspectOf(engine)) * viewMatrix() * glm::vec4(world, 1.0f);
  const float w = std::abs(c.w) > 1e-6f ? c.w : 1e-6f;
  const float depth = glm::dot(world - transform().position(), transform().forward());
  return {(c.x / w * 0.5f + 0.5f) * static_cast<float>(screen.x),
          (c.y / w * 0.5f + 0.5f) * static_cast<float>(screen.y), depth};
}

}  // namespace ld::engine
