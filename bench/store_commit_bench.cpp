// The end-of-frame commit of the preferences store on disk, with the file free and with another
// process holding its write lock (a backup tool, a database browser, a stuck copy of the game's
// files). A commit must not wait on the lock: the frame with the lock held should cost no more
// than the frame without. Each iteration is one frame's commit: a counter or two, or a run's
// summary (eight keys) for the /summary variants.
//
//
// BM_RunOfFrames plays frames at the game's pace (60 a second) for two seconds: a coin counter
// written in most frames and a run's summary (eight keys) in one, as a run does. The summary's
// commit folds the write-ahead log into the file, with its disk syncs; the counters say what the
// slowest frame's commit took, what the summary frame's and the frame after it took, how many
// frames' commits took over a millisecond, the folds per run, and how many commits were put off
// to the next frame; with another process holding the lock for the whole run too.
//
//   store_commit_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/prefs_log.h"
#include "platform/prefs/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// A child process that takes the file's write lock and keeps it until it is stopped.
class LockHolder {
 public:
  explicit LockHolder(const fs::path& file) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      const bool held = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
      const char said = held ? 'y' : 'n';
      [[maybe_unused]] const auto n = ::write(ready[1], &said, 1);
      ::pause();
      _exit(0);
    }
    char said = 'n';
    [[maybe_unused]] const auto n = ::read(ready[0], &said, 1);
    held_ = said == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~LockHolder() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

// A fresh folder for one benchmark's saves, with the store's log quiet; both undone at its end,
// a skipped one's too.
struct ScratchSaves {
  fs::path dir;
  explicit ScratchSaves(const std::string& name)
      : dir(fs::temp_directory_path() / (name + std::to_string(::getpid()))) {
    ld::prefs::SetLogHandler([](std::string_view) {});
    fs::remove_all(dir);
  }
  ~ScratchSaves() {
    fs::remove_all(dir);
    ld::prefs::SetLogHandler({});
  }
  ScratchSaves(const ScratchSaves&) = delete;
  ScratchSaves& operator=(const ScratchSaves&) = delete;
};

// With `locked`, another process holding the file's write lock; false, the benchmark skipped, when
// it could not take it.
bool HoldLockIfAsked(bool locked, const fs::path& file, benchmark::State& state,
                     std::unique_ptr<LockHolder>& holder) {
  if (!locked) return true;
  holder = std::make_unique<LockHolder>(file);
  if (holder->held()) return true;
  state.SkipWithError("could not take the lock in another process");
  return false;
}

void BM_Commit(benchmark::State& state) {
  const bool locked = state.range(0) != 0;
  const int keys = static_cast<int>(state.range(1));
  const ScratchSaves scratch("lanedash-commit-");
  {
    ld::prefs::SqliteStore store(scratch.dir / "prefs.db");
    store.SetInt("GP", 0);
    store.Commit();
    std::unique_ptr<LockHolder> holder;
    if (!HoldLockIfAsked(locked, scratch.dir / "prefs.db", state, holder)) return;
    std::int32_t n = 0;
    for (auto _ : state) {
      for (int k = 0; k < keys; ++k) store.SetInt("Key" + std::to_string(k), ++n);
      store.Commit();
      // Frames are far apart next to a fold: one asked for ends before the next frame's commit
      // (else that commit is put off, and costs nothing).
      state.PauseTiming();
      store.FinishFolds();
      state.ResumeTiming();
    }
    state.counters["failed commits"] = benchmark::Counter(
        static_cast<double>(store.failedCommits()), benchmark::Counter::kAvgIterations);
    state.counters["put off"] = benchmark::Counter(static_cast<double>(store.deferredCommits()),
                                                   benchmark::Counter::kAvgIterations);
  }
}
BENCHMARK(BM_Commit)
    ->ArgNames({"locked", "keys"})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({0, 8})
    ->Args({1, 8})
    ->Unit(benchmark::kMicrosecond);

void BM_RunOfFrames(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const bool locked = state.range(0) != 0;
  const ScratchSaves scratch("lanedash-run-");
  constexpr int kFrames = 120, kSummaryFrame = 60;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  double worst = 0.0, summary = 0.0, after = 0.0, total = 0.0;
  long frames = 0, slow = 0, folds = 0, waits = 0;
  {
    ld::prefs::SqliteStore store(scratch.dir / "prefs.db");
    std::unique_ptr<LockHolder> holder;
    if (!HoldLockIfAsked(locked, scratch.dir / "prefs.db", state, holder)) return;
    std::int32_t n = 0;
    for (auto _ : state) {
      auto next = Clock::now();
      for (int f = 0; f < kFrames; ++f) {
        if (f % 3 != 2) store.SetInt("TotalCoins", ++n);
        if (f == kSummaryFrame)
          for (int k = 0; k < 8; ++k) store.SetInt("Summary" + std::to_string(k), n + k);
        const auto t0 = Clock::now();
        store.Commit();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        worst = std::max(worst, us);
        if (us > 1000.0) ++slow;
        total += us;
        ++frames;
        if (f == kSummaryFrame) summary += us;
        if (f == kSummaryFrame + 1) after += us;
        next += kFrame;
        std::this_thread::sleep_until(next);
      }
    }
    folds = store.folds();
    waits = store.deferredCommits();
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["mean frame us"] = total / static_cast<double>(std::max(1L, frames));
  state.counters["worst frame us"] = worst;
  state.counters["summary frame us"] = summary / runs;
  state.counters["next frame us"] = after / runs;
  state.counters["frames over 1 ms"] = static_cast<double>(slow);
  state.counters["folds"] = static_cast<double>(folds) / runs;
  state.counters["put off"] = static_cast<double>(waits);
}
BENCHMARK(BM_RunOfFrames)
    ->ArgName("locked")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
