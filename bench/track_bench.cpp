// The run scene "Game Play" headless: how long a load takes, and the spread of frame times of a
// steady run with the autopilot playing.
//
//   BM_LoadGamePlay/reload:0  the first load into an application (its sounds already made, as the
//                             app does at start-up): the load and its first frame
//   BM_LoadGamePlay/reload:1  a restart: the loaded run scene torn down and built again
//   BM_SteadyRunFrame         one frame of a run that has gone on for a minute; the counters give
//                             the frame times' median, 99th percentile and worst, measured frame
//                             by frame, and the heap allocations per frame: over all frames;
//                             over the frames that make no scene object (no new block, power-up,
//                             letter or pooled object) and write nothing to the saves, which
//                             should take nothing; and per frame that writes to the saves (a
//                             letter taken, an objective met, the records at a run's end)
//     /powerups:1             the same with the magnet, the score multiplier and a flight always
//                             running (each taken again as it ends, the flights in turn)
//
//   track_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

#include "audio/run_sounds.h"
#include "bot_run.h"
#include "counting_allocator.h"
#include "frame_kinds.h"
#include "platform/engine/log.h"
#include "track/block_manager.h"

namespace {

using ld::bench::BotRun;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 5;

// The sounds, made once and handed to every fresh application (making them takes far longer than
// a load, and the app makes them once at start-up). Made before any application of the benchmark
// is: the maker is an application of its own.
using Clips = std::vector<std::shared_ptr<const ld::engine::AudioClip>>;
const Clips& Sounds() {
  static const Clips clips = [] {
    BotRun maker(kSeed);
    ld::sounds::RegisterAll(maker.engine());
    Clips all;
    for (std::string_view name :
         {ld::sounds::kRunMusic, ld::sounds::kMenuMusic, ld::sounds::kJump, ld::sounds::kCoin,
          ld::sounds::kWhop, ld::sounds::kGameOver, ld::sounds::kGameOverMenu,
          ld::sounds::kButtonTap, ld::sounds::kButtonClick})
      if (auto clip = maker.engine().audioClip(name)) all.push_back(std::move(clip));
    return all;
  }();
  return clips;
}

void AddSounds(ld::engine::Engine& engine) {
  for (const auto& clip : Sounds()) engine.AddAudioClip(clip);
  ld::sounds::RegisterAll(engine);  // any the list above missed
}

void BM_LoadGamePlay(benchmark::State& state) {
  ld::engine::LogSilencer quiet;
  const bool fresh = state.range(0) == 0;
  Sounds();
  std::unique_ptr<BotRun> app = std::make_unique<BotRun>(kSeed);
  AddSounds(app->engine());
  unsigned long long allocations = 0;
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      app.reset();
      app = std::make_unique<BotRun>(kSeed);
      AddSounds(app->engine());
      state.ResumeTiming();
    }
    const unsigned long long before = ld::bench::Allocations();
    app->engine().LoadScene("Game Play");
    app->Step();  // the load happens at the start of the frame
    allocations += ld::bench::Allocations() - before;
  }
  state.counters["allocs_per_load"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(app->engine().objects().size());
}
BENCHMARK(BM_LoadGamePlay)->ArgName("reload")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A percentile of sorted times, nearest rank.
double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  const auto rank = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

void BM_SteadyRunFrame(benchmark::State& state) {
  ld::engine::LogSilencer quiet;
  const bool powerUps = state.range(0) == 1;
  BotRun run(kSeed);
  const auto startWarm = [&run] {
    run.StartRun();
    run.Play(60.0f);  // a minute: the pools have grown to their working size
  };
  startWarm();
  std::vector<double> micros;
  micros.reserve(1 << 20);
  ld::bench::FrameKinds kinds;
  long long restarts = 0;
  for (auto _ : state) {
    if (run.over()) {
      state.PauseTiming();
      startWarm();
      ++restarts;
      state.ResumeTiming();
    }
    if (powerUps) {
      state.PauseTiming();
      run.KeepPowerUpsOn();
      state.ResumeTiming();
    }
    kinds.Begin(run, ld::bench::Allocations());
    const Clock::time_point t0 = Clock::now();
    run.Step();
    const Clock::time_point t1 = Clock::now();
    kinds.End(run, ld::bench::Allocations());
    if (micros.size() < micros.capacity())
      micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = Percentile(micros, 0.50);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["max_us"] = micros.empty() ? 0.0 : micros.back();
  kinds.Report(state);
  state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_SteadyRunFrame)
    ->ArgName("powerups")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
