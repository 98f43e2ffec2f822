#pragma once
// Scripts of pointer events by frame number, so that a run can be played again frame for frame.
//
// One event a line, `#` starts a comment:
//   FRAME down X Y     primary pointer goes down at (X, Y), screen pixels, y up
//   FRAME move X Y     pointer moves while held
//   FRAME up X Y       primary pointer goes up at (X, Y)
//   FRAME back         the back key (Escape)
//   FRAME nav X Y      a key or gamepad step of the menus' focus (X, Y each -1, 0 or 1, y up)
//   FRAME tab N        Tab (1) or Shift+Tab (-1) through the menus' buttons
//   FRAME submit       Enter or A: the focused button is pressed
//   FRAME pause        the pause key (P)
//   FRAME focus-lost | focus-gained | background | foreground
//                      the window loses or regains the focus, the app goes to or comes from the
//                      background (minimised)
//   FRAME dt SECONDS   the frame time of that frame (recorded sessions; otherwise the fixed step)
//   0 seed N           the random seed the session ran with
//   0 size W H         the screen size the session ran at (a recorded run also has one at each
//                      frame the window changed size)
// Events of one frame apply in file order, before the frame is stepped.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/input.h"

namespace ld {

enum class InputEventKind {
  Down,
  Move,
  Up,
  Back,
  Pause,
  App,
  FrameTime,
  Seed,
  Size,
  Navigate,
  Tab,
  Submit
};

struct InputEvent {
  int frame = 0;
  InputEventKind kind = InputEventKind::Down;
  glm::vec2 position{0.0f};  // Down, Move, Up; Size keeps width and height here
  double value = 0.0;        // FrameTime seconds, Seed
  engine::AppEvent app = engine::AppEvent::FocusLost;  // App
};

struct InputScriptError {
  int line = 0;  // 1-based
  std::string message;
};

struct InputScript {
  // Frame numbers go up to this (about 46 hours at 60 frames a second), so that a frame count
  // worked out from a script never overflows.
  static constexpr int kMaxFrame = 10'000'000;
  // A script is read whole; a recording of hours is a few megabytes.
  static constexpr std::uintmax_t kMaxBytes = 64u << 20;
  // Bad lines reported one by one; the rest are only counted.
  static constexpr std::size_t kReportedErrors = 10;

  std::vector<InputEvent> events;        // sorted by frame, file order within a frame
  std::vector<InputScriptError> errors;  // the first kReportedErrors problems
  int badLines = 0;                      // every line that could not be read

  // Parses a whole script. Lines that cannot be read are skipped and reported with their number
  // and their text (cut short, unprintable bytes escaped). A UTF-8 byte-order mark is skipped.
  static InputScript Parse(std::string_view text);
  // Reads a file: only a readable regular file of at most kMaxBytes, else one error at line 0
  // (a folder, a device, a pipe: nothing that could block or never end).
  static InputScript Load(const std::string& path);
  std::string Serialize() const;

  std::optional<std::uint64_t> seed() const;
  std::optional<glm::ivec2> size() const;
  int lastFrame() const;  // -1 when empty
};

// Feeds a parsed script into the engine's input, frame by frame.
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(const InputScript& script) : script_(&script) {}
  // Applies the events of `frame` to `input` and returns the frame time the script asks for, or
  // `defaultDt`. Frames must be asked for in increasing order.
  float Apply(int frame, engine::InputState& input, float defaultDt);
  bool finished() const { return next_ >= script_->events.size(); }
  // The screen size of the last `size` line played; none (0, 0) before one.
  glm::ivec2 size() const { return size_; }

 private:
  const InputScript* script_;
  std::size_t next_ = 0;
  glm::ivec2 size_{0};
};

// Writes what a live session did: the input edges of each frame and its frame time.
class InputScriptRecorder {
 public:
  void RecordSession(std::uint64_t seed, glm::ivec2 size);
  // The screen size from `frame` on (a `size` line at that frame).
  void RecordSize(int frame, glm::ivec2 size);
  // Call once the frame's input edges are all in `input`: at the end of its step.
  void RecordFrame(int frame, const engine::InputState& input, float dt);
  const InputScript& script() const { return script_; }
  bool Save(const std::string& path) const;

 private:
  InputScript script_;
  glm::vec2 lastPointer_{-1.0f};
};

// What the application runs each frame for --input and --record: plays a script into the input
// (its frame times replacing the front end's), then records the frame as it will be stepped.
class InputScriptDriver {
 public:
  // Loads the script to play, if any; false (with `errors` filled) when it has unreadable lines.
  bool Open(const std::string& playPath, const std::string& recordPath,
            std::vector<InputScriptError>& errors);
  bool playing() const { return player_ != nullptr; }
  bool recording() const { return !recordPath_.empty(); }
  const InputScript& script() const { return script_; }

  void BeginSession(std::uint64_t seed, glm::ivec2 size);
  // Returns the frame time to step `frame` with.
  float BeforeStep(int frame, engine::InputState& input, float dt);
  // Records the frame stepped last, with every input edge it saw: those the front end or the
  // script gave before the step and those made during it (the autopilot presses on the physics
  // tick). Call at the end of the frame, before the edges are cleared (an end-of-frame hook).
  void AfterStep(const engine::InputState& input);
  // Writes the recording, if any; false when the file could not be written.
  bool Finish();

 private:
  InputScript script_;
  std::unique_ptr<InputScriptPlayer> player_;
  InputScriptRecorder recorder_;
  std::string recordPath_;
  int frame_ = -1;  // the frame BeforeStep prepared, recorded by AfterStep
  float dt_ = 0.0f;
};

}  // namespace ld
