// Awake, OnEnable, Start and the ticks: when they run for objects built by scenes, by templates and
// in the middle of a frame, and what destruction does.
#include <gtest/gtest.h>

#include <functional>

#include "engine_test_support.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace ld::engine {
namespace {

using testing::kFrame;
using testing::Recorder;
using testing::Trace;
using Lines = std::vector<std::string>;

// Runs a callback from inside one of the lifecycle callbacks.
class Hook : public Component {
 public:
  std::function<void()> onStart, onUpdate, onLateUpdate, onAwake;
  void Awake() override {
    if (onAwake) onAwake();
  }
  void Start() override {
    if (onStart) onStart();
  }
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
};

TEST(Lifecycle, SceneBuildAwakensInCreationOrderThenStartsBeforeTheFirstTick) {
  Trace trace;
  Engine engine;
  engine.RegisterScene("s", 0, [&] {
    GameObject& a = CreateObject("a");
    a.AddComponent<Recorder>(trace, "a");
    // Built before b, but wired after: Awake must still wait for the whole build.
    GameObject& b = CreateObject("b", &a.transform());
    b.AddComponent<Recorder>(trace, "b");
    trace.Add("built");
  });
  engine.LoadScene("s");
  engine.Step(kFrame);
  const Lines expected{"built",      "a.Awake",      "a.OnEnable",  "b.Awake",
                       "b.OnEnable", "a.Start",      "b.Start",     "a.Update",
                       "b.Update",   "a.LateUpdate", "b.LateUpdate"};
  EXPECT_EQ(trace.lines, expected);
}

TEST(Lifecycle, InactiveObjectAwakensOnFirstActivationAndEnablesOnEveryOne) {
  Trace trace;
  Engine engine;
  GameObject& parent = engine.CreateObject("parent");
  parent.SetActive(false);
  GameObject& child = engine.CreateObject("child", &parent.transform());
  child.AddComponent<Recorder>(trace, "c");
  engine.Step(kFrame);
  EXPECT_TRUE(trace.lines.empty());

  parent.SetActive(true);
  EXPECT_EQ(trace.lines, (Lines{"c.Awake", "c.OnEnable"}));
  engine.Step(kFrame);
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(trace.Count("c.Awake"), 1);
  EXPECT_EQ(trace.Count("c.OnEnable"), 2);
  EXPECT_EQ(trace.Count("c.OnDisable"), 1);
  EXPECT_EQ(trace.Count("c.Start"), 1);
}

TEST(Lifecycle, ObjectsMadeDuringTheStartPhaseStartInThatPhase) {
  Trace trace;
  Engine engine;
  engine.RegisterScene("s", 0, [&] {
    auto& spawner = CreateObject("spawner").AddComponent<Hook>();
    spawner.onStart = [&] {
      const ObjectTemplate block{"block", [&]() -> GameObject& {
                                   GameObject& o = CreateObject("block");
                                   o.AddComponent<Recorder>(trace, "block");
                                   return o;
                                 }};
      Instantiate(block);
      trace.Add("spawned");
    };
    spawner.onUpdate = [&] { trace.Add("spawner.Update"); };
  });
  engine.LoadScene(0);
  engine.Step(kFrame);
  EXPECT_LT(trace.IndexOf("block.Start"), trace.IndexOf("spawner.Update"));
  EXPECT_LT(trace.IndexOf("block.Start"), trace.IndexOf("block.Update"));
  EXPECT_EQ(trace.IndexOf("block.Awake"), 0);  // Instantiate awakens before it returns
}

// Where in the frame an object is made, outside any build.
enum class MadeIn { FixedUpdate, Update, DelayedCall, Routine, LateUpdate };

struct MidFrameCase {
  const char* stage;
  MadeIn where;
};

// Makes one object from the stage it is told to.
class Maker : public Component {
 public:
  MadeIn where = MadeIn::Update;
  bool armed = false;
  std::function<void()> make;
  void FixedUpdate() override { MakeIf(MadeIn::FixedUpdate); }
  void Update() override {
    MakeIf(MadeIn::Update);
    if (armed && where == MadeIn::DelayedCall) Invoke("Make", 0.0f);
    if (armed && where == MadeIn::Routine) StartCoroutine(MakeNextFrame());
  }
  void LateUpdate() override { MakeIf(MadeIn::LateUpdate); }
  void Make() {
    armed = false;
    make();
  }
  LD_NAMED_METHODS(LD_NAMED(Maker, Make))

 private:
  void MakeIf(MadeIn stage) {
    if (armed && where == stage) Make();
  }
  Routine MakeNextFrame() {
    armed = false;  // one routine only
    co_await NextFrame{};
    make();
  }
};

class MidFrameCreation : public ::testing::TestWithParam<MidFrameCase> {};

TEST_P(MidFrameCreation, StartsBeforeItsOwnFirstTickAndSkipsTheStageThatMadeIt) {
  const MadeIn where = GetParam().where;
  Trace trace;
  Engine engine;
  auto& maker = engine.CreateObject("maker").AddComponent<Maker>();
  bool made = false;
  maker.make = [&] {
    if (made) return;
    made = true;
    // Outside any build: Awake comes before the engine's next stage.
    GameObject& o = CreateObject("new");
    o.AddComponent<Recorder>(trace, "new");
    trace.Add("made");
  };
  engine.Step(0.02f);
  maker.where = where;
  maker.armed = true;
  for (int i = 0; i < 3 && !made; ++i) engine.Step(0.02f);
  const int madeAt = trace.IndexOf("made");
  ASSERT_GE(madeAt, 0);
  EXPECT_EQ(trace.IndexOf("new.Awake"), madeAt + 1);  // awakened before the next stage
  switch (where) {
    case MadeIn::FixedUpdate:
      // The physics tick comes before the start phase and Update of the same frame.
      EXPECT_LT(madeAt, trace.IndexOf("new.Start"));
      EXPECT_LT(trace.IndexOf("new.Start"), trace.IndexOf("new.Update"));
      break;
    case MadeIn::Update:
    case MadeIn::DelayedCall:
    case MadeIn::Routine:
      // Not updated this frame; started before its LateUpdate of this frame.
      EXPECT_EQ(trace.Count("new.Update"), 0);
      EXPECT_LT(madeAt, trace.IndexOf("new.Start"));
      EXPECT_LT(trace.IndexOf("new.Start"), trace.IndexOf("new.LateUpdate"));
      break;
    case MadeIn::LateUpdate:
      // Not late-ticked in the stage that made it; started before next frame's Update.
      EXPECT_EQ(trace.Count("new.LateUpdate"), 0);
      EXPECT_EQ(trace.Count("new.Start"), 0);
      engine.Step(0.02f);
      EXPECT_LT(trace.IndexOf("new.Start"), trace.IndexOf("new.Update"));
      break;
  }
  EXPECT_EQ(trace.Count("new.Start"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stages, MidFrameCreation,
                         ::testing::Values(MidFrameCase{"FixedUpdate", MadeIn::FixedUpdate},
                                           MidFrameCase{"Update", MadeIn::Update},
                                           MidFrameCase{"DelayedCall", MadeIn::DelayedCall},
                                           MidFrameCase{"Routine", MadeIn::Routine},
                                           MidFrameCase{"LateUpdate", MadeIn::LateUpdate}),
                         [](const auto& info) { return std::string(info.param.stage); });

// Counts its ticks; has no LateUpdate of its own.
class UpdateOnly : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(Lifecycle, OnlyOverriddenTicksRunAndDisabledComponentsAreNotTicked) {
  Engine engine;
  auto& a = engine.CreateObject("a").AddComponent<UpdateOnly>();
  auto& b = engine.CreateObject("b").AddComponent<UpdateOnly>();
  engine.Step(kFrame);
  b.SetEnabled(false);
  engine.Step(kFrame);
  EXPECT_EQ(a.updates, 2);
  EXPECT_EQ(b.updates, 1);
  b.SetEnabled(true);
  b.gameObject().SetActive(false);
  engine.Step(kFrame);
  EXPECT_EQ(b.updates, 1);
}

TEST(Lifecycle, DestroyingAndCreatingDuringUpdateIsSafe) {
  Trace trace;
  Engine engine;
  GameObject& victim = engine.CreateObject("victim");
  victim.AddComponent<Recorder>(trace, "victim");
  auto& killer = engine.CreateObject("killer").AddComponent<Hook>();
  engine.Step(kFrame);
  trace.lines.clear();
  // The killer ticks after the victim was created, so the victim is earlier in the snapshot; it
  // destroys the victim and makes a replacement in the same tick.
  killer.onUpdate = [&] {
    if (!victim.destroyed()) {
      Destroy(victim);
      CreateObject("replacement").AddComponent<Recorder>(trace, "replacement");
    }
  };
  engine.Step(kFrame);
  EXPECT_EQ(trace.Count("victim.Update"), 1);      // already ticked before the Destroy call
  EXPECT_EQ(trace.Count("victim.LateUpdate"), 0);  // destroyed objects are not ticked again
  EXPECT_EQ(trace.Count("victim.OnDestroy"), 1);
  EXPECT_EQ(trace.Count("replacement.Update"), 0);
  EXPECT_EQ(engine.Find("victim"), nullptr);
  EXPECT_NE(engine.Find("replacement"), nullptr);
}

TEST(Lifecycle, DestroyRunsAtTheEndOfTheFrameOverChildrenAndEmptiesRefs) {
  Trace trace;
  Engine engine;
  GameObject& root = engine.CreateObject("root");
  root.AddComponent<Recorder>(trace, "root");
  GameObject& child = engine.CreateObject("child", &root.transform());
  auto& childRecorder = child.AddComponent<Recorder>(trace, "child");
  GameObject& survivor = engine.CreateObject("survivor");
  engine.Step(kFrame);

  Ref<GameObject> rootRef(root);
  Ref<Recorder> childRef(childRecorder);
  Destroy(root);
  EXPECT_TRUE(rootRef);  // not before the end of the frame
  EXPECT_EQ(trace.Count("root.OnDestroy"), 0);
  engine.Step(kFrame);
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(childRef.get(), nullptr);
  EXPECT_EQ(trace.Count("root.OnDisable"), 1);
  EXPECT_EQ(trace.Count("child.OnDisable"), 1);
  EXPECT_EQ(trace.Count("child.OnDestroy"), 1);
  EXPECT_LT(trace.IndexOf("child.OnDisable"), trace.IndexOf("root.OnDestroy"));
  ASSERT_EQ(engine.objects().size(), 1u);
  EXPECT_EQ(engine.objects()[0], &survivor);
}

TEST(Lifecycle, DelayedDestroyWaitsOnScaledTime) {
  Engine engine;
  GameObject& o = engine.CreateObject("o");
  Ref<GameObject> ref(o);
  Destroy(o, 0.5f);
  for (int i = 0; i < 20; ++i) engine.Step(0.02f);
  EXPECT_TRUE(ref);
  for (int i = 0; i < 6; ++i) engine.Step(0.02f);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, AddComponentOnALiveObjectAwakensAndStartsIt) {
  Trace trace;
  Engine engine;
  GameObject& o = engine.CreateObject("o");
  engine.Step(kFrame);
  o.AddComponent<Recorder>(trace, "late");
  EXPECT_EQ(trace.lines, (Lines{"late.Awake", "late.OnEnable"}));
  engine.Step(kFrame);
  EXPECT_EQ(trace.IndexOf("late.Start"), 2);
  EXPECT_EQ(o.GetComponent<Recorder>()->label(), "late");
}

TEST(Lifecycle, CurrentEngineIsTheLastLiveOneConstructed) {
  EXPECT_EQ(Engine::current(), nullptr);
  {
    Engine first;
    EXPECT_EQ(Engine::current(), &first);
    {
      Engine second;
      EXPECT_EQ(Engine::current(), &second);
    }
    EXPECT_EQ(Engine::current(), &first);
  }
  EXPECT_EQ(Engine::current(), nullptr);
  Engine third;
  EXPECT_EQ(Engine::current(), &third);
}

}  // namespace
}  // namespace ld::engine
