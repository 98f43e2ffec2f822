// The pause key and the application's focus and background in input scripts: read, played into
// the input, recorded from a live session, and written back the same.
#include <gtest/gtest.h>

#include "core/input_script.h"

namespace ld {
namespace {

using engine::AppEvent;

TEST(InputScriptAppEvents, PlayedIntoTheInputInFileOrderAndRecordedBack) {
  const InputScript s = InputScript::Parse(
      "3 pause\n"
      "5 focus-lost\n"
      "5 background\n"
      "9 foreground\n"
      "9 focus-gained\n"
      "11 pause now\n"
      "12 focus-lost twice\n");
  ASSERT_EQ(s.errors.size(), 2u) << "the verbs take no arguments";
  EXPECT_EQ(s.errors[0].line, 6);
  EXPECT_EQ(s.errors[1].line, 7);

  InputScriptPlayer player(s);
  InputScriptRecorder recorder;
  for (int frame = 0; frame <= 10; ++frame) {
    engine::InputState input;
    player.Apply(frame, input, 0.01f);
    EXPECT_EQ(input.pausePressed, frame == 3) << frame;
    if (frame == 5) {
      ASSERT_EQ(input.appEventCount, 2);
      EXPECT_EQ(input.appEvents[0], AppEvent::FocusLost);
      EXPECT_EQ(input.appEvents[1], AppEvent::EnteredBackground);
    }
    if (frame == 9) {
      ASSERT_EQ(input.appEventCount, 2);
      EXPECT_EQ(input.appEvents[0], AppEvent::EnteredForeground);
      EXPECT_EQ(input.appEvents[1], AppEvent::FocusGained);
    }
    recorder.RecordFrame(frame, input, 0.01f);
  }
  // The recording plays the same events again.
  const InputScript again = InputScript::Parse(recorder.script().Serialize());
  ASSERT_TRUE(again.errors.empty()) << again.errors[0].message;
  std::vector<InputEvent> wanted, got;
  for (const InputEvent& e : s.events) wanted.push_back(e);
  for (const InputEvent& e : again.events)
    if (e.kind != InputEventKind::FrameTime) got.push_back(e);
  ASSERT_EQ(got.size(), wanted.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].frame, wanted[i].frame) << i;
    EXPECT_EQ(got[i].kind, wanted[i].kind) << i;
    EXPECT_EQ(got[i].app, wanted[i].app) << i;
  }
}

}  // namespace
}  // namespace ld
