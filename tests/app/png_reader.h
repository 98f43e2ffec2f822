/*
 * Loads a PNG into memory and decodes it in two stages. The first walks the chunks, checks each
 * checksum, takes the size from the header and gathers the compressed data; the second inflates
 * that data and undoes the row filters from the top down, as a row may depend on the one above. A
 * false result can leave the output partly filled, so use the picture only after true.
 */
#pragma once
// Reads back the PNG files the game writes (8-bit RGBA, not interlaced, any row filter), for tests
// that look at screenshots.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

namespace ld::test {

struct PngPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows top down
};

inline bool DecodePng(const std::vector<std::uint8_t>& file, PngPicture& out) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) return false;
  const auto u32 = [&file](std::size_t at) {
    return (std::uint32_t(file[at]) << 24) | (std::uint32_t(file[at + 1]) << 16) |
           (std::uint32_t(file[at + 2]) << 8) | file[at + 3];
  };
  std::vector<std::uint8_t> packed;
  bool header = false;
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::uint32_t size = u32(at);
    const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           file.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const std::size_t data = at + 8;
    if (data + size + 4 > file.size()) return false;
    // The checksum covers the four type bytes and the data but not the length, hence the start at
    // at + 4 and the size + 4.
    if (crc32(0L, &file[at + 4], size + 4) != u32(data + size)) return false;
    if (type == "IHDR") {
      out.width = static_cast<int>(u32(data));
      out.height = static_cast<int>(u32(data + 4));
      if (file[data + 8] != 8 || file[data + 9] != 6 || file[data + 12] != 0) return false;
      header = true;
    } else if (type == "IDAT") {
      // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
      packed.insert(packed.end(), &file[data], &file[data] + size);
    } else if (type == "IEND") {
      break;
    }
    at = data + size + 4;
  }
  if (!header || out.width <= 0 || out.height <= 0) return false;
  const std::size_t row = static_cast<std::size_t>(out.width) * 4;
  // Each row is preceded by its filter byte: a picture 37 wide and 11 high needs (148 + 1) * 11 =
  // 1639 bytes.
  std::vector<std::uint8_t> raw((row + 1) * static_cast<std::size_t>(out.height));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // A stream that is too short can still inflate without error, so the size is compared as well.
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return false;
  out.rgba.assign(row * static_cast<std::size_t>(out.height), 0);
  for (int y = 0; y < out.height; ++y) {
    const std::uint8_t* in = &raw[static_cast<std::size_t>(y) * (row + 1)];
    std::uint8_t* cur = &out.rgba[static_cast<std::size_t>(y) * row];
    const std::uint8_t* up = y > 0 ? cur - row : nullptr;
    for (std::size_t i = 0; i < row; ++i) {
      // The neighbours are the same colour channel to the left, above and above left, already
      // decoded; outside the picture they count as 0.
      const int a = i >= 4 ? cur[i - 4] : 0, b = up ? up[i] : 0, c = up && i >= 4 ? up[i - 4] : 0;
      int predicted = 0;
      switch (in[0]) {
        case 0:
          break;
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4: {
          // Picks the neighbour nearest to a + b - c, ties going to a, then b. With a = 10, b =
          // 20, c = 12, p is 18, the distances are 8, 2 and 6, and b wins.
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default:
          return false;
      }
      // The sum wraps at 256, as the filter requires: 250 + 10 gives 4.
      cur[i] = static_cast<std::uint8_t>(in[1 + i] + predicted);
    }
  }
  return true;
}

inline bool ReadPng(const std::string& path, PngPicture& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  return DecodePng(file, out);
}

}  // namespace ld::test
