// Kept shader binaries: a file reads back as written, and a file that is not whole or not the
// one asked for is passed over (the program is then compiled), never handed to the driver.
#include "platform/sdl/program_binaries.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
  // The process id keeps test processes running at the same time out of each other's files.
  const fs::path dir =
      fs::temp_directory_path() / ("ld_program_binaries_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Overwrite(const fs::path& file, const std::string& bytes) {
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before
  // the next read.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

ld::sdl::ProgramBlob Sample() {
  ld::sdl::ProgramBlob blob;
  blob.format = 0x8741;
  // As 37 is odd, the values run through all 256 bytes before repeating, so zero bytes and bytes
  // above 127 are covered as well.
  for (int i = 0; i < 3000; ++i) blob.data.push_back(static_cast<char>(i * 37 + 11));
  return blob;
}

TEST(ProgramBinaries, AKeptBinaryReadsBackAsWritten) {
  const fs::path file = Folder() / "whole.bin";
  ASSERT_TRUE(ld::sdl::WriteProgramBlob(file, 42, Sample()));
  const auto back = ld::sdl::ReadProgramBlob(file, 42);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->format, Sample().format);
  EXPECT_EQ(back->data, Sample().data);
  // Nothing is left beside it from the writing.
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    EXPECT_EQ(entry.path().extension(), ".bin") << entry.path();
}

TEST(ProgramBinaries, AFileThatIsNotWholeOrNotTheOneAskedForIsPassedOver) {
  const fs::path file = Folder() / "damaged.bin";
  ASSERT_TRUE(ld::sdl::WriteProgramBlob(file, 7, Sample()));
  const std::string good = Bytes(file);
  const struct {
    const char* what;
    std::function<std::string(std::string)> damage;
    // The key asked for. It is 7, as written, wherever the bytes are damaged, so the damage alone
    // must cause the refusal; the first case keeps the bytes and changes the key.
    std::uint64_t key;
  } cases[] = {
      {"another program's key", [](std::string s) { return s; }, 8},
      {"cut short", [](std::string s) { return s.substr(0, s.size() - 1); }, 7},
      {"only the header", [](std::string s) { return s.substr(0, 32); }, 7},
      {"empty", [](std::string) { return std::string(); }, 7},
      {"a byte of the data changed",
       [](std::string s) {
         // The middle of the file lies within the 3000 data bytes. Flipping one bit leaves the
         // length right, so only a check of the content can notice it.
         s[s.size() / 2] ^= 0x10;
         return s;
       },
       7},
      {"more after the data", [](std::string s) { return s + "x"; }, 7},
      {"another tag",
       [](std::string s) {
         s[0] = 'X';
         return s;
       },
       7},
      {"a length of 4 GiB",
       [](std::string s) {
         // Four 0xff bytes read as an unsigned 32-bit length give 4294967295, far more than the
         // file holds.
         for (int i = 12; i < 16; ++i) s[static_cast<std::size_t>(i)] = '\xff';
         return s;
       },
       7},
  };
  for (const auto& c : cases) {
    // Each case starts again from the good bytes, so damage does not add up from one case to the
    // next.
    Overwrite(file, c.damage(good));
    EXPECT_FALSE(ld::sdl::ReadProgramBlob(file, c.key)) << c.what;
  }
  EXPECT_FALSE(ld::sdl::ReadProgramBlob(Folder() / "missing.bin", 7));
  // Writing does not create a missing folder but reports failure, and a blob without data is
  // refused even where the path is writable.
  EXPECT_FALSE(ld::sdl::WriteProgramBlob(Folder() / "no-such-folder" / "x.bin", 7, Sample()));
  EXPECT_FALSE(ld::sdl::WriteProgramBlob(file, 7, ld::sdl::ProgramBlob{}));
}

}  // namespace
