// One engine frame under a run-like load: 1,000 ticking components, 500 trigger volumes around a
// character mover that runs back and forth through them, and 100 delayed calls kept pending by
// re-arming. Heap allocations are counted with a replaced global operator new and reported per
// frame; once warm there should be none.
//
//   engine_frame_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "counting_allocator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"

namespace {

using namespace ld::engine;

constexpr float kFrame = 1.0f / 60.0f;

// A bobbing prop. Its own work is kept small: the figure is meant to be the engine's cost of
// ticking it, not of the maths a real prop would do.
class Bobber : public Component {
 public:
  float phase = 0.0f;
  void Update() override {
    phase += Time::deltaTime();
    if (phase > 1.0f) phase -= 1.0f;
    transform().localPosition.y = 0.5f + 0.25f * phase;
  }
};

// Runs forward and back along the volumes, the way a runner passes pooled obstacles.
class Runner : public Component {
 public:
  CharacterController* mover = nullptr;
  float direction = 1.0f;
  int contacts = 0;
  void Awake() override { mover = GetComponent<CharacterController>(); }
  void Update() override {
    const float z = transform().position().z;
    if (z > 240.0f) direction = -1.0f;
    if (z < 0.0f) direction = 1.0f;
    mover->Move({0.0f, 0.0f, direction * 50.0f * Time::deltaTime()});
  }
  void OnTriggerEnter(Collider&) override { ++contacts; }
};

// Keeps one delayed call pending at all times.
class Rearmer : public Component {
 public:
  float delay = 0.5f;
  int fired = 0;
  void Start() override { Invoke("Fire", delay); }
  void Fire() {
    ++fired;
    Invoke("Fire", delay);
  }
  LD_NAMED_METHODS(LD_NAMED(Rearmer, Fire))
};

void BuildScene(Engine& engine, int volumes, Runner*& runner) {
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = engine.CreateObject("prop");
    o.transform().localPosition = {static_cast<float>(i % 3) * 2.5f - 2.5f, 0.5f,
                                   static_cast<float>(i) * 0.3f};
    o.AddComponent<Bobber>();
  }
  for (int i = 0; i < volumes; ++i) {
    GameObject& o = engine.CreateObject("volume");
    o.tag = "Coin";
    // Three lanes; the middle one lies on the runner's path.
    o.transform().localPosition = {static_cast<float>(i % 3) * 2.5f - 2.5f, 1.0f,
                                   static_cast<float>(i / 3) * 1.5f};
    auto& c = o.AddComponent<Collider>();
    c.isTrigger = true;
    c.size = {1.0f, 1.0f, 0.5f};
  }
  for (int i = 0; i < 100; ++i) {
    auto& r = engine.CreateObject("timer").AddComponent<Rearmer>();
    r.delay = 0.1f + 0.01f * static_cast<float>(i);
  }
  GameObject& player = engine.CreateObject("runner");
  player.tag = "Player";
  player.AddComponent<CharacterController>();
  runner = &player.AddComponent<Runner>();
}

void BM_EngineFrame(benchmark::State& state) {
  LogSilencer quiet;
  Engine engine({.seed = 7});
  Runner* runner = nullptr;
  BuildScene(engine, static_cast<int>(state.range(0)), runner);
  // Warm up: every list, queue and scratch buffer reaches its working size (a full lap or two).
  for (int i = 0; i < 1200; ++i) engine.Step(kFrame);

  const unsigned long long allocationsBefore = ld::bench::Allocations();
  const int contactsBefore = runner->contacts;
  for (auto _ : state) engine.Step(kFrame);
  // Read before filling the counters, whose map allocates.
  const auto allocations = static_cast<double>(ld::bench::Allocations() - allocationsBefore);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = allocations / frames;
  state.counters["allocs_total"] = allocations;
  state.counters["contacts_per_frame"] =
      static_cast<double>(runner->contacts - contactsBefore) / frames;
  state.counters["objects"] = static_cast<double>(engine.objects().size());
}
// The argument is the number of trigger volumes: 500 is the run-like load; 0 shows the cost of
// everything but the contact passes.
BENCHMARK(BM_EngineFrame)->Arg(500)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
