#pragma once
// What the renderer draws, kept as plain data on components: mesh renderers with shared materials,
// particle emitters, the main camera, and scene-wide light and fog. Nothing here draws; the SDL
// front end reads it. Textures are small RGBA images registered by name (the game makes them in
// code).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component.h"
#include "platform/engine/physics.h"

namespace ld::engine {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4
};

class Material {
 public:
  explicit Material(std::string materialName, glm::vec4 materialColor = glm::vec4(1.0f))
      : name(std::move(materialName)), color(materialColor) {}
  std::string name;
  glm::vec4 color{1.0f};
  float emission = 0.0f;                       // 0 lit, 1 unlit full bright
  std::shared_ptr<const Texture> mainTexture;  // may be empty: flat colour

  void SetVector(std::string_view property, const glm::vec4& value);
  glm::vec4 GetVector(std::string_view property) const;  // zero when never set
  bool HasVector(std::string_view property) const;

 private:
  std::map<std::string, glm::vec4, std::less<>> vectors_;
};

enum class MeshShape { Box, Ramp, Cylinder, Sphere, Quad };

// Draws a unit shape (1 x 1 x 1 centred on the object, a ramp rising toward +z) scaled by the
// object's world transform, with a material shared by every renderer that holds it.
class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  std::shared_ptr<Material> sharedMaterial;
  // A copy owned by this renderer, made on first use (so changes touch only this object).
  Material& material();
  Bounds bounds() const;  // world box of the drawn shape
  // True when the renderer is enabled, its object active, and it was inside the main camera's view
  // the last time the camera tested it (the engine tests every renderer that is on once per frame;
  // one switched off reads false at once).
  bool isVisible() const { return visible_; }

  void OnEnable() override;
  void OnDisable() override;
  ~MeshRenderer() override;

 private:
  friend class Engine;
  // A world placement as a 3x3 matrix (rotation and scale) and an offset.
  struct Placement {
    glm::mat3 m{1.0f};
    glm::vec3 offset{0.0f};
  };
  // The world placement of a transform (identity for none), walked up its parent chain.
  static Placement PlacementOf(const Transform* transform);
  // A transform's world placement from its parent's.
  static Placement Compose(const Placement& parent, const Transform& transform);
  // The world box when the parent's placement is `parent`.
  Bounds BoundsUnder(const Placement& parent) const;
  // Planes n.x + d >= 0 (inside), with |n| kept for box tests, laid out a component at a time so
  // that the compiler tests several planes at once. Six are used; the rest never cut anything.
  struct Planes {
    static constexpr int kCount = 8;
    float nx[kCount], ny[kCount], nz[kCount], d[kCount];
    float ax[kCount], ay[kCount], az[kCount];  // |n|
  };
  // The view's six planes in the space of a placement, so that the renderers under it are tested
  // without their world boxes.
  static void PlanesInto(const glm::vec4* world, const Placement& space, Planes& out);
  // Whether the shape's box in its parent's space lies (partly) inside planes of that space.
  bool InPlanes(const Planes& parentPlanes) const;
  bool visible_ = false;
  // Where the renderer stands in its engine's list of renderers that are on; null while off.
  Engine* listedBy_ = nullptr;
  std::size_t slot_ = 0;
  std::shared_ptr<Material> ownMaterial_;  // the copy material() made, while it is still in use
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float life = 1.0f;
};

// A simple emitter: while emitting it spawns `rate` particles a second at its position, moving out
// at `speed` in random directions and fading over `lifetime`. Capacity is fixed: no allocation per
// frame.
class ParticleSystem : public Component {
 public:
  glm::vec4 color{1.0f, 0.9f, 0.3f, 1.0f};
  float rate = 40.0f;
  float lifetime = 0.5f;
  float speed = 4.0f;
  float size = 0.3f;
  float gravity = 0.0f;
  int capacity = 64;
  bool emitting = false;  // the emit flag

  void Play() { emitting = true; }
  void Stop() { emitting = false; }
  void Emit(int count);
  bool isPlaying() const { return emitting; }
  // The first liveCount() entries are the live particles.
  const std::vector<Particle>& particles() const { return particles_; }
  int liveCount() const { return live_; }

  void Awake() override;
  void Simulate(float dt);  // engine

 private:
  std::vector<Particle> particles_;  // the first live_ are alive
  int live_ = 0;
  float carry_ = 0.0f;
  std::uint32_t noise_ = 0x9E3779B9u;  // own generator: effects leave the game's sequence alone
};

// A perspective camera looking along its object's forward (+z), with +x to the right of the picture
// and +y up. viewMatrix() maps into OpenGL's eye space (looking down -z), which mirrors the world:
// triangle winding flips, so a renderer culling back faces must swap its front face. The first
// enabled camera tagged "MainCamera" (else the first enabled one) is the main camera.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 400.0f;
  glm::vec4 backgroundColor{0.55f, 0.75f, 0.95f, 1.0f};

  static Camera* main();
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  // Whether a world box lies (partly) inside the view, for the current screen's aspect.
  bool IsVisible(const Bounds& box) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;  // pixels, y up; z = depth
  // The ray from the camera through a screen point (pixels, y up): its origin on the near plane
  // and its unit direction.
  struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
  };
  Ray ScreenPointToRay(glm::vec2 screenPoint) const;

 private:
  friend class Engine;
  // The view volume's six planes, made again only when the camera or its lens has changed: the
  // engine tests every renderer against them each frame.
  const glm::vec4* Frustum() const;
  static bool BoxInPlanes(const glm::vec4* planes, const Bounds& box);
  mutable glm::vec4 planes_[6];
  mutable glm::vec3 frustumPosition_{0.0f};
  mutable glm::quat frustumRotation_{0.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec4 frustumLens_{0.0f};  // field of view, near, far, aspect
};

// Scene-wide lighting and fog, set by scene builders.
struct RenderSettings {
  glm::vec3 lightDirection{-0.4f, -1.0f, 0.5f};  // direction the light travels
  glm::vec3 lightColor{1.0f, 0.97f, 0.9f};
  glm::vec3 ambientColor{0.45f, 0.5f, 0.6f};
  glm::vec3 fogColor{0.7f, 0.82f, 0.95f};
  float fogStart = 80.0f;
  float fogEnd = 260.0f;
};

}  // namespace ld::engine
