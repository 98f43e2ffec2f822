/*
 * Chooses per frame between the window's framebuffer and offscreen buffers, and brings an
 * offscreen picture back to the window. Begin settles the samples, size and smoothing and keeps
 * them in members; Finish relies on them, so the two must be called in pairs around the 3D pass.
 * Buffers are kept from frame to frame and remade when their size or kind changes. Once the driver
 * refuses a set, the object draws straight into the window from then on.
 */
#include "platform/sdl/render_target.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace ld::sdl {

// Deletes GL objects, so the context they were made in must still be current.
RenderTarget::~RenderTarget() {
  Free(drawn_);
  Free(resolved_);
}

glm::ivec2 RenderTarget::ScaledSize(glm::ivec2 window, float scale) {
  // Clamping does not remove a NaN, so a scale that is not finite counts as full size. For
  // example, 1366 x 768 at 0.7 gives 956.2 x 537.6, rounded to 956 x 538; a window of zero size
  // gives 1 x 1, since buffers need at least one pixel.
  const float s = std::isfinite(scale) ? std::clamp(scale, 0.5f, 1.0f) : 1.0f;
  return glm::max(glm::ivec2(glm::round(glm::vec2(window) * s)), glm::ivec2(1));
}

void RenderTarget::Free(Buffers& b) {
  if (b.framebuffer) glDeleteFramebuffers(1, &b.framebuffer);
  if (b.color) glDeleteRenderbuffers(1, &b.color);
  if (b.depth) glDeleteRenderbuffers(1, &b.depth);
  if (b.texture) glDeleteTextures(1, &b.texture);
  // Zeroed names make a second Free harmless and tell Make that nothing is there to reuse.
  b = {};
}

// Leaves `b` complete and returns true, or leaves it empty and returns false. The framebuffer
// binding differs between the reuse and the rebuild path, so Begin binds what it needs afterwards.
bool RenderTarget::Make(Buffers& b, glm::ivec2 size, int samples, bool depth, bool texture) {
  if (b.framebuffer && b.size == size && b.samples == samples && (b.depth != 0) == depth &&
      (b.texture != 0) == texture)
    return true;
  Free(b);
  glGenFramebuffers(1, &b.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
  if (texture) {
    // Linear filtering: the smoothing shader's taps fall between texels, and a smaller picture
    // is scaled up by the same reads.
    glGenTextures(1, &b.texture);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.texture, 0);
  } else {
    glGenRenderbuffers(1, &b.color);
    glBindRenderbuffer(GL_RENDERBUFFER, b.color);
    // With 0 samples this makes ordinary single-sampled storage, so one call serves both the drawn
    // and the resolved buffers.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.color);
  }
  if (depth) {
    glGenRenderbuffers(1, &b.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x,
                                     size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
  }
  b.size = size;
  b.samples = samples;
  // Asks about the bound framebuffer, so it has to come before the unbinding.
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) Free(b);
  return complete;
}

glm::ivec2 RenderTarget::Begin(glm::ivec2 window, int samples, float scale, bool smooth) {
  window_ = window;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Smoothing and multisampling exclude each other: the colour texture is single-sampled, and a
  // multisampled depth buffer beside it would make the framebuffer incomplete.
  samples_ = smooth ? 0 : std::clamp(samples, 0, std::max(maxSamples, 0));
  if (samples_ == 1) samples_ = 0;
  smooth_ = smooth && !failed_ && smoothing_.usable();
  const glm::ivec2 size = ScaledSize(window, scale);
  // A window of 800 x 600 at scale 1 with 0 samples needs no buffers. With 4 samples at scale 0.5
  // it needs two, both 400 x 300: drawn_ with 4 samples and depth, resolved_ with neither.
  offscreen_ = !failed_ && (smooth_ || samples_ > 0 || size != window);
  if (offscreen_) {
    const bool ok = Make(drawn_, size, samples_, true, smooth_) &&
                    (samples_ == 0 || Make(resolved_, size, 0, false));
    if (!ok) {
      // Without buffers the picture is drawn as before: full size, no multisampling.
      engine::LogWarning("Renderer",
                         "offscreen buffers refused by the driver; drawing at full "
                         "size without anti-aliasing");
      // Stays set for the life of the object, so a refusal is logged once and not retried each
      // frame.
      failed_ = true;
      offscreen_ = false;
      smooth_ = false;
      Free(drawn_);
      Free(resolved_);
    }
  }
  if (!offscreen_) {
    samples_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return window;
  }
  // No resolve takes place without multisampling, so the memory of an earlier setting is given
  // back.
  if (samples_ == 0) Free(resolved_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawn_.framebuffer);
  return size;
}

void RenderTarget::Finish() {
  if (!offscreen_) return;
  const glm::ivec2 size = drawn_.size;
  GLuint source = drawn_.framebuffer;
  if (samples_ > 0) {
    // A multisampled picture is resolved at its own size first: scaling and resolving at once
    // is not allowed, and the window's format may differ from the buffer's.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolved_.framebuffer;
  }
  // Depth is not needed past the 3D pass: say so, so a tiled GPU need not write it back.
  glBindFramebuffer(GL_FRAMEBUFFER, drawn_.framebuffer);
  const GLenum depth = GL_DEPTH_ATTACHMENT;
  // Has to follow the resolve's binding changes, as it acts on the bound framebuffer. Colour is
  // not named, because without multisampling it is still read below.
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
  if (smooth_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // When the shader pass returns false, the plain copy below shows the picture unsmoothed;
    // smoothing implies 0 samples, so `source` is still drawn_.
    if (smoothing_.Draw(drawn_.texture, size, window_)) return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes copy pixel for pixel; otherwise linear filtering blends neighbours while
  // stretching, say, 400 x 300 over 800 x 600.
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, window_.x, window_.y, GL_COLOR_BUFFER_BIT,
                    size == window_ ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace ld::sdl
