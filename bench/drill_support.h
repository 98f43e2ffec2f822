#pragma once
// Pieces the drills share: child processes with a time limit, a scratch folder, a random source
// and the tally every drill prints (tried / survived / lost).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ld::drill {

namespace fs = std::filesystem;

struct Tally {
  explicit Tally(const char* name) : drill(name) {}
  const char* drill;
  long tried = 0, survived = 0, lost = 0;
  std::vector<std::string> notes;  // the first few losses, said why

  void Lost(std::string why) {
    ++lost;
    if (notes.size() < 8) notes.push_back(std::move(why));
  }
  int Print() const {
    std::printf("%-8s tried %6ld, survived %6ld, lost %ld\n", drill, tried, survived, lost);
    for (const std::string& note : notes) std::printf("         lost: %s\n", note.c_str());
    std::fflush(stdout);
    return lost == 0 ? 0 : 1;
  }
};

// A folder of its own under the temporary folder, removed again at the end.
class Scratch {
 public:
  explicit Scratch(const std::string& what) {
    std::string pattern = (fs::temp_directory_path() / ("lanedash-drill-" + what + "-XXXXXX"));
    if (::mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& dir() const { return dir_; }
  bool ok() const { return !dir_.empty(); }

 private:
  fs::path dir_;
};

struct ChildResult {
  bool started = false;
  bool timedOut = false;
  bool signaled = false;
  int signal = 0;
  int exitCode = -1;
  std::string err;  // what it wrote to stderr (when captured)
};

// A running child process: the game binary with arguments, or a function run in a fork.
class Child {
 public:
  // Starts `argv` with stdout to /dev/null and stderr to `errFile` (or /dev/null when empty).
  bool Exec(const std::vector<std::string>& argv, const fs::path& errFile = {}) {
    pid_ = ::fork();
    if (pid_ == 0) {
      const int devNull = ::open("/dev/null", O_RDWR);
      ::dup2(devNull, 0);
      ::dup2(devNull, 1);
      const int err =
          errFile.empty() ? devNull : ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(err < 0 ? devNull : err, 2);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      _exit(127);
    }
    errFile_ = errFile;
    return pid_ > 0;
  }
  // Runs `body` in a fork; its return value is the child's exit code.
  bool Fork(const std::function<int()>& body) {
    std::fflush(stdout);
    std::fflush(stderr);
    pid_ = ::fork();
    if (pid_ == 0) _exit(body());
    return pid_ > 0;
  }
  void Kill(int signal = SIGKILL) {
    if (pid_ > 0) ::kill(pid_, signal);
  }
  // Waits up to `limit` (killing the child after it), and says how it ended.
  ChildResult Wait(std::chrono::milliseconds limit = std::chrono::milliseconds(60000)) {
    ChildResult r;
    if (pid_ <= 0) return r;
    r.started = true;
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (true) {
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) break;
      if (std::chrono::steady_clock::now() > until) {
        r.timedOut = true;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pid_ = -1;
    if (WIFSIGNALED(status)) {
      r.signaled = true;
      r.signal = WTERMSIG(status);
    } else if (WIFEXITED(status)) {
      r.exitCode = WEXITSTATUS(status);
    }
    if (!errFile_.empty()) {
      std::ifstream in(errFile_, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      r.err = text.str();
    }
    return r;
  }
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = -1;
  fs::path errFile_;
};

inline std::string Describe(const ChildResult& r) {
  if (!r.started) return "did not start";
  if (r.timedOut) return "timed out";
  if (r.signaled) return "died of signal " + std::to_string(r.signal);
  return "exit " + std::to_string(r.exitCode);
}

}  // namespace ld::drill
