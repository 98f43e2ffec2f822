#pragma once
// Draw calls and vertices submitted this frame, counted by the passes that draw, read by the frame
// statistics and the frame-time overlay.
#include <cstdint>

namespace ld::sdl {

struct DrawTally {
  int calls = 0;
  std::int64_t vertices = 0;

  void Add(std::int64_t vertexCount, std::int64_t instances = 1) {
    ++calls;
    vertices += vertexCount * instances;
  }
  static DrawTally& frame() {
    static DrawTally tally;
    return tally;
  }
};

}  // namespace ld::sdl
