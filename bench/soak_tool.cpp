// Soak run of the track: the autopilot plays the real run scene headless with a fixed seed, run
// after run, for a span of game time. Reports crashes (by dying), the pools' sizes, heap
// allocations per frame once the pools have grown, and the autopilot's distances over a set of
// seeds.
//
//   soak_tool [--minutes M] [--wall W] [--seed S] [--restart R] [--seeds N [--first F]] [--trace N]
//
// --wall W plays for W minutes of wall-clock time instead (as much game time as fits), so that a
// slow build (a sanitizer's) soaks for as long as a player would play.
// --restart R loads the run scene again after every R seconds of a run, as the game-over panel's
// restart does, so that long soaks go through scene loads too.
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"
#include "player/player_power_manager.h"
#include "player/player_script.h"
#include "track/autopilot.h"
#include "track/block_manager.h"
#include "track/object_pooling_manager.h"

#include "bot_run.h"
#include "counting_allocator.h"

namespace {

// With --trace N: the call stacks of the first N allocations of steady frames, to find them. The
// stacks of a frame are kept (without allocating) until the frame is known to be a steady one.
int g_traceLeft = 0;
bool g_tracing = false;
struct Stacks {
  static constexpr int kStacks = 8, kDepth = 32;
  void* frames[kStacks][kDepth];
  int depth[kStacks];
  int count = 0;
} g_stacks;

void TraceAllocation() {
  if (!g_tracing || g_stacks.count >= Stacks::kStacks) return;
  g_tracing = false;  // backtrace itself must not recurse into here
  g_stacks.depth[g_stacks.count] = backtrace(g_stacks.frames[g_stacks.count], Stacks::kDepth);
  ++g_stacks.count;
  g_tracing = true;
}

void PrintStacks(int frame) {
  for (int i = 0; i < g_stacks.count && g_traceLeft > 0; ++i, --g_traceLeft) {
    std::fprintf(stderr, "--- allocation in steady frame %d\n", frame);
    backtrace_symbols_fd(g_stacks.frames[i], g_stacks.depth[i], 2);
  }
}

}  // namespace

namespace {

using Game = ld::bench::BotRun;

// The process's resident memory, to see that a long soak keeps it flat.
long ResidentKiB() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}
constexpr float kDt = Game::kDt;

// The six pools' sizes, read together.
struct PoolSizes {
  static constexpr int kPools = 6;
  static constexpr const char* kNames[kPools] = {
      "coins",        "red trains",       "green trains",
      "slant trains", "small barricades", "large barricades"};
  int size[kPools] = {};

  static PoolSizes Now() {
    PoolSizes s;
    const ld::ObjectPoolingManager* p = ld::ObjectPoolingManager::instance;
    if (!p) return s;
    const ld::ObjectPooling* pools[kPools] = {p->coinPool,          p->redTrainPool,
                                              p->greenTrainPool,    p->slantTrainPool,
                                              p->smallBarigadePool, p->largeBarigadePool};
    for (int i = 0; i < kPools; ++i) s.size[i] = pools[i] ? pools[i]->size() : 0;
    return s;
  }
  bool operator==(const PoolSizes&) const = default;
  void TakeMax(const PoolSizes& o) {
    for (int i = 0; i < kPools; ++i) size[i] = std::max(size[i], o.size[i]);
  }
};

// The power-ups and letters the runs took, and the flights that came to their end, summed over
// the runs (each run's power-up manager counts its own).
struct Taken {
  ld::PlayerPowerManager::Tally sum;
  void AddRun() {
    const ld::PlayerPowerManager* power = ld::PlayerPowerManager::instance;
    if (!power) return;
    const auto& t = power->tally();
    sum.magnets += t.magnets;
    sum.jetPacks += t.jetPacks;
    sum.boomSticks += t.boomSticks;
    sum.unicorns += t.unicorns;
    sum.multipliers += t.multipliers;
    sum.letters += t.letters;
    sum.flightsEnded += t.flightsEnded;
    sum.landingsPutOff += t.landingsPutOff;
  }
  // Pickups of the current run so far.
  static int RunPickups() {
    const ld::PlayerPowerManager* power = ld::PlayerPowerManager::instance;
    if (!power) return 0;
    const auto& t = power->tally();
    return t.magnets + t.jetPacks + t.boomSticks + t.unicorns + t.multipliers + t.letters;
  }
  void Print() const {
    std::printf(
        "power-ups taken: %d magnets, %d jetpacks, %d boom sticks, %d unicorns, %d score "
        "multipliers; %d letters; %d flights ended (%d times a landing waited for a way down)\n",
        sum.magnets, sum.jetPacks, sum.boomSticks, sum.unicorns, sum.multipliers, sum.letters,
        sum.flightsEnded, sum.landingsPutOff);
  }
};

// Allocations of one kind of frame.
struct FrameAllocations {
  int frames = 0, framesThatAllocated = 0;
  unsigned long long total = 0, worst = 0;
  void Add(unsigned long long made) {
    ++frames;
    total += made;
    worst = std::max(worst, made);
    if (made) ++framesThatAllocated;
  }
  void Print(const char* what) const {
    std::printf("  %-44s %6d frames, %7llu allocations (%d frames allocated, worst %llu", what,
                frames, total, framesThatAllocated, worst);
    if (frames)
      std::printf(", %.1f per frame", static_cast<double>(total) / static_cast<double>(frames));
    std::printf(")\n");
  }
};

// Plays `minutes` of game time, restarting after every crash. The allocations of a frame are
// counted once its run has gone on for `warmup` seconds, sorted by what the frame did: grew a
// pool (the pools are still reaching their working size), made scene objects (a new block, when no
// passed block of the chosen kind is free to be placed again; a power-up or letter, which are
// made anew each time and destroyed when picked up or passed), took a power-up or letter (it is
// destroyed, a flight starts its coin line, a letter is saved), or none of these.
int Soak(std::uint64_t seed, float minutes, float wallMinutes, float restartAfter) {
  ld::engine::LogSilencer quiet;
  const auto started = std::chrono::steady_clock::now();
  const auto wallEnd = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(wallMinutes * 60.0));
  Game game(seed);
  game.StartRun();
  const int frames = wallMinutes > 0.0f ? std::numeric_limits<int>::max() - 100
                                        : static_cast<int>(minutes * 60.0f / kDt);
  const float warmup = 60.0f;
  PoolSizes largest;
  int runs = 1;
  float runTime = 0.0f;
  int lastGrowthFrame = 0;
  FrameAllocations steady, making, growth, pickups;
  Taken taken;
  std::vector<float> distances;
  std::vector<PoolSizes> byMinute;
  std::vector<std::size_t> objectsByMinute;
  std::vector<double> microsByMinute;  // mean frame time over each minute
  std::vector<long> residentByMinute;  // resident memory at the end of each minute, KiB
  double minuteMicros = 0.0;
  int frame = 0;
  for (; frame < frames; ++frame) {
    if (wallMinutes > 0.0f && frame % 600 == 0 && std::chrono::steady_clock::now() >= wallEnd)
      break;
    const PoolSizes poolsBefore = PoolSizes::Now();
    const int pickupsBefore = Taken::RunPickups();
    const ld::bench::NewestObjects newest(game.engine());
    const unsigned long long before = ld::bench::Allocations();
    g_stacks.count = 0;
    g_tracing = g_traceLeft > 0 && runTime > warmup && !game.over();
    const auto t0 = std::chrono::steady_clock::now();
    game.Step();
    minuteMicros +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    g_tracing = false;
    const unsigned long long made = ld::bench::Allocations() - before;
    runTime += kDt;
    const PoolSizes poolsAfter = PoolSizes::Now();
    const bool grew = !(poolsAfter == poolsBefore);
    const bool madeObjects = newest.CreatedSince(game.engine());
    const bool tookPickup = Taken::RunPickups() != pickupsBefore;
    largest.TakeMax(poolsAfter);
    if (grew) lastGrowthFrame = frame;
    if (runTime > warmup && !game.over()) {
      if (grew)
        growth.Add(made);
      else if (madeObjects)
        making.Add(made);
      else if (tookPickup)
        pickups.Add(made);
      else {
        steady.Add(made);
        if (made) PrintStacks(frame);
      }
    }
    if (frame % 3600 == 3599) {
      byMinute.push_back(poolsAfter);
      objectsByMinute.push_back(game.engine().objects().size());
      microsByMinute.push_back(minuteMicros / 3600.0);
      residentByMinute.push_back(ResidentKiB());
      minuteMicros = 0.0;
    }
    if (game.over() || (restartAfter > 0.0f && runTime >= restartAfter)) {
      distances.push_back(game.runnerZ());
      taken.AddRun();
      if (game.over()) {
        for (int i = 0; i < 90; ++i) game.Step();  // the game-over panel comes up
        frame += 90;
      }
      game.StartRun();
      ++runs;
      runTime = 0.0f;
    }
  }
  distances.push_back(game.runnerZ());
  taken.AddRun();
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "soak: seed %llu, %.1f minutes of game time in %.1f minutes of wall-clock time, %d "
      "runs, no crash\n",
      static_cast<unsigned long long>(seed),
      static_cast<double>(frame) * static_cast<double>(kDt) / 60.0, wallSeconds / 60.0, runs);
  if (!residentByMinute.empty()) {
    // The first minute still grows the pools; memory is flat when the rest stays in a narrow band.
    const auto [low, high] = std::minmax_element(
        residentByMinute.begin() + 1 < residentByMinute.end() ? residentByMinute.begin() + 1
                                                              : residentByMinute.begin(),
        residentByMinute.end());
    std::printf("resident memory after the first minute: %ld to %ld KiB, %ld KiB at the end\n",
                *low, *high, residentByMinute.back());
  }
  std::printf("pool sizes (largest):");
  for (int i = 0; i < PoolSizes::kPools; ++i)
    std::printf("%s %s %d", i ? "," : "", PoolSizes::kNames[i], largest.size[i]);
  std::printf("\nlast pool growth at %.1f s of game time\n",
              static_cast<double>(lastGrowthFrame) * static_cast<double>(kDt));
  std::printf(
      "at the end of each minute: pool sizes (coins red green slant small large); scene objects; "
      "mean frame time; resident memory\n");
  for (std::size_t m = 0; m < byMinute.size(); ++m) {
    std::printf("  %2zu:", m + 1);
    for (int i = 0; i < PoolSizes::kPools; ++i) std::printf(" %3d", byMinute[m].size[i]);
    std::printf("; %5zu; %5.1f us; %6ld KiB\n", objectsByMinute[m], microsByMinute[m],
                residentByMinute[m]);
  }
  if (ld::BlockManager::instance)
    std::printf("blocks: %d made, %d still active\n", ld::BlockManager::instance->blocksMade(),
                ld::BlockManager::instance->blocksInUse());
  std::printf("allocations in frames after %.0f s of a run:\n", static_cast<double>(warmup));
  steady.Print("frames that make nothing and grow no pool:");
  making.Print("frames that make scene objects:");
  growth.Print("frames in which a pool grew:");
  pickups.Print("frames that take a power-up or letter:");
  taken.Print();
  std::printf("run distances:");
  for (float d : distances) std::printf(" %.0f", static_cast<double>(d));
  std::printf("\n");
  return 0;
}

// One run per seed, until the crash or `minutes` of game time.
int Distances(int first, int seeds, float minutes, bool why) {
  ld::engine::LogCapture log;
  std::vector<float> all;
  int crashed = 0;
  Taken taken;
  for (int s = first; s < first + seeds; ++s) {
    Game game(static_cast<std::uint64_t>(s));
    game.StartRun();
    const int frames = static_cast<int>(minutes * 60.0f / kDt);
    int frame = 0;
    std::vector<std::string> trace;
    int lastLane = 1;
    while (frame < frames && !game.over()) {
      game.Step();
      ++frame;
      if (why && ld::PlayerScript::instance &&
          ld::PlayerScript::instance->currentLane != lastLane) {
        const auto& r = *ld::PlayerScript::instance;
        char buf[200];
        std::snprintf(buf, sizeof buf, "frame %d z %.1f x %.2f lane %d -> %d", frame,
                      static_cast<double>(r.transform().position().z),
                      static_cast<double>(r.transform().position().x), lastLane, r.currentLane);
        trace.push_back(buf);
        lastLane = r.currentLane;
      }
    }
    if (why)
      for (std::size_t i = trace.size() > 6 ? trace.size() - 6 : 0; i < trace.size(); ++i)
        std::printf("  %s\n", trace[i].c_str());
    all.push_back(game.runnerZ());
    if (why && ld::PlayerScript::instance) {
      for (const auto& line : log.lines())
        if (line.module == "PlayerCollisionDetector") std::printf("  %s\n", line.message.c_str());
      const auto& r = *ld::PlayerScript::instance;
      const glm::vec3 p = r.transform().position();
      std::printf("  runner x %.2f y %.2f z %.1f lane %d prev %d rolling %d\n",
                  static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
                  r.currentLane, r.previousLane, r.isRolling ? 1 : 0);
      std::printf("  swipes %d\n", game.bot() ? game.bot()->swipeCount() : -1);
      for (auto* pool : {ld::ObjectPoolingManager::instance->redTrainPool,
                         ld::ObjectPoolingManager::instance->greenTrainPool}) {
        for (const auto& e : pool->objectArrayList) {
          const auto* o = e.get();
          if (!o || !o->activeSelf()) continue;
          const glm::vec3 q = o->transform().position();
          if (std::abs(q.z - p.z) < 60)
            std::printf(
                "  %s at x %.1f z %.1f box z %.1f..%.1f\n", o->name.c_str(),
                static_cast<double>(q.x), static_cast<double>(q.z),
                static_cast<double>(o->GetComponent<ld::engine::Collider>()->bounds().min.z),
                static_cast<double>(o->GetComponent<ld::engine::Collider>()->bounds().max.z));
        }
      }
    }
    log.Clear();
    crashed += game.over() ? 1 : 0;
    taken.AddRun();
    std::printf("seed %2d: %6.0f units in %6.1f s%s\n", s, static_cast<double>(game.runnerZ()),
                static_cast<double>(frame * kDt), game.over() ? ", crashed" : " (still running)");
  }
  std::printf("%d of %d runs crashed within %.0f minutes\n", crashed, seeds,
              static_cast<double>(minutes));
  taken.Print();
  std::sort(all.begin(), all.end());
  std::printf("distances over %d seeds: min %.0f, median %.0f, max %.0f\n", seeds,
              static_cast<double>(all.front()), static_cast<double>(all[all.size() / 2]),
              static_cast<double>(all.back()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  {
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before anything is counted
  }
  ld::bench::onAllocation = TraceAllocation;
  float minutes = 10.0f;
  float wallMinutes = 0.0f;
  std::uint64_t seed = 1;
  int seeds = 0, first = 1;
  bool why = false;
  float restartAfter = 0.0f;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--minutes")
      minutes = std::strtof(argv[i + 1], nullptr);
    else if (flag == "--wall")
      wallMinutes = std::strtof(argv[i + 1], nullptr);
    else if (flag == "--seed")
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (flag == "--seeds")
      seeds = std::atoi(argv[i + 1]);
    else if (flag == "--first")
      first = std::atoi(argv[i + 1]);
    else if (flag == "--trace")
      g_traceLeft = std::atoi(argv[i + 1]);
    else if (flag == "--restart")
      restartAfter = std::strtof(argv[i + 1], nullptr);
    else if (flag == "--why")
      why = std::atoi(argv[i + 1]) != 0;
  }
  if (minutes <= 0.0f) minutes = 10.0f;
  return seeds > 0 ? Distances(first, seeds, minutes, why)
                   : Soak(seed, minutes, wallMinutes, restartAfter);
}
