// Scripts of pointer events: reading, writing, and playing them into the engine's input.
#include <gtest/gtest.h>

#include "core/input_script.h"

namespace ld {
namespace {

TEST(InputScript, ReadsEventsCommentsAndBlankLines) {
  const InputScript s = InputScript::Parse(
      "# a run\n"
      "10 down 360 640\n"
      "\n"
      "12 up 160 650   # swipe left\n"
      "  30 back\n"
      "5 dt 0.02\n"
      "0 seed 42\n"
      "0 size 450 800\n"
      "11 move 300 640");
  ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
  ASSERT_EQ(s.events.size(), 7u);
  // Sorted by frame, file order kept within a frame.
  EXPECT_EQ(s.events[0].kind, InputEventKind::Seed);
  EXPECT_EQ(s.events[1].kind, InputEventKind::Size);
  EXPECT_EQ(s.events[2].kind, InputEventKind::FrameTime);
  EXPECT_EQ(s.events[3].kind, InputEventKind::Down);
  EXPECT_EQ(s.events[3].position, glm::vec2(360, 640));
  EXPECT_EQ(s.events[4].kind, InputEventKind::Move);
  EXPECT_EQ(s.events[5].kind, InputEventKind::Up);
  EXPECT_EQ(s.events[6].kind, InputEventKind::Back);
  EXPECT_EQ(s.seed(), 42u);
  EXPECT_EQ(s.size(), glm::ivec2(450, 800));
  EXPECT_EQ(s.lastFrame(), 30);
}

TEST(InputScript, ReportsEachUnreadableLineWithItsNumber) {
  const InputScript s = InputScript::Parse(
      "1 down 10 10\n"
      "two down 1 1\n"
      "3 down 1\n"
      "4 jump\n"
      "-1 back\n"
      "5 down nan 3\n"
      "6 dt -1\n"
      "7 back extra\n"
      "8 size 0 100\n"
      "9 up 5 5\n");
  ASSERT_EQ(s.events.size(), 2u);
  const int expected[] = {2, 3, 4, 5, 6, 7, 8, 9};
  ASSERT_EQ(s.errors.size(), std::size(expected));
  for (std::size_t i = 0; i < s.errors.size(); ++i) EXPECT_EQ(s.errors[i].line, expected[i]);
  EXPECT_NE(s.errors[2].message.find("jump"), std::string::npos);
}

TEST(InputScript, MissingFileIsOneError) {
  const InputScript s = InputScript::Load("/nonexistent/dir/script.txt");
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_EQ(s.errors[0].line, 0);
}

TEST(InputScript, RecordedSessionReadsBackExactly) {
  InputScriptRecorder recorder;
  recorder.RecordSession(99, {720, 1280});
  engine::InputState in;
  const float dts[] = {0.016f, 0.0173f, 1.0f / 60.0f, 0.033333f};
  in.PressPrimary({100.25f, 200.5f});
  recorder.RecordFrame(0, in, dts[0]);
  in.BeginFrame();
  in.MovePrimary({150.0f, 201.0f});
  recorder.RecordFrame(1, in, dts[1]);
  in.BeginFrame();
  recorder.RecordFrame(2, in, dts[2]);  // nothing happened but time
  in.ReleasePrimary({300.0f, 199.0f});
  in.PressBack();
  recorder.RecordFrame(3, in, dts[3]);

  const InputScript back = InputScript::Parse(recorder.script().Serialize());
  ASSERT_TRUE(back.errors.empty());
  EXPECT_EQ(back.seed(), 99u);
  InputScriptPlayer player(back);
  engine::InputState replay;
  for (int frame = 0; frame < 4; ++frame) {
    EXPECT_EQ(player.Apply(frame, replay, 0.5f), dts[frame]) << frame;  // bit for bit
    if (frame == 0) {
      EXPECT_TRUE(replay.primaryPressed);
      EXPECT_EQ(replay.pressPosition, glm::vec2(100.25f, 200.5f));
    }
    if (frame == 1) {
      EXPECT_EQ(replay.pointer, glm::vec2(150.0f, 201.0f));
    }
    if (frame == 3) {
      EXPECT_TRUE(replay.primaryReleased);
      EXPECT_TRUE(replay.backPressed);
      EXPECT_EQ(replay.pointer, glm::vec2(300.0f, 199.0f));
    }
    replay.BeginFrame();
  }
  EXPECT_TRUE(player.finished());
}

TEST(InputScript, FramesWithoutTimeUseTheDefaultStep) {
  const InputScript s = InputScript::Parse("3 down 1 2\n");
  InputScriptPlayer player(s);
  engine::InputState in;
  EXPECT_EQ(player.Apply(0, in, 0.25f), 0.25f);
  EXPECT_FALSE(in.primaryPressed);
  EXPECT_EQ(player.Apply(3, in, 0.25f), 0.25f);
  EXPECT_TRUE(in.primaryPressed);
}

}  // namespace
}  // namespace ld
