#pragma once
// Writes an 8-bit RGBA picture as a PNG file, through zlib: the screenshots are the only pictures
// the game writes, and an image library would load a dozen more at every start.
#include <cstdint>
#include <string>
#include <vector>

namespace ld::sdl {

// rgba: width * height pixels, rows top down. False with the reason in `error` on failure.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
              std::string& error);

// The file's bytes, for WritePng and tests.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::uint8_t* rgba);

}  // namespace ld::sdl
