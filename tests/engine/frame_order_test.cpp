// Pins the order of one frame as written above Engine::Step.
#include <gtest/gtest.h>

#include <memory>

#include "engine_test_support.h"
#include "platform/engine/animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/physics.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui.h"

namespace ld::engine {
namespace {

using testing::Trace;

class Stager : public Component {
 public:
  Stager(Trace& trace, GameObject& tweened, GameObject& doomed, Animation& clip, GameObject& probe)
      : trace_(trace), tweened_(tweened), doomed_(doomed), clip_(clip), probe_(probe) {}

  void Awake() override { trace_.Add("Awake"); }
  void Start() override { trace_.Add("Start"); }
  void FixedUpdate() override { trace_.Add("FixedUpdate"); }
  void Update() override {
    trace_.Add("Update");
    Invoke("Called", 0.0f);
    StartCoroutine(Waiter());
    clip_.Play("run");
    Tween::MoveTo(tweened_, {0.0f, 0.0f, 10.0f}, 0.001f);
    if (doomed_) Destroy(*doomed_);
  }
  void LateUpdate() override {
    trace_.Add(clip_.currentTime() > 0.0f ? "LateUpdate: clip advanced" : "LateUpdate: clip still");
    trace_.Add(tweened_.transform().position().z == 10.0f ? "LateUpdate: tweened"
                                                          : "LateUpdate: not tweened");
  }
  void Called() { trace_.Add("delayed call"); }
  LD_NAMED_METHODS(LD_NAMED(Stager, Called))

 private:
  Routine Waiter() {
    co_await NextFrame{};
    trace_.Add(clip_.currentTime() > 0.0f ? "routine: clip advanced" : "routine: clip still");
    // Moved into the volume here, so its contact must be found after the routines.
    probe_.transform().localPosition = {0.0f, 0.0f, 5.0f};
  }
  Trace& trace_;
  GameObject& tweened_;
  Ref<GameObject> doomed_;
  Animation& clip_;
  GameObject& probe_;
};

class Volume : public Component {
 public:
  explicit Volume(Trace& trace) : trace_(trace) {}
  void OnTriggerEnter(Collider&) override { trace_.Add("OnTriggerEnter"); }

 private:
  Trace& trace_;
};

class Doomed : public Component {
 public:
  explicit Doomed(Trace& trace) : trace_(trace) {}
  void OnDestroy() override { trace_.Add("OnDestroy"); }

 private:
  Trace& trace_;
};

TEST(FrameOrder, OneFrameRunsItsStagesInTheDocumentedOrder) {
  Trace trace;
  Engine engine;
  engine.RegisterScene("s", 0, [&] {
    trace.Add("scene builder");
    GameObject& tweened = CreateObject("tweened");
    GameObject& doomed = CreateObject("doomed");
    doomed.AddComponent<Doomed>(trace);
    GameObject& runner = CreateObject("runner");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "run";
    clip->length = 1.0f;
    auto& animation = runner.AddComponent<Animation>();
    animation.AddClip(clip);
    GameObject& volume = CreateObject("volume");
    volume.transform().localPosition = {0.0f, 0.0f, 5.0f};
    volume.AddComponent<Collider>().isTrigger = true;
    volume.AddComponent<Volume>(trace);
    GameObject& probe = CreateObject("probe");
    probe.transform().localPosition = {0.0f, 0.0f, -50.0f};
    auto& probeCollider = probe.AddComponent<Collider>();
    probeCollider.isTrigger = true;
    probeCollider.dynamic = true;
    runner.AddComponent<Stager>(trace, tweened, doomed, animation, probe);
  });
  engine.AddEndOfFrameHook([&] { trace.Add("end of frame"); });
  engine.LoadScene("s");
  // Two frames: the routine started in the first frame's Update resumes in the second.
  engine.Step(0.02f);
  engine.Step(0.02f);
  const std::vector<std::string> expected{
      "scene builder",  // 1. scene load: build, Awake, start phase
      "Awake", "Start",
      "FixedUpdate",   // 2. physics tick (0.02 s due)
      "Update",        // 3.
      "delayed call",  // 4.
      // 5. the routine was started this frame: first resumed next frame
      "LateUpdate: clip advanced",  // 6. clips advanced before 8.
      "LateUpdate: not tweened",    // 10. tweens after LateUpdate
      "OnDestroy",                  // 12. destruction, then the hooks
      "end of frame",
      // frame 2
      "FixedUpdate", "Update", "delayed call",
      "routine: clip still",  // 5. before 6.: the clip restarted by this Update has not advanced
      "OnTriggerEnter",       // 7. what the routine moved
      "LateUpdate: clip advanced", "LateUpdate: tweened", "end of frame"};
  EXPECT_EQ(trace.lines, expected);
}

// The stages the first test cannot see from a component's ticks: contacts of a physics tick (2),
// presses on the interface (9), tweens (10) and the camera's visibility test (11).
class LateStages : public Component {
 public:
  LateStages(Trace& trace, GameObject& probe, GameObject& shown)
      : trace_(trace), probe_(probe), shown_(shown) {}
  bool armed = false;
  void FixedUpdate() override {
    if (!armed) return;
    armed = false;
    probe_.transform().localPosition = {0.0f, 0.0f, 5.0f};  // into the volume
    trace_.Add("FixedUpdate moved the probe");
  }
  void Update() override { trace_.Add("Update"); }
  void LateUpdate() override { trace_.Add("LateUpdate"); }
  void Clicked() {
    trace_.Add("click");
    // Started by the press: seen this frame only if the tweens come after the interface.
    Tween::MoveTo(shown_, {0.0f, 0.0f, 10.0f}, 0.001f);
  }
  LD_NAMED_METHODS(LD_NAMED(LateStages, Clicked))

 private:
  Trace& trace_;
  GameObject& probe_;
  GameObject& shown_;
};

TEST(FrameOrder, PhysicsContactsComeBeforeUpdateAndPressesTweensVisibilityAfterLateUpdate) {
  Trace trace;
  Engine engine;
  GameObject& volume = engine.CreateObject("volume");
  volume.transform().localPosition = {0.0f, 0.0f, 5.0f};
  volume.AddComponent<Collider>().isTrigger = true;
  volume.AddComponent<Volume>(trace);
  GameObject& probe = engine.CreateObject("probe");
  probe.transform().localPosition = {0.0f, 0.0f, -50.0f};
  probe.AddComponent<Collider>().dynamic = true;

  GameObject& eye = engine.CreateObject("eye");
  eye.tag = "MainCamera";
  eye.AddComponent<Camera>();
  GameObject& shown = engine.CreateObject("shown");
  shown.transform().localPosition = {0.0f, 0.0f, -50.0f};  // behind the camera
  auto& renderer = shown.AddComponent<MeshRenderer>();

  auto& stages = engine.CreateObject("stages").AddComponent<LateStages>(trace, probe, shown);
  GameObject& canvas = engine.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  auto& rect = engine.CreateObject("button", &canvas.transform()).AddComponent<RectTransform>();
  rect.Place({0, 0}, {100, 100}, {200, 100});
  rect.gameObject().AddComponent<Image>();
  rect.gameObject().AddComponent<Button>().AddListener(stages, "Clicked");

  engine.AddEndOfFrameHook([&] {
    trace.Add(shown.transform().position().z == 10.0f ? "end: tweened" : "end: not tweened");
    trace.Add(renderer.isVisible() ? "end: visible" : "end: hidden");
  });
  engine.Step(0.02f);
  ASSERT_EQ(trace.lines.back(), "end: hidden");
  trace.lines.clear();

  stages.armed = true;
  engine.input().PressPrimary({150.0f, 150.0f});
  engine.input().ReleasePrimary({150.0f, 150.0f});
  engine.Step(0.02f);
  const std::vector<std::string> expected{
      "FixedUpdate moved the probe",
      "OnTriggerEnter",  // 2. found in the physics tick itself
      "Update",
      "LateUpdate",
      "click",  // 9.
      "end: tweened",
      "end: visible",  // 10., then 11. sees where the tween put it
  };
  EXPECT_EQ(trace.lines, expected);
}

}  // namespace
}  // namespace ld::engine
