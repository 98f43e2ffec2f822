#include "platform/sdl/screenshot_writer.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/log.h"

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
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      flipped.data(), width, height, 32, static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    engine::LogError("Screenshot", std::string("no surface: ") + SDL_GetError());
    return false;
  }
  // A developer's screenshot folder may not exist yet.
  if (const std::filesystem::path folder = std::filesystem::path(path).parent_path();
      !folder.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) {
    engine::LogError("Screenshot", "could not write " + path + ": " + IMG_GetError());
    return false;
  }
  engine::Log("Screenshot", "wrote " + path);
  return true;
}

}  // namespace ld::sdl
