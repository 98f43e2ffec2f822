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

namespace {

// Rotation and scale of a transform relative to its parent. Most model parts are not turned: they
// skip the quaternion.
glm::mat3 LocalMatrix(const Transform& t) {
  const glm::quat& q = t.localRotation;
  glm::mat3 m(1.0f);
  if (q.w != 1.0f || q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) m = glm::mat3_cast(q);
  for (int c = 0; c < 3; ++c) m[c] *= t.localScale[c];
  return m;
}

}  // namespace

MeshRenderer::Placement MeshRenderer::PlacementOf(const Transform* t) {
  return t ? Compose(PlacementOf(t->parent()), *t) : Placement{};
}

MeshRenderer::Placement MeshRenderer::Compose(const Placement& parent, const Transform& t) {
  // The chain of 3x3 matrices and offsets is cheaper than the chain of 4x4 matrices.
  return {parent.m * LocalMatrix(t), parent.m * t.localPosition + parent.offset};
}

Bounds MeshRenderer::BoundsUnder(const Placement& parent) const {
  // The unit shape's box through the world placement: it turns with a spinning coin.
  const Transform& t = transform();
  const glm::mat3 m = parent.m * LocalMatrix(t);
  const glm::vec3 offset = parent.m * t.localPosition + parent.offset;
  const glm::vec3 half = 0.5f * (glm::abs(m[0]) + glm::abs(m[1]) + glm::abs(m[2]));
  return {offset - half, offset + half};
}

void MeshRenderer::PlanesInto(const glm::vec4* world, const Placement& space, Planes& out) {
  // A point x of the space is m x + offset in the world: n.(m x + offset) + d = (mT n).x + n.offset
  // + d.
  const glm::mat3 mt = glm::transpose(space.m);
  for (int i = 0; i < Planes::kCount; ++i) {
    glm::vec3 n(0.0f);
    float d = 1.0f;
    if (i < 6) {
      n = mt * glm::vec3(world[i]);
      d = glm::dot(glm::vec3(world[i]), space.offset) + world[i].w;
    }
    out.nx[i] = n.x;
    out.ny[i] = n.y;
    out.nz[i] = n.z;
    out.d[i] = d;
    out.ax[i] = std::abs(n.x);
    out.ay[i] = std::abs(n.y);
    out.az[i] = std::abs(n.z);
  }
}

bool MeshRenderer::InPlanes(const Planes& p) const {
  // Outside when the box lies wholly beyond one of the planes: its centre's distance plus its
  // reach toward the plane's normal is still behind it. (The transform through the object, whose
  // accessor is inline, not through Component's, which is a call.)
  const Transform& t = gameObject().transform();
  const glm::quat& q = t.localRotation;
  glm::vec3 half;
  if (q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
    half = 0.5f * glm::abs(t.localScale);
  } else {
    const glm::mat3 m = LocalMatrix(t);
    half = 0.5f * (glm::abs(m[0]) + glm::abs(m[1]) + glm::abs(m[2]));
  }
  const glm::vec3 c = t.localPosition;
  // No early exit: the planes are tested side by side.
  float reach[Planes::kCount];
  for (int i = 0; i < Planes::kCount; ++i)
    reach[i] = p.nx[i] * c.x + p.ny[i] * c.y + p.nz[i] * c.z + p.d[i] + p.ax[i] * half.x +
               p.ay[i] * half.y + p.az[i] * half.z;
  bool inside = true;
  for (int i = 0; i < Planes::kCount; ++i) inside &= !(reach[i] < 0.0f);
  return inside;
}

Bounds MeshRenderer::bounds() const {
  return BoundsUnder(PlacementOf(transform().parent()));
}

// Only renderers that are on are tested for visibility each frame: a pooled object waiting in its
// pool costs nothing.
void MeshRenderer::OnEnable() {
  if (listedBy_) return;
  listedBy_ = &gameObject().engine();
  listedBy_->impl().RendererOn(*this);
}

void MeshRenderer::OnDisable() {
  if (listedBy_) listedBy_->impl().RendererOff(*this);
}

// A renderer freed without its OnDisable (removed outside the lifecycle) must not stay listed.
MeshRenderer::~MeshRenderer() {
  if (listedBy_) listedBy_->impl().RendererOff(*this);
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

const glm::vec4* Camera::Frustum() const {
  const Transform& t = transform();
  const glm::vec3 position = t.position();
  const glm::quat rotation = t.rotation();
  const glm::vec4 lens(fieldOfView, nearClip, farClip, AspectOf(gameObject().engine()));
  if (position == frustumPosition_ && rotation == frustumRotation_ && lens == frustumLens_)
    return planes_;
  frustumPosition_ = position;
  frustumRotation_ = rotation;
  frustumLens_ = lens;
  // Planes from the rows of the clip matrix: inside is row3 +- row(i) >= 0.
  const glm::mat4 clip = projectionMatrix(lens.w) * viewMatrix();
  const glm::mat4 rows = glm::transpose(clip);
  for (int i = 0; i < 3; ++i) {
    planes_[2 * i] = rows[3] + rows[i];
    planes_[2 * i + 1] = rows[3] - rows[i];
  }
  return planes_;
}

bool Camera::IsVisible(const Bounds& box) const {
  return BoxInPlanes(Frustum(), box);
}

bool Camera::BoxInPlanes(const glm::vec4* planes, const Bounds& box) {
  // Outside when the box lies wholly beyond one of the planes: its corner furthest along the
  // plane's normal is still behind it.
  for (int i = 0; i < 6; ++i) {
    const glm::vec4& p = planes[i];
    const glm::vec3 far(p.x >= 0.0f ? box.max.x : box.min.x, p.y >= 0.0f ? box.max.y : box.min.y,
                        p.z >= 0.0f ? box.max.z : box.min.z);
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return false;
  }
  return true;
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

Camera::Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
  const Engine& engine = gameObject().engine();
  const glm::ivec2 screen = engine.screenSize();
  const glm::vec2 size{std::max(screen.x, 1), std::max(screen.y, 1)};
  const glm::vec2 ndc = screenPoint / size * 2.0f - 1.0f;
  const glm::mat4 inverse = glm::inverse(projectionMatrix(AspectOf(engine)) * viewMatrix());
  const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  Ray ray;
  ray.origin = glm::vec3(nearPoint) / nearPoint.w;
  const glm::vec3 toFar = glm::vec3(farPoint) / farPoint.w - ray.origin;
  const float length = glm::length(toFar);
  ray.direction = length > 0.0f ? toFar / length : transform().forward();
  return ray;
}

}  // namespace ld::engine
