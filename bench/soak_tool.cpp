// Soak run of the track: the autopilot plays the real run scene headless with a fixed seed, run
// after run, for a span of game time. Reports crashes (by dying), the pools' sizes, heap
// allocations per frame once the pools have grown, and the autopilot's distances over a set of
// seeds.
//
//   soak_tool [--minutes M] [--seed S] [--seeds N]
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/my_game.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "player/player_script.h"
#include "scenes/game_play/game_play_scene.h"
#include "track/autopilot.h"
#include "track/block_manager.h"
#include "track/object_pooling_manager.h"

// Every heap allocation of the process is counted.
namespace {
unsigned long long g_allocations = 0;
// With --trace N: the call stacks of the first N allocations of steady frames, to find them.
int g_traceLeft = 0;
bool g_tracing = false;

void TraceAllocation() {
  if (!g_tracing || g_traceLeft <= 0) return;
  g_tracing = false;  // no recursion through the printing
  --g_traceLeft;
  void* frames[24];
  const int n = backtrace(frames, 24);
  std::fprintf(stderr, "--- allocation in a steady frame\n");
  backtrace_symbols_fd(frames, n, 2);
  g_tracing = true;
}
}  // namespace

void* operator new(std::size_t size) {
  ++g_allocations;
  TraceAllocation();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  ++g_allocations;
  if (void* p = std::aligned_alloc(
          static_cast<std::size_t>(align),
          (size + static_cast<std::size_t>(align) - 1) & ~(static_cast<std::size_t>(align) - 1)))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return operator new(size, align);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

constexpr float kDt = 1.0f / 60.0f;

// One application: an engine with the run scene and an in-memory store.
class Game {
 public:
  explicit Game(std::uint64_t seed) {
    ld::prefs::PlayerPrefs::SetStore(&store_);
    ld::MyGame::gameState = ld::MyGame::GameState::None;
    ld::MyGame::bestScore = 0;
    ld::engine::EngineConfig config;
    config.seed = seed;
    engine_ = std::make_unique<ld::engine::Engine>(config);
    engine_->RegisterScene("Main Menu", 0, [] {});
    engine_->RegisterScene("Game Play", 1, [] { ld::scenes::BuildGamePlay(); });
  }
  ~Game() {
    engine_.reset();
    ld::prefs::PlayerPrefs::SetStore(nullptr);
  }
  // A fresh run with the bot at the controls.
  void StartRun() {
    engine_->LoadScene("Game Play");
    engine_->Step(kDt);
    bot_ = &engine_->CreateObject("Autopilot").AddComponent<ld::Autopilot>();
  }
  void Step() { engine_->Step(kDt); }
  bool over() const { return ld::MyGame::gameState == ld::MyGame::GameState::GameOver; }
  float runnerZ() const {
    return ld::PlayerScript::instance ? ld::PlayerScript::instance->transform().position().z : 0;
  }
  ld::engine::Engine& engine() { return *engine_; }
  const ld::Autopilot* bot() const { return bot_; }

 private:
  ld::prefs::MemoryStore store_;
  std::unique_ptr<ld::engine::Engine> engine_;
  ld::Autopilot* bot_ = nullptr;
};

struct PoolSizes {
  int coin = 0, red = 0, green = 0, slant = 0, small = 0, large = 0, blocks = 0, objects = 0;
  void TakeMax() {
    const ld::ObjectPoolingManager* p = ld::ObjectPoolingManager::instance;
    if (!p) return;
    coin = std::max(coin, p->coinPool->size());
    red = std::max(red, p->redTrainPool->size());
    green = std::max(green, p->greenTrainPool->size());
    slant = std::max(slant, p->slantTrainPool->size());
    small = std::max(small, p->smallBarigadePool->size());
    large = std::max(large, p->largeBarigadePool->size());
    if (ld::BlockManager::instance)
      blocks = std::max(blocks, ld::BlockManager::instance->blocksMade());
  }
};

// Plays `minutes` of game time, restarting after every crash; the allocation count of a frame is
// taken once its run has gone on for `warmup` seconds (the pools have grown by then).
int Soak(std::uint64_t seed, float minutes) {
  ld::engine::LogSilencer quiet;
  Game game(seed);
  game.StartRun();
  const int frames = static_cast<int>(minutes * 60.0f / kDt);
  const float warmup = 60.0f;
  PoolSizes sizes;
  int runs = 1, measured = 0, framesWithAllocations = 0;
  unsigned long long allocationsMeasured = 0, worstFrame = 0;
  float runTime = 0.0f;
  std::vector<float> distances;
  std::vector<int> poolHistory;  // coin pool size at each minute, to show it levels off
  for (int frame = 0; frame < frames; ++frame) {
    const unsigned long long before = g_allocations;
    g_tracing = runTime > warmup && !game.over();
    game.Step();
    g_tracing = false;
    const unsigned long long made = g_allocations - before;
    runTime += kDt;
    sizes.TakeMax();
    if (runTime > warmup && !game.over()) {
      ++measured;
      allocationsMeasured += made;
      worstFrame = std::max(worstFrame, made);
      if (made) ++framesWithAllocations;
    }
    if (frame % 3600 == 0 && ld::ObjectPoolingManager::instance)
      poolHistory.push_back(ld::ObjectPoolingManager::instance->coinPool->size());
    if (game.over()) {
      distances.push_back(game.runnerZ());
      for (int i = 0; i < 90; ++i) game.Step();  // the game-over panel comes up
      frame += 90;
      game.StartRun();
      ++runs;
      runTime = 0.0f;
    }
  }
  distances.push_back(game.runnerZ());
  std::printf("soak: seed %llu, %.1f minutes of game time, %d runs, no crash\n",
              static_cast<unsigned long long>(seed), static_cast<double>(minutes), runs);
  std::printf(
      "pool sizes (largest): coins %d, red trains %d, green trains %d, slant trains %d, "
      "small barricades %d, large barricades %d; blocks made %d\n",
      sizes.coin, sizes.red, sizes.green, sizes.slant, sizes.small, sizes.large, sizes.blocks);
  std::printf("coin pool by minute:");
  for (int s : poolHistory) std::printf(" %d", s);
  std::printf(
      "\nallocations after %.0f s of a run: %llu in %d frames (%d frames allocated, worst "
      "%llu)\n",
      static_cast<double>(warmup), allocationsMeasured, measured, framesWithAllocations,
      worstFrame);
  std::printf("run distances:");
  for (float d : distances) std::printf(" %.0f", static_cast<double>(d));
  std::printf("\n");
  return 0;
}

// One run per seed, until the crash or `minutes` of game time.
int Distances(int seeds, float minutes, bool why) {
  ld::engine::LogCapture log;
  std::vector<float> all;
  for (int s = 1; s <= seeds; ++s) {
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
    std::printf("seed %2d: %6.0f units in %6.1f s%s\n", s, static_cast<double>(game.runnerZ()),
                static_cast<double>(frame * kDt), game.over() ? "" : " (still running)");
  }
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
  float minutes = 10.0f;
  std::uint64_t seed = 1;
  int seeds = 0;
  bool why = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--minutes")
      minutes = std::strtof(argv[i + 1], nullptr);
    else if (flag == "--seed")
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (flag == "--seeds")
      seeds = std::atoi(argv[i + 1]);
    else if (flag == "--trace") g_traceLeft = std::atoi(argv[i + 1]);
    else if (flag == "--why")
      why = std::atoi(argv[i + 1]) != 0;
  }
  if (minutes <= 0.0f) minutes = 10.0f;
  return seeds > 0 ? Distances(seeds, minutes, why) : Soak(seed, minutes);
}
