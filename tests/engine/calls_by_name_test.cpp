// Delayed and repeating calls by name: scaled time, cancel and reschedule, inactive objects,
// unknown names, destroyed components, and the same tables used by SendMessage.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_test_support.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace ld::engine {
namespace {

using testing::Recorder;
using testing::Trace;

// Only the methods called by name write to the trace.
class Callee : public Component {
 public:
  explicit Callee(Trace& trace) : trace_(trace) {}
  void Ping() { trace_.Add("r.Ping"); }
  void Pong() { trace_.Add("r.Pong"); }
  LD_NAMED_METHODS(LD_NAMED(Callee, Ping), LD_NAMED(Callee, Pong))

 private:
  Trace& trace_;
};

class CallsByName : public ::testing::Test {
 protected:
  void SetUp() override {
    object_ = &engine_.CreateObject("caller");
    recorder_ = &object_->AddComponent<Callee>(trace_);
    engine_.Step(0.0f);
    trace_.lines.clear();
  }
  // Steps `seconds` of time in 0.02 s frames.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) engine_.Step(0.02f);
  }
  int pings() const { return trace_.Count("r.Ping"); }

  Trace trace_;
  Engine engine_;
  GameObject* object_ = nullptr;
  Callee* recorder_ = nullptr;
};

TEST_F(CallsByName, DelayedCallFiresOnceWhenDue) {
  recorder_->Invoke("Ping", 0.5f);
  EXPECT_TRUE(recorder_->IsInvoking("Ping"));
  Run(0.48f);
  EXPECT_EQ(pings(), 0);
  Run(0.04f);
  EXPECT_EQ(pings(), 1);
  EXPECT_FALSE(recorder_->IsInvoking("Ping"));
  Run(1.0f);
  EXPECT_EQ(pings(), 1);
}

TEST_F(CallsByName, RepeatingCallReArmsUntilCancelled) {
  recorder_->InvokeRepeating("Ping", 1.0f, 1.0f);
  Run(3.5f);
  EXPECT_EQ(pings(), 3);
  EXPECT_TRUE(recorder_->IsInvoking("Ping"));
  recorder_->CancelInvoke("Ping");
  EXPECT_FALSE(recorder_->IsInvoking("Ping"));
  Run(2.0f);
  EXPECT_EQ(pings(), 3);
}

TEST_F(CallsByName, CancelThenScheduleAgainRestartsTheTimer) {
  // A power-up taken twice: the first end is cancelled and a fresh one scheduled.
  recorder_->Invoke("Ping", 1.0f);
  Run(0.6f);
  recorder_->CancelInvoke("Ping");
  recorder_->Invoke("Ping", 1.0f);
  Run(0.6f);
  EXPECT_EQ(pings(), 0);  // the first would have fired by now
  Run(0.5f);
  EXPECT_EQ(pings(), 1);
}

TEST_F(CallsByName, CancelByNameLeavesOtherNamesPending) {
  recorder_->Invoke("Ping", 0.1f);
  recorder_->Invoke("Pong", 0.1f);
  recorder_->CancelInvoke("Ping");
  Run(0.2f);
  EXPECT_EQ(pings(), 0);
  EXPECT_EQ(trace_.Count("r.Pong"), 1);
  recorder_->Invoke("Ping", 0.1f);
  recorder_->Invoke("Pong", 0.1f);
  recorder_->CancelInvoke();
  Run(0.2f);
  EXPECT_EQ(pings(), 0);
  EXPECT_EQ(trace_.Count("r.Pong"), 1);
}

TEST_F(CallsByName, KeepsFiringWhileTheObjectIsInactive) {
  recorder_->InvokeRepeating("Ping", 0.5f, 0.5f);
  object_->SetActive(false);
  Run(1.1f);
  EXPECT_EQ(pings(), 2);
  object_->SetActive(true);
  Run(0.5f);
  EXPECT_EQ(pings(), 3);
}

TEST_F(CallsByName, FiresInDueOrderAndSameDueInSchedulingOrder) {
  recorder_->Invoke("Pong", 0.3f);
  recorder_->Invoke("Ping", 0.1f);
  recorder_->Invoke("Ping", 0.3f);
  Run(0.4f);
  EXPECT_EQ(trace_.lines, (std::vector<std::string>{"r.Ping", "r.Pong", "r.Ping"}));
}

TEST_F(CallsByName, RunsOnScaledTime) {
  recorder_->Invoke("Ping", 0.5f);
  engine_.time().timeScale = 0.5f;
  Run(0.9f);  // 0.45 s of scaled time
  EXPECT_EQ(pings(), 0);
  Run(0.2f);
  EXPECT_EQ(pings(), 1);
}

TEST_F(CallsByName, UnknownNameIsLoggedAndNothingIsScheduled) {
  LogCapture log;
  recorder_->Invoke("NoSuchMethod", 0.1f);
  recorder_->InvokeRepeating("NoSuchMethod", 0.1f, 0.1f);
  EXPECT_FALSE(recorder_->CallByName("NoSuchMethod"));
  EXPECT_FALSE(object_->SendMessage("NoSuchMethod"));
  EXPECT_FALSE(recorder_->IsInvoking("NoSuchMethod"));
  Run(0.5f);
  EXPECT_EQ(log.Count("NoSuchMethod"), 4);
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Error);
  EXPECT_TRUE(trace_.lines.empty());
}

TEST_F(CallsByName, DestroyingTheObjectCancelsItsPendingCalls) {
  recorder_->Invoke("Ping", 0.1f);
  recorder_->InvokeRepeating("Pong", 0.1f, 0.1f);
  Destroy(*object_);
  Run(0.5f);
  EXPECT_EQ(pings(), 0);
  EXPECT_EQ(trace_.Count("r.Pong"), 0);
}

// A repeating call whose method cancels itself, and one that schedules itself again at once.
class SelfScheduler : public Component {
 public:
  int stops = 0, chains = 0;
  void Stop() {
    ++stops;
    CancelInvoke("Stop");
  }
  void Chain() {
    ++chains;
    Invoke("Chain", 0.0f);
  }
  LD_NAMED_METHODS(LD_NAMED(SelfScheduler, Stop), LD_NAMED(SelfScheduler, Chain))
};

TEST(CallsByNameReentry, MethodsMayCancelOrRescheduleThemselves) {
  Engine engine;
  auto& s = engine.CreateObject("s").AddComponent<SelfScheduler>();
  s.InvokeRepeating("Stop", 0.0f, 0.02f);
  s.Invoke("Chain", 0.0f);
  for (int i = 0; i < 5; ++i) engine.Step(0.02f);
  EXPECT_EQ(s.stops, 1);
  EXPECT_EQ(s.chains, 5);  // once a frame, never spinning inside one
}

// Records its own delay when called, to check the queue's order over many calls.
class Stamp : public Component {
 public:
  Stamp(std::vector<float>& out, float delay) : out_(out), delay_(delay) {}
  void Fire() { out_.push_back(delay_); }
  LD_NAMED_METHODS(LD_NAMED(Stamp, Fire))
  float delay() const { return delay_; }

 private:
  std::vector<float>& out_;
  float delay_;
};

TEST(CallsByNameQueue, ManyCallsFireInDueOrderWithCancelledOnesSkipped) {
  std::vector<float> fired;
  Engine engine({.seed = 5});
  std::vector<Stamp*> stamps;
  for (int i = 0; i < 300; ++i) {
    const float delay = engine.random().Range(0.0f, 2.0f);
    stamps.push_back(&engine.CreateObject("s").AddComponent<Stamp>(fired, delay));
    stamps.back()->Invoke("Fire", delay);
  }
  int cancelled = 0;
  for (std::size_t i = 0; i < stamps.size(); i += 7, ++cancelled) stamps[i]->CancelInvoke("Fire");
  // One long frame drains everything at once, so the order within the drain is the queue's.
  engine.time().maximumDeltaTime = 5.0f;
  engine.Step(3.0f);
  ASSERT_EQ(fired.size(), 300u - static_cast<std::size_t>(cancelled));
  EXPECT_TRUE(std::is_sorted(fired.begin(), fired.end()));
  EXPECT_EQ(engine.impl().scheduler.pendingCount(), 0);
}

TEST(SendMessage, CallsEveryComponentWhoseTableListsTheMethod) {
  Trace trace;
  Engine engine;
  GameObject& o = engine.CreateObject("o");
  o.AddComponent<Recorder>(trace, "a");
  o.AddComponent<SelfScheduler>();
  o.AddComponent<Recorder>(trace, "b");
  EXPECT_TRUE(o.SendMessage("Ping"));
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"a.Ping", "b.Ping"}));
}

}  // namespace
}  // namespace ld::engine
