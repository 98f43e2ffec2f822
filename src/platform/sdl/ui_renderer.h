#pragma once
// The interface pass, drawn over the 3D scene: every active canvas (lowest sorting order first),
// its elements depth first in hierarchy order (later siblings on top). Images are flat or sprite
// quads with fill amounts and rounded corners; texts come from the text cache at the size the
// canvas scale gives, tinted by their colour.
#include <array>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/sdl/gl_program.h"

namespace ld::sdl {

class TextCache;
class TextureCache;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // text may be null (no font): texts are then skipped.
  void Draw(engine::Engine& engine, int width, int height, TextureCache& textures, TextCache* text);
  // A dimmed screen with a centred caption over everything (the desktop stand-in for an advert).
  void DrawOverlay(const std::string& caption, int width, int height, TextCache* text);
  // Small left-aligned lines on a dark box in the top-left corner (the frame-time overlay).
  void DrawCornerText(const std::string& caption, int width, int height, TextCache* text);

  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
  };

 private:
  // The state both passes draw in: screen pixels, no depth test, alpha blended. False when there
  // is nothing to draw with.
  bool BeginPass(int width, int height);
  void EndPass();
  void DrawTree(engine::Transform& node, bool isRoot, float canvasScale, TextureCache& textures,
                TextCache* text);
  void DrawImage(const engine::Image& image, const engine::UIRect& rect, float canvasScale,
                 TextureCache& textures);
  void DrawFocusRing(const engine::UIRect& rect, float cornerRadius, float canvasScale);
  void DrawText(const engine::Text& label, const engine::UIRect& rect, float canvasScale,
                TextCache& text);
  void Submit(const std::vector<Vertex>& vertices, const glm::vec4& color, GLuint texture,
              const engine::UIRect& rect, float cornerRadius);

  // The program for a quad: textured or not, with rounded corners or not (indexed in that order).
  struct Program {
    GlProgram gl;
    bool built = false;
    bool projected = false;  // this pass's projection set
    GLint projection = -1, color = -1, rect = -1, radius = -1;
  };
  // Null when that program did not build (its quads are then not drawn).
  Program* Use(bool textured, bool rounded);

  std::array<Program, 4> programs_;
  const Program* current_ = nullptr;
  glm::mat4 projection_{1.0f};
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  std::vector<Vertex> scratch_;
  const engine::Component* focus_ = nullptr;  // the focused button of this pass, if drawn
  float textScale_ = 1.0f;
};

}  // namespace ld::sdl
