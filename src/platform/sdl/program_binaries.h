#pragma once
// Linked shader programs kept as the driver's own binaries in a folder (beside the saves), so a
// later start loads them instead of compiling: on llvmpipe the first compile of a session sets up
// the compiler, about 5 ms of the start. A binary is only ever offered to the driver that made
// it (the key holds its vendor, renderer and version strings and both sources); the driver may
// still refuse one, and a file that is not whole (cut short, changed, a stray file of that name)
// is passed over: the program is then compiled and its binary kept again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <GLES3/gl3.h>

namespace ld::sdl {

// One kept binary as stored in its file (the format is the driver's number for it).
struct ProgramBlob {
  std::uint32_t format = 0;
  std::vector<char> data;
};

// The file's layout: a tag, the format, the key, the length and a checksum of the data, then the
// data. Read returns nothing for a file that is missing, too large, of another key or not whole.
bool WriteProgramBlob(const std::filesystem::path& file, std::uint64_t key,
                      const ProgramBlob& blob);
std::optional<ProgramBlob> ReadProgramBlob(const std::filesystem::path& file, std::uint64_t key);

class ProgramBinaries {
 public:
  // An empty folder keeps nothing (every program is compiled). Reads the driver's strings: call
  // with a GL context current.
  explicit ProgramBinaries(std::filesystem::path folder);

  bool enabled() const { return !folder_.empty(); }
  // Gives `program` (new, not linked) the binary kept for these sources; true when the driver
  // took it and the program is linked.
  bool Load(GLuint program, std::string_view vertex, std::string_view fragment);
  // Keeps the binary of `program` (linked) for a later start; a folder that cannot be written is
  // logged once, and the game goes on compiling.
  void Store(GLuint program, std::string_view vertex, std::string_view fragment);
  int loaded() const { return loaded_; }

 private:
  std::uint64_t KeyOf(std::string_view vertex, std::string_view fragment) const;
  std::filesystem::path FileOf(std::uint64_t key) const;

  std::filesystem::path folder_;
  std::string driver_;  // vendor, renderer and version
  int loaded_ = 0;
  bool warned_ = false;
};

}  // namespace ld::sdl
