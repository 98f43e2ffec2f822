#pragma once
// The 3D pass: every active MeshRenderer, particle emitter and TextMesh of the engine, seen by the
// main camera, lit by the scene's directional light and ambient colour, fogged with distance.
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
#include "platform/sdl/texture_cache.h"

namespace ld::sdl {

class TextCache;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool ready() const { return program_.valid(); }
  // Clears to the camera's background and draws the scene into a viewport of the given pixels.
  // text may be null (no font): 3D text is then skipped.
  void Draw(engine::Engine& engine, int width, int height, TextCache* text);
  TextureCache& textures() { return textures_; }

 private:
  struct Mesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLsizei count = 0;
  };
  struct DrawItem {
    const engine::MeshRenderer* renderer;
    const engine::Material* material;
    glm::mat4 model;
    float depth;
    int level;  // index into kSlices
  };
  static constexpr int kLevels = 4;
  void UploadMeshes();
  void DrawMesh(engine::MeshShape shape, int level, const glm::mat4& model, const glm::vec4& color,
                float emission, GLuint texture, const glm::vec4& curve);
  void UpdateCurve(engine::Engine& engine);
  void DrawParticles(engine::Engine& engine, const glm::mat4& cameraRotation);
  void DrawTextMeshes(engine::Engine& engine, const glm::mat4& cameraRotation, TextCache& text);

  GlProgram program_;
  Mesh meshes_[5][kLevels];
  GLuint particleTexture_ = 0;
  TextureCache textures_;
  glm::vec4 curve_{0.0f};
  std::unordered_map<const engine::Material*, glm::vec4> curveSeen_, curveSeenLast_;
  std::vector<DrawItem> opaque_;
  std::vector<DrawItem> transparent_;
  int frames_ = 0;
  struct {
    GLint model, normalMatrix, view, projection, curve, color, emission, useTexture, texture,
        lightDirection, lightColor, ambientColor, fogColor, fogRange;
  } u_{};
};

}  // namespace ld::sdl
