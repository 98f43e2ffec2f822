// The end-of-frame commit of the preferences store on disk, with the file free and with another
// process holding its write lock (a backup tool, a database browser, a stuck copy of the game's
// files). A commit must not wait on the lock: the frame with the lock held should cost no more
// than the frame without. Each iteration is one frame's commit: a counter or two, or a run's
// summary (eight keys) for the /summary variants.
//
//   store_commit_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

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

void BM_Commit(benchmark::State& state) {
  const bool locked = state.range(0) != 0;
  const int keys = static_cast<int>(state.range(1));
  ld::prefs::SetLogHandler([](std::string_view) {});
  const fs::path dir =
      fs::temp_directory_path() / ("lanedash-commit-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    ld::prefs::SqliteStore store(dir / "prefs.db");
    store.SetInt("GP", 0);
    store.Commit();
    std::unique_ptr<LockHolder> holder;
    if (locked) holder = std::make_unique<LockHolder>(dir / "prefs.db");
    if (holder && !holder->held()) {
      state.SkipWithError("could not take the lock in another process");
      return;
    }
    std::int32_t n = 0;
    long failed = 0;
    for (auto _ : state) {
      for (int k = 0; k < keys; ++k) store.SetInt("Key" + std::to_string(k), ++n);
      if (!store.Commit()) ++failed;
    }
    state.counters["failed commits"] =
        benchmark::Counter(static_cast<double>(failed), benchmark::Counter::kAvgIterations);
  }
  fs::remove_all(dir);
  ld::prefs::SetLogHandler({});
}
BENCHMARK(BM_Commit)
    ->ArgNames({"locked", "keys"})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({0, 8})
    ->Args({1, 8})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
