/*
 * Checks recordings in child processes, so a replay that crashes or hangs costs a child and not
 * the server. Submit() queues a job and returns a future; a worker thread takes the job, sends it
 * to the child it keeps and fulfils the promise with the parsed answer. The same program runs at
 * the other end: RunChildLoop() limits its own memory and CPU time, then reads recordings from
 * standard input and writes results to descriptor 3. The mutex guards the queue and the stop flag,
 * and is not held during a replay.
 */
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
#include <charconv>
#include <cstring>

extern char** environ;

namespace ld::board {
namespace {

// Not standard output: a child's descriptors 1 and 2 go to /dev/null, so nothing the game prints
// can mix with the answers.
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
  // fd[0] is the end to read, fd[1] the end to write, and -1 marks a closed one. O_CLOEXEC keeps
  // these ends out of other programs started meanwhile; the copies made by dup2 for the child do
  // not carry the flag.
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

// The flag comes first, so Submit() takes nothing more; then the waiting jobs get an answer, and
// join() waits for the replays under way. RefuseQueued() locks the mutex itself, so the block
// above must have ended.
ReplayPool::~ReplayPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  RefuseQueued("the server is stopping");
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

// Empty when the pool is stopping or the queue is full. The lock is held until the future is
// taken, so no worker can move the job away before that.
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
  std::unique_ptr<Child> child;  // kept from run to run
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // An empty queue after the wait means the pool is stopping.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job.result.set_value(Check(child, job.recording));
  }
}

// One child process checking runs for one worker, one after another: each run goes to its
// standard input as "LENGTH\n" and the bytes, each answer comes back as one line on descriptor 3.
// A child that fails, takes too long or has checked its share of runs is ended and the next run
// starts a fresh one.
class ReplayPool::Child {
 public:
  Child(const std::string& program, const ReplayLimits& limits) : limits_(limits) {
    if (!in_.ok() || !out_.ok()) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in_.fd[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out_.fd[1], kResultFd);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The child holds none of the server's sockets, and takes signals the server blocks.
    posix_spawn_file_actions_addclosefrom_np(&actions, kResultFd + 1);
    // RLIMIT_CPU counts over the child's whole life, so the allowance covers all its runs: 10000
    // ms gives 10 + 1 = 11 seconds, times 500 runs is 5500. A single run is held to its time by
    // the deadline in Check().
    const long seconds = std::chrono::ceil<std::chrono::seconds>(limits.time).count() + 1;
    std::string name = program;
    std::string frames = std::to_string(limits.maxFrames);
    std::string memory = std::to_string(limits.memoryMiB);
    std::string cpu = std::to_string(seconds * kRunsPerChild);
    std::array<char*, 9> argv{name.data(),
                              const_cast<char*>("--check-runs"),
                              const_cast<char*>("--max-frames"),
                              frames.data(),
                              const_cast<char*>("--memory-mib"),
                              memory.data(),
                              const_cast<char*>("--cpu-seconds"),
                              cpu.data(),
                              nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    if (posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The server must drop its copies of the child's ends. With the write end of out_ still open
    // here, read() would never report that the child has ended.
    in_.Close(0);
    out_.Close(1);
    // A recording can be larger than the pipe holds, and a blocking write to a stuck child would
    // outlast the deadline.
    if (in_.fd[1] >= 0) fcntl(in_.fd[1], F_SETFL, O_NONBLOCK);
  }
  ~Child() { End(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // True from a successful spawn until End(). It does not ask the system, so a child that died
  // between runs is noticed only in the next Check().
  bool alive() const { return pid_ > 0; }
  bool spent() const { return runs_ >= kRunsPerChild; }

  CheckResult Check(const std::string& recording) {
    ++runs_;
    // A recording "abc" is sent as "3\nabc".
    const std::string message = std::to_string(recording.size()) + "\n" + recording;
    const auto deadline = std::chrono::steady_clock::now() + limits_.time;
    std::size_t written = 0;
    for (;;) {
      if (const std::size_t end = answer_.find('\n'); end != std::string::npos) {
        const std::string line = answer_.substr(0, end);
        answer_.erase(0, end + 1);
        return ParseCheckResult(line);
      }
      // Rounded down to whole milliseconds, and stopped at 0 below, so poll() never gets a
      // negative timeout, which would wait forever.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        End();
        return Failed("the replay took longer than " + std::to_string(limits_.time.count()) +
                      " ms");
      }
      std::array<pollfd, 2> fds{pollfd{out_.fd[0], POLLIN, 0}, pollfd{in_.fd[1], POLLOUT, 0}};
      // Once all is written the input pipe is left out: it would stay ready for writing and turn
      // the wait into a busy loop.
      const nfds_t n = written < message.size() ? 2 : 1;
      const int ready = poll(fds.data(), n, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) break;
      if (n == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
        const ssize_t w = write(in_.fd[1], message.data() + written, message.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if (w < 0 && errno != EAGAIN && errno != EINTR) break;  // the child has gone
      }
      if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[512];
        const ssize_t r = read(out_.fd[0], buffer, sizeof buffer);
        // Bounds what a child can make the server hold: at most 4095 + 512 bytes. Further output
        // is read and dropped until the deadline ends the run.
        if (r > 0 && answer_.size() < 4096) answer_.append(buffer, static_cast<std::size_t>(r));
        if (r == 0 || (r < 0 && errno != EINTR && errno != EAGAIN)) break;  // the child ended
      }
    }
    // A child that has already ended keeps its own status in spite of the kill in End(), so
    // SIGXCPU can still be told from other endings.
    const int status = End();
    return Failed(WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU
                      ? "the replay ran out of time"
                      : "the recording does not replay (the replay stopped)");
  }

 private:
  static constexpr int kRunsPerChild = 500;

  // Ends the child (if it still runs) and returns how it ended.
  int End() {
    int status = 0;
    if (pid_ <= 0) return status;
    in_.Close(1);
    kill(pid_, SIGKILL);
    // Waiting also clears the ended process from the process table. With pid_ reset after it, a
    // second End(), as from the destructor, does nothing.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

  ReplayLimits limits_;
  Pipe in_, out_;
  pid_t pid_ = -1;
  int runs_ = 0;
  std::string answer_;
};

CheckResult ReplayPool::Check(std::unique_ptr<Child>& child, const std::string& recording) const {
  // A child ended by a failed or late run is replaced here, on the next run. If the spawn fails,
  // only this run fails and the next one tries again.
  if (!child || !child->alive() || child->spent()) {
    child.reset();
    child = std::make_unique<Child>(program_, limits_);
  }
  if (!child->alive()) return Failed("the server could not start a replay");
  return child->Check(recording);
}

int ReplayPool::RunChildLoop(int maxFrames, std::size_t memoryMiB, int cpuSeconds) {
  Limit(memoryMiB, cpuSeconds);
  CheckLimits limits;
  limits.maxFrames = maxFrames;
  for (;;) {
    // "LENGTH\n", then the recording.
    std::string header;
    char c = 0;
    // Read byte by byte, so that nothing of the recording is taken with the header.
    while (header.size() < 20) {
      const ssize_t r = read(0, &c, 1);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return 0;  // the server is done with this child
      if (c == '\n') break;
      header += c;
    }
    std::size_t length = 0;
    const auto parsed = std::from_chars(header.data(), header.data() + header.size(), length);
    // After a bad length the start of the next run cannot be found, so the child gives up; the
    // server sees descriptor 3 close and fails the run.
    if (parsed.ec != std::errc() || length > kMaxRecordingBytes) return 1;
    std::string recording(length, '\0');
    for (std::size_t got = 0; got < length;) {
      const ssize_t r = read(0, recording.data() + got, length - got);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return 1;
      got += static_cast<std::size_t>(r);
    }
    if (!WriteResult(FormatCheckResult(CheckRun(recording, limits)))) return 1;
  }
}

void ReplayPool::Limit(std::size_t memoryMiB, int cpuSeconds) {
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer's shadow memory needs far more address space than the game does.
  const rlimit memory{memoryMiB << 20, memoryMiB << 20};
  setrlimit(RLIMIT_AS, &memory);
#else
  (void)memoryMiB;
#endif
  // The soft limit raises SIGXCPU, which Child::Check reports as out of time; the hard one, a
  // second later, kills.
  const rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 1};
  setrlimit(RLIMIT_CPU, &cpu);
}

// Adds no line end: Child::Check waits for '\n', so the text passed in has to carry it.
bool ReplayPool::WriteResult(const std::string& line) {
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t w = write(kResultFd, line.data() + done, line.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<std::size_t>(w);
  }
  return true;
}

// One recording without a length line, up to the end of the input. The exit status says whether
// the result was written, not whether the run passed.
int ReplayPool::RunChild(int maxFrames, std::size_t memoryMiB, int cpuSeconds) {
  Limit(memoryMiB, cpuSeconds);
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
  return WriteResult(FormatCheckResult(result)) ? 0 : 1;
}

}  // namespace ld::board
