#include "board/replay_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace ld::board {
namespace {

constexpr int kResultFd = 3;
constexpr std::size_t kMaxRecordingBytes = 4u << 20;

CheckResult Failed(std::string reason) {
  CheckResult r;
  r.status = CheckResult::Status::Unreadable;
  r.reason = std::move(reason);
  return r;
}

// Both ends of a pipe, closed when it goes.
struct Pipe {
  int fd[2] = {-1, -1};
  Pipe() {
    if (pipe2(fd, O_CLOEXEC) != 0) fd[0] = fd[1] = -1;
  }
  ~Pipe() {
    Close(0);
    Close(1);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool ok() const { return fd[0] >= 0; }
  void Close(int end) {
    if (fd[end] >= 0) close(fd[end]);
    fd[end] = -1;
  }
};

}  // namespace

ReplayPool::ReplayPool(std::string program, int workers, std::size_t queueCapacity,
                       ReplayLimits limits)
    : program_(std::move(program)), capacity_(queueCapacity), limits_(limits) {
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

ReplayPool::~ReplayPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  RefuseQueued("the server is stopping");
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

std::optional<std::future<CheckResult>> ReplayPool::Submit(std::string recording) {
  const std::lock_guard lock(mutex_);
  if (stopping_ || queue_.size() >= capacity_) return std::nullopt;
  Job& job = queue_.emplace_back();
  job.recording = std::move(recording);
  std::future<CheckResult> f = job.result.get_future();
  wake_.notify_one();
  return f;
}

std::size_t ReplayPool::queued() const {
  const std::lock_guard lock(mutex_);
  return queue_.size();
}

void ReplayPool::RefuseQueued(const std::string& why) {
  const std::lock_guard lock(mutex_);
  for (Job& job : queue_) job.result.set_value(Failed(why));
  queue_.clear();
}

void ReplayPool::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job.result.set_value(Check(job.recording));
  }
}

CheckResult ReplayPool::Check(const std::string& recording) const {
  Pipe in, out;
  if (!in.ok() || !out.ok()) return Failed("the server could not start a replay");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.fd[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out.fd[1], kResultFd);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int cpuSeconds =
      static_cast<int>(std::chrono::ceil<std::chrono::seconds>(limits_.time).count()) + 1;
  std::string program = program_;
  std::string frames = std::to_string(limits_.maxFrames);
  std::string memory = std::to_string(limits_.memoryMiB);
  std::string cpu = std::to_string(cpuSeconds);
  std::array<char*, 9> argv{program.data(),
                            const_cast<char*>("--check-run"),
                            const_cast<char*>("--max-frames"),
                            frames.data(),
                            const_cast<char*>("--memory-mib"),
                            memory.data(),
                            const_cast<char*>("--cpu-seconds"),
                            cpu.data(),
                            nullptr};
  // The child holds none of the server's sockets, and takes signals the server blocks.
  posix_spawn_file_actions_addclosefrom_np(&actions, kResultFd + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, program_.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return Failed("the server could not start a replay");
  in.Close(0);
  out.Close(1);
  fcntl(in.fd[1], F_SETFL, O_NONBLOCK);

  const auto deadline = std::chrono::steady_clock::now() + limits_.time;
  std::size_t written = 0;
  std::string answer;
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    std::array<pollfd, 2> fds{pollfd{out.fd[0], POLLIN, 0}, pollfd{in.fd[1], POLLOUT, 0}};
    const nfds_t n = in.fd[1] >= 0 ? 2 : 1;
    const int ready = poll(fds.data(), n, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (n == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t w = write(in.fd[1], recording.data() + written, recording.size() - written);
      if (w > 0) written += static_cast<std::size_t>(w);
      if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == recording.size()) in.Close(1);
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[512];
      const ssize_t r = read(out.fd[0], buffer, sizeof buffer);
      if (r > 0 && answer.size() < 4096) answer.append(buffer, static_cast<std::size_t>(r));
      if (r == 0 || (r < 0 && errno != EINTR && errno != EAGAIN)) break;  // the child is done
    }
  }
  if (timedOut) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut)
    return Failed("the replay took longer than " + std::to_string(limits_.time.count()) + " ms");
  if (WIFSIGNALED(status) || answer.empty())
    return Failed(WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU
                      ? "the replay ran out of time"
                      : "the recording does not replay (the replay stopped)");
  return ParseCheckResult(answer);
}

int ReplayPool::RunChild(int maxFrames, std::size_t memoryMiB, int cpuSeconds) {
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer's shadow memory needs far more address space than the game does.
  const rlimit memory{memoryMiB << 20, memoryMiB << 20};
  setrlimit(RLIMIT_AS, &memory);
#else
  (void)memoryMiB;
#endif
  const rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  std::string recording;
  char buffer[65536];
  for (;;) {
    const ssize_t r = read(0, buffer, sizeof buffer);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    recording.append(buffer, static_cast<std::size_t>(r));
    if (recording.size() > kMaxRecordingBytes) break;
  }
  CheckLimits limits;
  limits.maxFrames = maxFrames;
  const CheckResult result = recording.size() > kMaxRecordingBytes
                                 ? Failed("the recording is too long")
                                 : CheckRun(recording, limits);
  const std::string line = FormatCheckResult(result);
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t w = write(kResultFd, line.data() + done, line.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return 1;
    done += static_cast<std::size_t>(w);
  }
  return 0;
}

}  // namespace ld::board
