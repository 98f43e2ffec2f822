// The run scene's frame, logic only (headless): one engine step of "Game Play" with the runner,
// camera, HUD, track, pools and managers live and the autopilot at the controls, so that the run
// goes on instead of ending at the first train. Measured once the run is warm: a minute of running
// has grown the pools to their working size. Reports the time per frame and the heap allocations
// per frame; the frames that make scene objects are counted apart: by the track's rules a
// power-up or letter is made anew each time one is placed, and a block when no passed block of
// its kind is free to be placed again; so are the frames that write to the saves (a letter taken,
// an objective met, the records at a run's end). The frames that do neither take nothing.
//
//   run_frame_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "bot_run.h"
#include "counting_allocator.h"
#include "frame_kinds.h"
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
  ld::bench::FrameKinds kinds;
  long long restarts = 0;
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
    kinds.Begin(run, ld::bench::Allocations());
    run.Step();
    kinds.End(run, ld::bench::Allocations());
  }
  kinds.Report(state);
  state.counters["restarts"] = static_cast<double>(restarts);
}
// powerups:1 keeps the magnet, the score multiplier and a flight running all along.
BENCHMARK(BM_RunFrame)->ArgName("powerups")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
