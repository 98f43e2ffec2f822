#include "platform/sdl/png_file.h"

#include <zlib.h>

#include "platform/prefs/side_file.h"

namespace ld::sdl {
namespace {

// PNG stores numbers with the high byte first: 640 becomes 0, 0, 2, 128.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data,
              std::size_t size) {
  PutU32(out, static_cast<std::uint32_t>(size));
  // The checksum covers the type and the data but not the length, so it starts here, after the
  // length is written.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::uint8_t* rgba) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // Each row starts with its filter: "Sub" (each byte less the one a pixel to its left), which
  // makes the flat areas of a game picture compress well.
  std::vector<std::uint8_t> filtered((row + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = rgba + static_cast<std::size_t>(y) * row;
    std::uint8_t* out = &filtered[static_cast<std::size_t>(y) * (row + 1)];
    out[0] = 1;
    // The first pixel has no left neighbour and is stored as it is. Differences wrap at 256: 4
    // after 250 is stored as 10, and a reader gets 4 back from 250 + 10.
    for (std::size_t i = 0; i < row; ++i)
      out[1 + i] = static_cast<std::uint8_t>(in[i] - (i >= 4 ? in[i - 4] : 0));
  }
  // Goes in as the room available, the worst case for this input, and comes back as the bytes
  // used, hence the resize below.
  uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()),
                6) != Z_OK)
    return {};
  packed.resize(packedSize);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(width));
  PutU32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filters, no interlace
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "IDAT", packed.data(), packed.size());
  PutChunk(png, "IEND", nullptr, 0);
  return png;
}

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
              std::string& error) {
  if (width <= 0 || height <= 0 || !rgba) {
    error = "no picture";
    return false;
  }
  const std::vector<std::uint8_t> png = EncodePng(width, height, rgba);
  if (png.empty()) {
    error = "compression failed";
    return false;
  }
  // A fresh file renamed over the path: a FIFO or a link left there is replaced, never waited on
  // or written through.
  return prefs::WriteSideFile(path, {reinterpret_cast<const char*>(png.data()), png.size()}, error);
}

}  // namespace ld::sdl
