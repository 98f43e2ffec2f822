#include "platform/prefs/store_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

namespace ld::prefs {

namespace {

// The lock files this process holds. A record lock is the process's, so a second store on the
// same file in this process would be given it again: this is what tells it that it is a second
// copy. It also keeps the file from being opened a second time here, as closing any handle of a
// file drops the process's record locks on it.
std::mutex& HeldGate() {
  static std::mutex gate;
  return gate;
}

std::set<std::string>& HeldFiles() {
  static std::set<std::string> files;
  return files;
}

std::string KeyOf(const std::filesystem::path& lockFile) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::weakly_canonical(lockFile, ec);
  return ec ? lockFile.string() : full.string();
}

// The process id the holder wrote into the lock file, for the log line of the copy that finds
// the store taken. Only read for the message, never trusted beyond it.
long WrittenHolder(int fd) {
  char text[24] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  long pid = 0;
  for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9' && pid < 1'000'000'000; ++i)
    pid = pid * 10 + (text[i] - '0');
  return pid;
}

bool Running(long pid) {
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Who holds the lock: the system names the process; the file names the copy of the game that
// took it. They differ only when the lock outlived that copy in another process.
std::string DescribeHolder(int fd) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  const long holder = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK
                          ? static_cast<long>(probe.l_pid)
                          : 0;
  const long written = WrittenHolder(fd);
  if (holder <= 0) return written > 0 ? "process " + std::to_string(written) : std::string();
  std::string text = "process " + std::to_string(holder);
  if (written > 0 && written != holder && !Running(written))
    text += ", though the copy that took the lock, process " + std::to_string(written) +
            ", is no longer running";
  return text;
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
  const std::string key = KeyOf(lockFile);
  std::lock_guard guard(HeldGate());
  if (HeldFiles().contains(key)) {
    holder = "process " + std::to_string(::getpid());
    return Result::HeldByOther;
  }
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return Result::Unavailable;
  // A record lock (fcntl), not flock: it belongs to this process alone. A child made with fork()
  // does not inherit it, so a helper that a library starts (and that may hang before it runs its
  // program) never keeps the store locked after the game has ended. It lives on a file of its
  // own, which nothing else in the process opens: SQLite's own record locks are on the database.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  int rc = 0;
  while ((rc = ::fcntl(fd, F_SETLK, &lock)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    const bool taken = errno == EACCES || errno == EAGAIN;
    if (taken) holder = DescribeHolder(fd);
    ::close(fd);
    return taken ? Result::HeldByOther : Result::Unavailable;
  }
  fd_ = fd;
  key_ = key;
  HeldFiles().insert(key_);
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
  return Result::Held;
}

void StoreLock::Release() {
  if (fd_ < 0) return;
  std::lock_guard guard(HeldGate());
  ::close(fd_);  // drops the lock; the file stays, so a waiting copy never races its removal
  fd_ = -1;
  HeldFiles().erase(key_);
  key_.clear();
}

}  // namespace ld::prefs
