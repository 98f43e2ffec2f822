/*
 * Turns linked GL programs into checksummed files and back, so that a program can be restored
 * without compiling its sources. Both directions derive one key from the driver's strings and the
 * two sources; it names the file and is stored inside it as well. Loading reads and checks the
 * file before the driver sees any of it, and storing asks the driver for the binary and writes it
 * out. An empty folder path is the off switch that loading and storing test first.
 */
#include "platform/sdl/program_binaries.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "platform/engine/log.h"

namespace ld::sdl {
namespace {

constexpr std::array<char, 8> kTag = {'L', 'D', 'G', 'L', 'P', 'B', '0', '1'};
// Applied on writing and again on reading, where it bounds the allocation made from a length found
// in a file.
constexpr std::uint32_t kLargest = 8u << 20;  // bytes of data: a program's binary is some KiB

// Passing an earlier result as `h` continues that hash, so several pieces are hashed in sequence
// without being joined first.
std::uint64_t Fnv(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
  for (const char c : bytes) {
    // Without the cast a byte above 127 would be sign-extended where char is signed, and would
    // flip the upper bits of the hash too.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// Goes to disk as raw memory in the machine's own byte order: 8 + 4 + 4 + 8 + 8 = 32 bytes, with
// no padding between fields. A change of layout needs a new tag, or older files would be misread.
struct Header {
  std::array<char, 8> tag;
  std::uint32_t format;
  std::uint32_t length;
  std::uint64_t key;
  std::uint64_t checksum;
};

std::string GlString(GLenum name) {
  // A failed query returns null, from which a std::string must not be built.
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

bool WriteProgramBlob(const std::filesystem::path& file, std::uint64_t key,
                      const ProgramBlob& blob) {
  if (blob.data.empty() || blob.data.size() > kLargest) return false;
  const Header header{kTag, blob.format, static_cast<std::uint32_t>(blob.data.size()), key,
                      Fnv({blob.data.data(), blob.data.size()})};
  // Written aside and renamed over: a reader (another copy of the game) sees the old file or the
  // new one, never half of one.
  std::filesystem::path temporary = file;
  // The process id keeps two running copies from writing into the same temporary file, and staying
  // in the same folder lets the rename replace the target in one step.
  temporary += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(blob.data.data(), static_cast<std::streamsize>(blob.data.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers those
    // and the buffered bytes alike. The enclosing block closes the file before it is renamed.
    if (!out.flush()) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

std::optional<ProgramBlob> ReadProgramBlob(const std::filesystem::path& file, std::uint64_t key) {
  std::ifstream in(file, std::ios::binary);
  Header header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
  // The length is checked before it sizes the buffer below.
  if (header.tag != kTag || header.key != key || header.length == 0 || header.length > kLargest)
    return std::nullopt;
  ProgramBlob blob;
  blob.format = header.format;
  blob.data.resize(header.length);
  if (!in.read(blob.data.data(), header.length)) return std::nullopt;
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // more than was written
  if (Fnv({blob.data.data(), blob.data.size()}) != header.checksum) return std::nullopt;
  return blob;
}

ProgramBinaries::ProgramBinaries(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) {
    folder_.clear();  // the driver offers none
    return;
  }
  driver_ = GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION);
}

std::uint64_t ProgramBinaries::KeyOf(std::string_view vertex, std::string_view fragment) const {
  std::uint64_t h = Fnv(driver_);
  // The marks between the pieces keep their borders in the hash: without them, sources "ab" and
  // "c" would give the same key as "a" and "bc".
  h = Fnv(std::string_view("\n\x01", 2), h);
  h = Fnv(vertex, h);
  h = Fnv(std::string_view("\n\x02", 2), h);
  return Fnv(fragment, h);
}

std::filesystem::path ProgramBinaries::FileOf(std::uint64_t key) const {
  char name[32];
  // Sixteen hex digits with leading zeros, then the suffix: key 255 becomes 00000000000000ff.bin,
  // 20 characters that fit the buffer with their terminator.
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
  return folder_ / name;
}

bool ProgramBinaries::Load(GLuint program, std::string_view vertex, std::string_view fragment) {
  if (!enabled()) return false;
  const std::uint64_t key = KeyOf(vertex, fragment);
  const std::optional<ProgramBlob> blob = ReadProgramBlob(FileOf(key), key);
  if (!blob) return false;
  glProgramBinary(program, blob->format, blob->data.data(),
                  static_cast<GLsizei>(blob->data.size()));
  // The driver reports a refused binary through the link status, so false here tells the caller to
  // compile, just as a missing file does.
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) ++loaded_;
  return linked != 0;
}

void ProgramBinaries::Store(GLuint program, std::string_view vertex, std::string_view fragment) {
  if (!enabled()) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0 || static_cast<std::uint32_t>(length) > kLargest) return;
  ProgramBlob blob;
  blob.data.resize(static_cast<std::size_t>(length));
  GLsizei written = 0;
  GLenum format = 0;
  glGetProgramBinary(program, length, &written, &format, blob.data.data());
  if (written <= 0) return;
  // The driver may write less than it announced; the unused tail must not be stored or hashed.
  blob.data.resize(static_cast<std::size_t>(written));
  blob.format = format;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  const std::uint64_t key = KeyOf(vertex, fragment);
  // The write comes first in the condition, so later programs are still tried after the warning
  // was given.
  if (!WriteProgramBlob(FileOf(key), key, blob) && !warned_) {
    warned_ = true;
    engine::LogWarning("Renderer", "could not keep compiled shaders in " + folder_.string() +
                                       "; they are compiled on each start");
  }
}

}  // namespace ld::sdl
