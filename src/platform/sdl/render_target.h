#pragma once
// Where the 3D pass draws: straight into the window when it is drawn at full size without
// multisampling, else into offscreen buffers (multisampled, and/or smaller than the window) that
// are resolved and scaled up into the window before the interface is drawn over them at full
// size, so text stays sharp at any render scale.
#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace ld::sdl {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Binds the framebuffer the 3D pass draws into for a window of `window` pixels, with `samples`
  // (0, 2 or 4, lowered to what the driver offers) and the scale (0.5 to 1); returns its size.
  glm::ivec2 Begin(glm::ivec2 window, int samples, float scale);
  // Puts the 3D picture into the window's framebuffer, which is bound afterwards.
  void Finish();
  // The samples in use (after the driver's limit), for the overlay.
  int samples() const { return samples_; }

  // The drawn size for a window and scale: at least one pixel, rounded to whole pixels.
  static glm::ivec2 ScaledSize(glm::ivec2 window, float scale);

 private:
  struct Buffers {
    GLuint framebuffer = 0, color = 0, depth = 0;
    glm::ivec2 size{0};
    int samples = 0;
  };
  static bool Make(Buffers& buffers, glm::ivec2 size, int samples, bool depth);
  static void Free(Buffers& buffers);

  Buffers drawn_;     // what the 3D pass draws into (multisampled when asked)
  Buffers resolved_;  // single-sampled copy of a multisampled picture, before it is scaled
  glm::ivec2 window_{0};
  int samples_ = 0;
  bool offscreen_ = false;
  bool failed_ = false;  // the driver refused the buffers once: draw straight into the window
};

}  // namespace ld::sdl
