// The screenshots' PNG: what is written reads back pixel for pixel, and an unwritable path is
// refused with a reason.
#include "platform/sdl/png_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "png_reader.h"
#include "support/ends_in_time.h"

namespace {

TEST(PngFile, APictureReadsBackPixelForPixel) {
  // Flat areas, a gradient and noise: every byte difference the row filter makes, wrapping too.
  const int width = 37, height = 11;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
  unsigned seed = 7;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
      seed = seed * 1103515245u + 12345u;
      p[0] = x < 10 ? 200 : static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 23);
      p[2] = static_cast<std::uint8_t>(seed >> 16);
      p[3] = 255;
    }
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "ld_png_test.png";
  std::string error;
  ASSERT_TRUE(ld::sdl::WritePng(path.string(), width, height, rgba.data(), error)) << error;
  ld::test::PngPicture back;
  ASSERT_TRUE(ld::test::ReadPng(path.string(), back));
  EXPECT_EQ(back.width, width);
  EXPECT_EQ(back.height, height);
  EXPECT_EQ(back.rgba, rgba);
  std::filesystem::remove(path);
}

TEST(PngFile, AnUnwritablePathIsRefusedWithAReason) {
  const std::uint8_t pixel[4] = {1, 2, 3, 255};
  std::string error;
  EXPECT_FALSE(ld::sdl::WritePng("/nonexistent-folder/shot.png", 1, 1, pixel, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ld::sdl::WritePng("/tmp/unused.png", 0, 1, pixel, error));
}

// A FIFO or a link left at a screenshot's name (in the folder beside the saves) is replaced by
// the picture: the window never waits on it, and nothing is written where a link points.
TEST(PngFile, AFifoOrALinkAtTheNameIsReplacedNeverWaitedOnOrWrittenThrough) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ld_png_beside_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path shot = dir / "level ScreenShot0.png", saves = dir / "prefs.db";
  std::ofstream(saves) << "progress";
  const std::uint8_t pixel[4] = {1, 2, 3, 255};
  for (const bool fifo : {true, false}) {
    fs::remove(shot);
    if (fifo)
      ASSERT_EQ(::mkfifo(shot.c_str(), 0600), 0);
    else
      fs::create_symlink(saves, shot);
    const int code = ld::testing::EndsInTime(10, [&] {
      std::string error;
      return ld::sdl::WritePng(shot.string(), 1, 1, pixel, error) ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << (fifo ? "a FIFO" : "a link") << ": -1 hung, 1 not written";
    ld::test::PngPicture back;
    EXPECT_TRUE(ld::test::ReadPng(shot.string(), back));
    std::ifstream in(saves);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "progress");
  }
  fs::remove_all(dir);
}

}  // namespace
