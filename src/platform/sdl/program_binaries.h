#pragma once
// Linked shader programs kept as the driver's own binaries in a folder (beside the saves), so a
// later start loads them instead of compiling: on llvmpipe the first compile of a session sets up
// the compiler, about 5 ms of the start. A binary is only ever offered to the driver that made
// it (the key holds its vendor, renderer and version strings and both sources); the driver may
// still refuse one, and a file that is not whole (cut short, changed, a stray file of that name)
// is passed over: the program is then compiled and its binary kept again.
//
// The driver's own reader of a binary is not ours, and a binary changed on disk (checksums
// made to fit) can crash it, on every start. So a mark ("loading") is left in the folder while
// a binary is in the driver's hands and taken away after; a start that finds it left by a
// start that died there deletes the kept binaries and compiles.
#include <cstdint>
#include <filesystem>
#include <functional>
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
bool WriteProgramBlob(const std::filesystem::path& file, std::uint64_t key, const ProgramBlob& blob,
                      std::string& why);
std::optional<ProgramBlob> ReadProgramBlob(const std::filesystem::path& file, std::uint64_t key);

class ProgramBinaries {
 public:
  // The driver's side: hands a binary to a new program (true when it is linked then), and reads
  // a linked program's binary. The real one calls GL; tests give one of their own.
  struct Driver {
    std::function<bool(GLuint program, const ProgramBlob& blob)> load;
    std::function<std::optional<ProgramBlob>(GLuint program)> read;
  };
  static constexpr const char* kLoadMark = "loading";

  // An empty folder keeps nothing (every program is compiled). Reads the driver's strings: call
  // with a GL context current.
  explicit ProgramBinaries(std::filesystem::path folder);
  // With a driver of the caller's, named `driverName` (its binaries are kept apart by it).
  ProgramBinaries(std::filesystem::path folder, std::string driverName, Driver driver);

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
  // A mark left by a start that died in the driver's reader: the kept binaries go.
  void ForgetAfterACrash();

  std::filesystem::path folder_;
  std::string driverName_;  // vendor, renderer and version
  Driver driver_;
  int loaded_ = 0;
  bool warned_ = false;
};

}  // namespace ld::sdl
