// Scripts of pointer events: reading, writing, and playing them into the engine's input.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/input_script.h"

namespace ld {
namespace {

// Parses scripts from strings, plays them into an engine InputState and records input back into
// script form. A script keeps good events and bad lines apart, so one unreadable line does not
// discard the rest. For playback a player is asked for each frame in turn; it sets the input and
// returns that frame's time step. The caller clears the one-frame flags with BeginFrame between
// frames, when recording and when replaying. Later tests cover the limits on error reports, frame
// numbers and file size, and the kinds of path that Load refuses.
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
  // Nine lines less the comment and the blank one. The last line has no line break and still
  // counts, and it moves between frames 10 and 12 when sorted.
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
  // The first and the last line survive, so reading goes on after errors. Blank or bad lines still
  // advance the line number.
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
  // Clears the press but keeps the pointer held, as the engine does between frames. Without it the
  // press would be recorded again in frame 1.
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
    // The default passed in is 0.5, which differs from the recorded steps, so the returned value
    // must come from the script. Exact equality needs the steps written with enough digits to
    // restore the same float.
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
  // Frame 0 has no event, so the input stays untouched and the default step comes back. Frame 3
  // has an event but no dt line, and gets the default as well.
  EXPECT_EQ(player.Apply(0, in, 0.25f), 0.25f);
  EXPECT_FALSE(in.primaryPressed);
  EXPECT_EQ(player.Apply(3, in, 0.25f), 0.25f);
  EXPECT_TRUE(in.primaryPressed);
}

}  // namespace
}  // namespace ld

namespace ld {
namespace {

TEST(InputScript, BadLinesAreBoundedAndShownSafely) {
  // The first few bad lines are reported, the rest counted.
  std::string many;
  for (int i = 0; i < 5000; ++i) many += "x down 1 1\n";
  const InputScript flood = InputScript::Parse(many);
  // badLines counts all 5000, while the list of messages stops at kReportedErrors, so memory and
  // output stay small for a file that is not a script.
  EXPECT_EQ(flood.badLines, 5000);
  EXPECT_EQ(flood.errors.size(), InputScript::kReportedErrors);

  // A long line of raw bytes is echoed cut short, with its unprintable bytes escaped.
  std::string raw = "7 \x01\x1b[2J\xff";
  raw += std::string(500, 'z');
  const InputScript binary = InputScript::Parse(raw);
  ASSERT_EQ(binary.errors.size(), 1u);
  const std::string& message = binary.errors[0].message;
  // The 500 added letters would exceed this limit if the line were echoed whole.
  EXPECT_LT(message.size(), 200u) << message;
  EXPECT_NE(message.find("\\x01\\x1B[2J\\xFF"), std::string::npos) << message;
  for (const char c : message)
    EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "raw byte " << static_cast<int>(c) << " in the message";

  // Frame numbers are bounded, so a frame count worked out from the script cannot overflow.
  const InputScript frames = InputScript::Parse(
      "2147483647 back\n10000001 back\n99999999999999999999 back\n10000000 back\n");
  // The last line, exactly at the limit of 10000000, is accepted, and 10000001 is not. The longest
  // number does not even fit a 64-bit integer and must be refused too, not wrapped.
  EXPECT_EQ(frames.badLines, 3);
  ASSERT_EQ(frames.events.size(), 1u);
  EXPECT_EQ(frames.lastFrame(), InputScript::kMaxFrame);

  // A byte-order mark from a Windows editor is not part of the first line.
  const InputScript bom = InputScript::Parse(
      "\xEF\xBB\xBF"
      "3 down 1 2\n4 up 1 2\n");
  // The mark is a separate literal because a hex escape takes in as many hex digits as follow:
  // joined, the 3 would become part of \xBF.
  EXPECT_EQ(bom.badLines, 0);
  EXPECT_EQ(bom.events.size(), 2u);
}

TEST(InputScript, OnlyARegularFileOfSaneSizeIsRead) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder; one
  // left by an earlier process with the same id is removed first.
  const fs::path dir =
      fs::temp_directory_path() / ("lanedash-script-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // no writer: opening it would wait forever
  const fs::path huge = dir / "huge.txt";
  // The temporary stream closes at the end of the statement, so the file exists, with its contents
  // written, before it is resized.
  std::ofstream(huge) << "1 back\n";
  fs::resize_file(huge, InputScript::kMaxBytes + 1);  // sparse: takes no room on the disk
  const struct {
    fs::path path;
    const char* says;
  } cases[] = {
      {dir, "folder"},
      {pipe, "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {huge, "too large"},
      {dir / "missing.txt", "no such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    const InputScript s = InputScript::Load(c.path.string());
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].line, 0);
    EXPECT_NE(s.errors[0].message.find(c.says), std::string::npos) << s.errors[0].message;
  }
  const fs::path good = dir / "good.txt";
  // Shows that Load also skips the byte-order mark, and that a plain file in the same folder is
  // read.
  std::ofstream(good) << "\xEF\xBB\xBF"
                         "1 back\n";
  EXPECT_EQ(InputScript::Load(good.string()).events.size(), 1u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ld
