#pragma once
// How the 3D picture is drawn this frame: the saved anti-aliasing and render scale (or the
// automatic scale's pick), applied through the render target. Read from the store when the window
// opens; a repeatable run (fixed frame times, for screenshots and replays) keeps an automatic
// scale at full size, so its pictures do not depend on how busy the machine is.
#include <glm/glm.hpp>

#include "platform/sdl/graphics_settings.h"
#include "platform/sdl/render_scale_governor.h"
#include "platform/sdl/render_target.h"

namespace ld::sdl {

class PictureControl {
 public:
  // Needs the GL context current (it asks the driver which renderer it is).
  explicit PictureControl(bool repeatable);
  // Binds where the 3D pass draws; returns the pixels it draws at.
  glm::ivec2 BeginScene(glm::ivec2 window);
  // Puts the 3D picture into the window for the interface pass. On a software renderer the 3D
  // picture is also handed to its rasterizer threads now, so they shade it while this thread
  // works through the interface's draws; the swap then waits for the interface only (llvmpipe at
  // 540x960 with two threads: a run frame about 1 ms shorter, the first menu frame's swap from
  // about 12 ms to 8). A GPU that draws in tiles would store and reload the picture for it.
  void EndScene();
  // A finished frame's time, for the automatic scale. Now and then the saved choices are read
  // again, so a settings screen's change shows within a second.
  void AddFrame(double frameMs);
  float scale() const;
  // The samples in use, or kSmoothEdges when the edges are smoothed instead.
  int samples() const { return target_.smoothing() ? kSmoothEdges : target_.samples(); }

 private:
  void Load();
  GraphicsSettings settings_;
  bool software_ = false;
  bool repeatable_ = false;
  bool adapt_ = false;
  int frames_ = 0;
  RenderScaleGovernor governor_;
  RenderTarget target_;
};

}  // namespace ld::sdl
