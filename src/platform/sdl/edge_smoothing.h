#pragma once
// A cheap smoothing of the 3D picture's stair-stepped edges, in place of multisampling where that
// costs too much (a software renderer shades every sample). The picture, drawn once per pixel into
// a texture, is copied into the window through a shader that finds where the brightness changes
// sharply and blends a few texels along the edge's run, never across it: nine texture reads a
// pixel, and flat areas keep their one read's colour. It runs before the interface is drawn, so
// text and icons stay sharp.
#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/sdl/gl_program.h"

namespace ld::sdl {

class EdgeSmoothing {
 public:
  EdgeSmoothing() = default;
  ~EdgeSmoothing();
  EdgeSmoothing(const EdgeSmoothing&) = delete;
  EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

  // Draws `scene` (a texture of `sceneSize` texels) over the whole of the bound framebuffer of
  // `target` pixels, scaled with linear filtering where the sizes differ. The shader is built on
  // the second call; false before that and when it cannot be built (the caller then copies the
  // picture plainly).
  bool Draw(GLuint scene, glm::ivec2 sceneSize, glm::ivec2 target);
  // False once the shader has failed to build.
  bool usable() const { return !tried_ || program_.valid(); }

 private:
  GlProgram program_;
  GLuint vao_ = 0;
  bool tried_ = false;
  int calls_ = 0;
};

}  // namespace ld::sdl
