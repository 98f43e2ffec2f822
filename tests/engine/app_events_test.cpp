// Application events (focus, background) reach the components at the start of the next frame,
// after a pending scene load, in the order they happened, each change once.
#include <gtest/gtest.h>

#include <string>

#include "engine_test_support.h"
#include "platform/engine/app_events.h"
#include "platform/engine/application.h"

namespace ld::engine {
namespace {

using testing::kFrame;
using testing::Trace;

// Writes each callback to a shared trace as "label.event", so one list shows both who was told and
// in what order. The tests push events into the engine's input, step one frame and compare the
// trace with the state Application reports. Update is traced too, which shows that the events
// arrive ahead of it. The trace is held by pointer and must outlive the engine's components, so
// each test declares it before the engine.
class Listener : public Component {
 public:
  Listener(Trace& trace, std::string label) : trace_(&trace), label_(std::move(label)) {}
  void Update() override { trace_->Add(label_ + ".Update"); }
  void OnApplicationFocus(bool hasFocus) override {
    trace_->Add(label_ + (hasFocus ? ".focus" : ".unfocus"));
  }
  void OnApplicationPause(bool inBackground) override {
    trace_->Add(label_ + (inBackground ? ".background" : ".foreground"));
  }

 private:
  Trace* trace_;
  std::string label_;
};

TEST(AppEvents, DeliveredInOrderAtTheNextFrameToActiveEnabledComponentsOnly) {
  Trace trace;
  Engine engine;
  engine.CreateObject("a").AddComponent<Listener>(trace, "a");
  engine.CreateObject("off").AddComponent<Listener>(trace, "off");
  engine.Find("off")->SetActive(false);
  engine.CreateObject("disabled").AddComponent<Listener>(trace, "disabled").SetEnabled(false);
  // The first frame gets start-up out of the way; its trace lines are cleared before events are
  // pushed.
  engine.Step(kFrame);
  EXPECT_TRUE(Application::isFocused());
  EXPECT_FALSE(Application::isInBackground());

  trace.lines.clear();
  engine.input().PushAppEvent(AppEvent::FocusLost);
  engine.input().PushAppEvent(AppEvent::FocusLost);  // no change: dropped
  engine.input().PushAppEvent(AppEvent::EnteredBackground);
  engine.input().PushAppEvent(AppEvent::EnteredForeground);
  engine.input().PushAppEvent(AppEvent::EnteredForeground);  // no change: dropped
  EXPECT_TRUE(trace.lines.empty()) << "nothing is told before the frame";
  engine.Step(kFrame);
  const std::vector<std::string> expected{"a.unfocus", "a.background", "a.foreground", "a.Update"};
  EXPECT_EQ(trace.lines, expected);
  // Focus was lost and never regained, while the background change was undone, so only the focus
  // flag ends up different.
  EXPECT_FALSE(Application::isFocused());
  EXPECT_FALSE(Application::isInBackground());

  trace.lines.clear();
  engine.Step(kFrame);
  EXPECT_EQ(trace.lines, std::vector<std::string>{"a.Update"}) << "told once, not every frame";
}

TEST(AppEvents, TheSceneLoadedInTheSameFrameHearsThem) {
  Trace trace;
  Engine engine;
  // The scene builders capture the trace by reference and run when their scene loads, not here.
  engine.RegisterScene("One", 0, [&] { CreateObject("old").AddComponent<Listener>(trace, "old"); });
  engine.RegisterScene("Two", 1, [&] { CreateObject("new").AddComponent<Listener>(trace, "new"); });
  engine.LoadScene("One");
  engine.Step(kFrame);
  trace.lines.clear();
  engine.LoadScene("Two");
  // Pushed after the load request but before the frame, so the load comes first and the old
  // scene's listener is gone by delivery.
  engine.input().PushAppEvent(AppEvent::FocusLost);
  engine.Step(kFrame);
  EXPECT_EQ(trace.IndexOf("old.unfocus"), -1);
  // Index 0 means the event is the very first line, ahead of the new listener's own Update.
  EXPECT_EQ(trace.IndexOf("new.unfocus"), 0);
}

TEST(AppEvents, AFullFrameOfReportsKeepsTheLatest) {
  Trace trace;
  Engine engine;
  engine.CreateObject("a").AddComponent<Listener>(trace, "a");
  engine.Step(kFrame);
  // Goes past the limit by three, alternating so that each report is a real change and not dropped
  // as a repeat.
  for (int i = 0; i < InputState::kMaxAppEvents + 3; ++i)
    engine.input().PushAppEvent(i % 2 ? AppEvent::FocusGained : AppEvent::FocusLost);
  // Fixes the final state as unfocused whether kMaxAppEvents is odd or even.
  engine.input().PushAppEvent(AppEvent::FocusLost);
  engine.Step(kFrame);
  EXPECT_FALSE(Application::isFocused()) << "the last report wins";
}

TEST(AppEvents, WordsReadBack) {
  // Takes each event to its word and back; an unknown word gives nullopt, not a default event.
  for (AppEvent e : {AppEvent::FocusLost, AppEvent::FocusGained, AppEvent::EnteredBackground,
                     AppEvent::EnteredForeground})
    EXPECT_EQ(AppEventFromString(ToString(e)), e);
  EXPECT_EQ(AppEventFromString("sideways"), std::nullopt);
}

}  // namespace
}  // namespace ld::engine
