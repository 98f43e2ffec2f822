#include "platform/sdl/screenshot_writer.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <GLES3/gl3.h>
#include "platform/engine/log.h"
#include "platform/sdl/png_file.h"

namespace ld::sdl {

bool WriteScreenshot(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> pixels(row * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom up, PNG rows top down; the picture is opaque whatever alpha blending left.
  std::vector<std::uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y) {
    std::memcpy(&flipped[static_cast<size_t>(y) * row],
                &pixels[static_cast<size_t>(height - 1 - y) * row], row);
  }
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  // A developer's screenshot folder may not exist yet.
  if (const std::filesystem::path folder = std::filesystem::path(path).parent_path();
      !folder.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
  }
  if (std::string error; !WritePng(path, width, height, flipped.data(), error)) {
    engine::LogError("Screenshot", "could not write " + path + ": " + error);
    return false;
  }
  engine::Log("Screenshot", "wrote " + path);
  return true;
}

}  // namespace ld::sdl
