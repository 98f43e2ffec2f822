// The run scene's frame, logic only (headless): one engine step of "Game Play" with the runner,
// camera, HUD, track, pools and managers live and the autopilot at the controls, so that the run
// goes on instead of ending at the first train. Measured once the run is warm: a minute of running
// has grown the pools to their working size. Reports the time per frame and the heap allocations
// per frame; the frames that make scene objects are counted apart: by the track's rules a
// power-up or letter is made anew each time one is placed, and a block when no passed block of
// its kind is free to be placed again.
//
//   run_frame_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "bot_run.h"
#include "counting_allocator.h"
#include "platform/engine/log.h"

namespace {

using ld::bench::BotRun;

constexpr float kWarmUpSeconds = 60.0f;
constexpr std::uint64_t kSeed = 11;

// A run that has been going for a minute.
void StartWarmRun(BotRun& run) {
  run.StartRun();
  run.Play(kWarmUpSeconds);
}

void BM_RunFrame(benchmark::State& state) {
  ld::engine::LogSilencer quiet;
  const bool powerUps = state.range(0) == 1;
  BotRun run(kSeed);
  StartWarmRun(run);
  long long frames = 0, making = 0, restarts = 0;
  unsigned long long allocations = 0, makingAllocations = 0;
  for (auto _ : state) {
    if (run.over()) {
      // The bot hit something: a fresh warm run, outside the timing.
      state.PauseTiming();
      StartWarmRun(run);
      ++restarts;
      state.ResumeTiming();
    }
    if (powerUps) {
      state.PauseTiming();
      run.KeepPowerUpsOn();
      state.ResumeTiming();
    }
    const ld::bench::NewestObjects newest(run.engine());
    const unsigned long long before = ld::bench::Allocations();
    run.Step();
    const unsigned long long made = ld::bench::Allocations() - before;
    allocations += made;
    if (newest.CreatedSince(run.engine())) {
      ++making;
      makingAllocations += made;
    }
    ++frames;
  }
  // Counters are filled after the loop: their map allocates.
  const auto perFrame = [frames](double n) { return n / static_cast<double>(frames); };
  state.counters["allocs_per_frame"] = perFrame(static_cast<double>(allocations));
  state.counters["allocs_per_frame_making_nothing"] =
      perFrame(static_cast<double>(allocations - makingAllocations));
  state.counters["frames_making_objects_per_1k"] = 1000.0 * perFrame(static_cast<double>(making));
  state.counters["restarts"] = static_cast<double>(restarts);
}
// powerups:1 keeps the magnet, the score multiplier and a flight running all along.
BENCHMARK(BM_RunFrame)->ArgName("powerups")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
