#pragma once
// Writes the frame just drawn (the GL back buffer) to a PNG file.
#include <string>

namespace ld::sdl {

// Reads width x height pixels from the bound framebuffer; false (and logged) when it fails.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace ld::sdl
