/*
 * Keeps linked GL programs in one file each, named by a hash of the driver's strings and both
 * shader sources. Load finds a file by that key, checks it and hands its data to the driver while
 * a mark file exists; Store takes the binary back out of a linked program and writes it under the
 * same key. Both constructors deal with a mark left behind before a Load can write its own. An
 * empty folder_ is the off state, in which Load and Store return before touching the driver
 * functions.
 */
#include "platform/sdl/program_binaries.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <unistd.h>

#include "platform/engine/log.h"
#include "platform/prefs/side_file.h"

namespace ld::sdl {
namespace {

// Must change whenever Header's layout does: files with another tag are refused instead of being
// read with the wrong layout.
constexpr std::array<char, 8> kTag = {'L', 'D', 'G', 'L', 'P', 'B', '0', '1'};
constexpr std::uint32_t kLargest = 8u << 20;  // bytes of data: a program's binary is some KiB

// Passing an earlier result as h continues that hash, so KeyOf can chain pieces without joining
// them. Names and checksums both rest on it: after a change here, files already kept no longer
// match.
std::uint64_t Fnv(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// Goes to and from the file as raw memory in the machine's byte order. The order of the members
// leaves no padding: 8 + 4 + 4 + 8 + 8 = 32 bytes.
struct Header {
  std::array<char, 8> tag;
  std::uint32_t format;
  std::uint32_t length;
  std::uint64_t key;
  std::uint64_t checksum;
};

std::string GlString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

bool WriteProgramBlob(const std::filesystem::path& file, std::uint64_t key,
                      const ProgramBlob& blob) {
  std::string why;
  return WriteProgramBlob(file, key, blob, why);
}

bool WriteProgramBlob(const std::filesystem::path& file, std::uint64_t key, const ProgramBlob& blob,
                      std::string& why) {
  // Empty data is refused here because the reader rejects a length of 0.
  if (blob.data.empty() || blob.data.size() > kLargest) {
    why = "no binary";
    return false;
  }
  const Header header{kTag, blob.format, static_cast<std::uint32_t>(blob.data.size()), key,
                      Fnv({blob.data.data(), blob.data.size()})};
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(blob.data.data(), blob.data.size());
  // Written aside under a fresh name and renamed over: a reader (another copy of the game) sees
  // the old file or the new one, never half of one, and a link at the path is never followed.
  return prefs::WriteSideFile(file, bytes, why);
}

std::optional<ProgramBlob> ReadProgramBlob(const std::filesystem::path& file, std::uint64_t key) {
  // Without waiting, and only a regular file: a FIFO of that name would hang the start.
  std::string why;
  // The limit is the largest file WriteProgramBlob can make: 32 + 8388608 bytes.
  const std::optional<std::string> bytes =
      prefs::ReadSideFile(file, sizeof(Header) + kLargest, why);
  if (!bytes) {
    if (!why.empty()) engine::LogWarning("Renderer", "passed over " + file.string() + ": " + why);
    return std::nullopt;
  }
  Header header{};
  if (bytes->size() < sizeof header) return std::nullopt;
  std::memcpy(&header, bytes->data(), sizeof header);
  // The key is compared as well as the name, so a file renamed to another key's name is refused.
  if (header.tag != kTag || header.key != key || header.length == 0 || header.length > kLargest)
    return std::nullopt;
  // Exactly the data written: not less, not more.
  if (bytes->size() != sizeof header + header.length) return std::nullopt;
  ProgramBlob blob;
  blob.format = header.format;
  blob.data.assign(bytes->begin() + sizeof header, bytes->end());
  if (Fnv({blob.data.data(), blob.data.size()}) != header.checksum) return std::nullopt;
  return blob;
}

ProgramBinaries::ProgramBinaries(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) {
    // With folder_ empty, enabled() is false, so the unset functions in driver_ are never called.
    folder_.clear();  // the driver offers none
    return;
  }
  driverName_ = GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION);
  // glProgramBinary returns nothing; a refusal shows only in the link status.
  driver_.load = [](GLuint program, const ProgramBlob& blob) {
    glProgramBinary(program, blob.format, blob.data.data(), static_cast<GLsizei>(blob.data.size()));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked != 0;
  };
  driver_.read = [](GLuint program) -> std::optional<ProgramBlob> {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::uint32_t>(length) > kLargest) return std::nullopt;
    ProgramBlob blob;
    blob.data.resize(static_cast<std::size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, blob.data.data());
    if (written <= 0) return std::nullopt;
    // The driver may write fewer bytes than it announced, so the blob is cut to what was written.
    blob.data.resize(static_cast<std::size_t>(written));
    blob.format = format;
    return blob;
  };
  ForgetAfterACrash();
}

ProgramBinaries::ProgramBinaries(std::filesystem::path folder, std::string driverName,
                                 Driver driver)
    : folder_(std::move(folder)), driverName_(std::move(driverName)), driver_(std::move(driver)) {
  if (!folder_.empty()) ForgetAfterACrash();
}

void ProgramBinaries::ForgetAfterACrash() {
  std::error_code error;
  // symlink_status looks at the entry itself, so even a dangling link of that name counts as a
  // mark.
  if (!std::filesystem::exists(std::filesystem::symlink_status(folder_ / kLoadMark, error))) return;
  // The start that left it ended inside the driver's reader: one of the binaries (changed on
  // disk, or one this driver cannot take) may do that again on every start.
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (entry.path().extension() != ".bin") continue;
    std::error_code ignored;
    if (std::filesystem::remove(entry.path(), ignored)) ++removed;
  }
  // Removed after the binaries: if this start is cut short during the deleting, the next one still
  // finds the mark and finishes.
  std::filesystem::remove(folder_ / kLoadMark, error);
  engine::LogWarning("Renderer",
                     "a start before this one ended while the driver was loading a "
                     "kept shader binary; the " +
                         std::to_string(removed) +
                         " kept binaries were deleted and the shaders are compiled");
}

std::uint64_t ProgramBinaries::KeyOf(std::string_view vertex, std::string_view fragment) const {
  std::uint64_t h = Fnv(driverName_);
  // The separators keep the pieces apart: without them, sources "ab" and "c" would hash the same
  // as "a" and "bc".
  h = Fnv(std::string_view("\n\x01", 2), h);
  h = Fnv(vertex, h);
  h = Fnv(std::string_view("\n\x02", 2), h);
  return Fnv(fragment, h);
}

std::filesystem::path ProgramBinaries::FileOf(std::uint64_t key) const {
  char name[32];
  // Zero-padded to 16 digits, so key 255 gives 00000000000000ff.bin; ForgetAfterACrash finds the
  // files by this extension.
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
  return folder_ / name;
}

bool ProgramBinaries::Load(GLuint program, std::string_view vertex, std::string_view fragment) {
  if (!enabled()) return false;
  const std::uint64_t key = KeyOf(vertex, fragment);
  const std::optional<ProgramBlob> blob = ReadProgramBlob(FileOf(key), key);
  if (!blob) return false;
  // The mark stays only if the driver never returns; without it no binary is handed over.
  const std::filesystem::path mark = folder_ / kLoadMark;
  if (std::string why; !prefs::WriteSideFile(mark, std::to_string(::getpid()) + "\n", why))
    return false;
  const bool linked = driver_.load(program, *blob);
  ::unlink(mark.c_str());
  if (linked) ++loaded_;
  return linked;
}

void ProgramBinaries::Store(GLuint program, std::string_view vertex, std::string_view fragment) {
  if (!enabled()) return;
  const std::optional<ProgramBlob> blob = driver_.read(program);
  if (!blob) return;
  std::error_code error;
  // A failure here is not checked, since the write below then fails and gives the reason.
  std::filesystem::create_directories(folder_, error);
  const std::uint64_t key = KeyOf(vertex, fragment);
  const std::filesystem::path file = FileOf(key);
  // The write is tried for every program; warned_ silences only the repeated log line.
  if (std::string why; !WriteProgramBlob(file, key, *blob, why) && !warned_) {
    warned_ = true;
    engine::LogWarning("Renderer", "could not keep a compiled shader as " + file.string() + " (" +
                                       why + "); shaders that cannot be kept are compiled on " +
                                       "each start");
  }
}

}  // namespace ld::sdl
