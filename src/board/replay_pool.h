#pragma once
// The server's replays: a bounded queue and a fixed pool of worker threads, each of which checks
// one run at a time in a child process of its own (this program again, with --check-runs), under
// a frame limit, a time limit and a memory limit. A worker's child checks run after run (each on a
// fresh engine and store) until it has done its share; a child that crashes, runs out of memory
// or time, or answers nothing has its run refused and is replaced; the server goes on.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/run_check.h"

namespace ld::board {

struct ReplayLimits {
  int maxFrames = CheckLimits{}.maxFrames;
  std::chrono::milliseconds time{10000};
  std::size_t memoryMiB = 512;  // address space of the child (not set under AddressSanitizer)
};

class ReplayPool {
 public:
  // `program`: the path of a program that takes --check-run (this server's own binary).
  ReplayPool(std::string program, int workers, std::size_t queueCapacity, ReplayLimits limits);
  ~ReplayPool();  // waits for the replays under way; the queued ones are refused
  ReplayPool(const ReplayPool&) = delete;
  ReplayPool& operator=(const ReplayPool&) = delete;

  // Queues a recording; nothing when the queue is full.
  std::optional<std::future<CheckResult>> Submit(std::string recording);
  std::size_t queued() const;
  // Refuses every run still waiting in the queue (those under way go on).
  void RefuseQueued(const std::string& why);

  // The child's side: reads a recording from standard input, checks it under the limits and
  // writes the result line to file descriptor 3. Returns the process's exit code.
  static int RunChild(int maxFrames, std::size_t memoryMiB, int cpuSeconds);
  // The same for run after run, each framed as "LENGTH\n" and its bytes (--check-runs), until
  // standard input ends.
  static int RunChildLoop(int maxFrames, std::size_t memoryMiB, int cpuSeconds);

 private:
  struct Job {
    std::string recording;
    std::promise<CheckResult> result;
  };
  class Child;
  void Work();
  CheckResult Check(std::unique_ptr<Child>& child, const std::string& recording) const;
  static void Limit(std::size_t memoryMiB, int cpuSeconds);
  static bool WriteResult(const std::string& line);

  std::string program_;
  std::size_t capacity_;
  ReplayLimits limits_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace ld::board
