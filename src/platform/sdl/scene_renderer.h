#pragma once
// The 3D pass: every active MeshRenderer, particle emitter and TextMesh of the engine, seen by the
// main camera, lit by the scene's directional light and ambient colour, fogged with distance.
// Shapes are drawn instanced, one draw call per unit mesh and texture (see InstanceBatcher); the
// light and fog are worked out per vertex, which for flat faces is exactly what per pixel gives.
//
// The track curve: each vertex is bent in view space by its material's "_QOffset" vector,
// x += q.x * d^2 and y += q.y * d^2, d being the distance in front of the camera in world units.
// A material without "_QOffset" uses the one most recently seen on any material, so the whole world
// curves together (the runner and props bend with the track they stand on).
#include <memory>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/instance_batcher.h"
#include "platform/sdl/texture_cache.h"

namespace ld::sdl {

class TextCache;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool ready() const { return flat_.valid(); }
  // Clears to the camera's background and draws the scene into a viewport of the given pixels.
  // text may be null (no font): 3D text is then skipped.
  void Draw(engine::Engine& engine, int width, int height, TextCache* text);
  // Builds what the first frame did not need (the textured shapes' program), once it is shown.
  void Prepare();
  TextureCache& textures() { return textures_; }

 private:
  struct Mesh {
    GLuint vertices = 0, indices = 0;  // buffers, made on the mesh's first use
    GLsizei count = 0;                 // indices (16 bits each)
    bool made = false;
  };
  struct Uniforms {
    GLint view, projection, lightDirection, lightColor, ambientColor, fogColor, fogRange, texture;
  };
  struct Extra {  // a batch drawn after the see-through shapes (particles, 3D text)
    InstanceBatcher::Key key;
    int first, count;
  };
  static constexpr int kLevels = 8;              // cut along z (see kSlices)
  static constexpr int kVariants = kLevels + 1;  // and the coarse shape
  static int MeshIndex(engine::MeshShape shape, int level);
  static int CoarseMeshIndex(engine::MeshShape shape);
  // The unit mesh of an index, its buffers made on first use; count 0 when it cannot be made.
  const Mesh& MeshAt(int index);
  void MakeVertexArray();
  bool BuildProgram(GlProgram& program, Uniforms& u, bool textured);
  // The program for a batch's texture (built on first need); null when it cannot be built.
  const Uniforms* Use(std::uint32_t texture, const glm::mat4& view, const glm::mat4& projection,
                      const engine::RenderSettings& settings);
  void DrawBatch(const InstanceBatcher::Key& key, int first, int count);
  void UpdateCurve(engine::Engine& engine);
  void GatherParticles(engine::Engine& engine, const glm::mat4& cameraRotation);
  void GatherTextMeshes(engine::Engine& engine, const glm::mat4& cameraRotation, TextCache& text);

  GlProgram flat_, textured_;
  Uniforms flatU_{}, texturedU_{};
  bool texturedFailed_ = false;
  const GlProgram* current_ = nullptr;
  GLuint vao_ = 0, instanceVbo_ = 0;
  Mesh meshes_[5 * kVariants];
  int boundMesh_ = -1;  // whose buffers the vertex array reads
  GLuint particleTexture_ = 0;
  TextureCache textures_;
  glm::vec4 curve_{0.0f};
  std::unordered_map<const engine::Material*, glm::vec4> curveSeen_, curveSeenLast_;
  InstanceBatcher batcher_;
  std::vector<Instance> extraInstances_;
  std::vector<Extra> extras_;
  int frames_ = 0;
};

}  // namespace ld::sdl
