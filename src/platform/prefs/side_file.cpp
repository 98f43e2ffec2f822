#include "platform/prefs/side_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace ld::prefs {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a link";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a file";
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int Release() {
    const int out = fd;
    fd = -1;
    return out;
  }
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string NotARegularFile(const std::filesystem::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) return {};
  return KindOf(info.st_mode);
}

std::optional<std::string> ReadSideFile(const std::filesystem::path& file, std::size_t limit,
                                        std::string& why, bool headOnly) {
  why.clear();
  // Without waiting: opening a FIFO for reading would otherwise wait until something writes.
  Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) {
    if (errno != ENOENT) why = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    why = "not a regular file (" + KindOf(info.st_mode) + ")";
    return std::nullopt;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size > limit && !headOnly) {
    why = "too large (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  }
  std::string bytes;
  bytes.resize(std::min(size, limit));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(in.fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;  // cut short while being read: what is there
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

bool WriteSideFile(const std::filesystem::path& file, std::string_view bytes, std::string& why) {
  why.clear();
  static std::atomic<unsigned> counter{0};
  // A name no one else uses, made fresh: a file, link or FIFO someone left at a name like it is
  // never opened, only stepped past.
  Descriptor out;
  std::filesystem::path temporary;
  for (int attempt = 0; attempt < 100 && out.fd < 0; ++attempt) {
    temporary = file;
    temporary += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    out.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out.fd < 0 && errno != EEXIST) break;
  }
  if (out.fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  const bool written = WriteAll(out.fd, bytes);
  const int error = errno;
  const bool closed = ::close(out.Release()) == 0;
  if (!written || !closed) {
    why = std::strerror(written ? errno : error);
    ::unlink(temporary.c_str());
    return false;
  }
  // rename() replaces a link or FIFO at the path itself, never what a link points to.
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int renameError = errno;
    const std::string kind = NotARegularFile(file);
    why = kind.empty() ? std::strerror(renameError) : kind + " is in the way";
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace ld::prefs
