#pragma once
// The interface pass, drawn over the 3D scene: every active canvas (lowest sorting order first),
// its elements depth first in hierarchy order (later siblings on top). Images are flat or sprite
// quads with fill amounts and rounded corners; texts come from the text cache at the size the
// canvas scale gives, tinted by their colour.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/text_cache.h"

namespace ld::sdl {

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

  // Renders, with no GL context needed, the texts the engine's interface would draw now, so that
  // the next Draw finds them made (the first frame's, while the window opens).
  static void PrepareTexts(engine::Engine& engine, TextCache& text);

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
  // How a label is asked of the text cache; none when it is not drawn.
  struct TextLayout {
    float objectScale = 1.0f;
    int pixelSize = 0;
    float baseWidth = 0.0f, baseHeight = 0.0f;  // the box, before the object's scale
    TextAlign align = TextAlign::Center;
    bool number = false;  // digits only: drawn from a digit strip
    static std::optional<TextLayout> Of(const engine::Text& label, const engine::UIRect& rect,
                                        float canvasScale, float textScale);
    // The wrap width at a size: the box's, or 0 (no wrapping) when the box is under 1.5 em.
    int WrapAt(int size) const { return baseWidth > size * 1.5f ? static_cast<int>(baseWidth) : 0; }
  };
  // Calls visit(object, rect) for each element drawn under node, in drawing order.
  template <class Visit>
  static void VisitDrawn(engine::Transform& node, bool isRoot, Visit&& visit);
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
