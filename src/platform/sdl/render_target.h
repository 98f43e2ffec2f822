#pragma once
// Where the 3D pass draws: straight into the window when it is drawn at full size without
// multisampling, else into offscreen buffers (multisampled, and/or smaller than the window) that
// are resolved and scaled up into the window before the interface is drawn over them at full
// size, so text stays sharp at any render scale. With edge smoothing the picture is drawn into a
// texture, always offscreen, and goes into the window through the smoothing shader.
#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/sdl/edge_smoothing.h"

namespace ld::sdl {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Binds the framebuffer the 3D pass draws into for a window of `window` pixels, with `samples`
  // (0, 2 or 4, lowered to what the driver offers) and the scale (0.5 to 1), its edges smoothed
  // when `smooth` (then without multisampling); returns its size.
  glm::ivec2 Begin(glm::ivec2 window, int samples, float scale, bool smooth = false);
  // Puts the 3D picture into the window's framebuffer, which is bound afterwards.
  void Finish();
  // The samples in use (after the driver's limit), for the overlay.
  int samples() const { return samples_; }
  // Whether this frame's edges are smoothed (off again when the driver refused the buffers).
  bool smoothing() const { return smooth_; }

  // The drawn size for a window and scale: at least one pixel, rounded to whole pixels.
  static glm::ivec2 ScaledSize(glm::ivec2 window, float scale);

 private:
  struct Buffers {
    GLuint framebuffer = 0, color = 0, depth = 0;
    GLuint texture = 0;  // the colour as a texture instead of `color`, for the smoothing shader
    glm::ivec2 size{0};
    int samples = 0;
  };
  static bool Make(Buffers& buffers, glm::ivec2 size, int samples, bool depth,
                   bool texture = false);
  static void Free(Buffers& buffers);

  Buffers drawn_;     // what the 3D pass draws into (multisampled when asked)
  Buffers resolved_;  // single-sampled copy of a multisampled picture, before it is scaled
  glm::ivec2 window_{0};
  int samples_ = 0;
  bool smooth_ = false;
  bool offscreen_ = false;
  bool failed_ = false;  // the driver refused the buffers once: draw straight into the window
  EdgeSmoothing smoothing_;
};

}  // namespace ld::sdl
