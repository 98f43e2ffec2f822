#include "platform/prefs/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace ld::prefs {

namespace {

// What the holder wrote into the lock file: its process id, for the log line of the copy that
// finds the store taken. Only read for the message, never trusted beyond it.
std::string ReadHolder(int fd) {
  char text[24] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  std::string holder;
  for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) holder += text[i];
  return holder.empty() ? std::string() : "process " + holder;
}

}  // namespace

StoreLock::~StoreLock() {
  Release();
}

StoreLock::Result StoreLock::Acquire(const std::filesystem::path& storeFile, std::string& holder) {
  Release();
  holder.clear();
  std::filesystem::path lockFile = storeFile;
  lockFile += ".lock";
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return Result::Unavailable;
  // flock, not fcntl: SQLite's own fcntl locks on the database are dropped whenever any handle of
  // that file is closed in the process, and flock locks are independent of them.
  int rc = 0;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    const bool taken = errno == EWOULDBLOCK;
    if (taken) holder = ReadHolder(fd);
    ::close(fd);
    return taken ? Result::HeldByOther : Result::Unavailable;
  }
  fd_ = fd;
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
  return Result::Held;
}

void StoreLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // drops the lock; the file stays, so a waiting copy never races its removal
  fd_ = -1;
}

}  // namespace ld::prefs
