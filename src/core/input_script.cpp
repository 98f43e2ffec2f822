/*
 * Turns lines of text into a list of input events ordered by frame, feeds them into the engine's
 * input one frame at a time, and writes live input back out in the same text form. Load checks a
 * file and hands its bytes to Parse, and any problem is kept inside the returned script, with its
 * bad-line count as the sign of failure. The player walks the sorted events with a cursor that
 * only moves forward. The recorder appends events to a script of its own, which Serialize turns
 * into text that Parse reads. The driver ties these together: Open first, then BeforeStep and
 * AfterStep around each frame's step, and Finish at the end.
 */
#include "core/input_script.h"

#include <algorithm>
#include <charconv>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include "platform/engine/number_chars.h"

namespace ld {

namespace {

// Strips carriage returns along with blanks, so a line ending in CRLF reads the same as one ending
// in LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The words are views into `s`, not copies, so the text behind it must outlive the result. Runs of
// blanks count as one gap: "5  down 10 20" gives four words.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    // With trailing blanks the last pass finds no word and j equals i; the test keeps an empty
    // word out.
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// The whole word must be used up: for an int, "12x" stops at the x, so the end pointers differ and
// the word is refused.
template <class T>
bool ParseNumber(std::string_view word, T& out) {
  const char* end = word.data() + word.size();
  const auto result = engine::FromChars(word.data(), end, out);
  return result.ec == std::errc() && result.ptr == end;
}

// Turns down infinities and NaN even where the number reader accepts a spelling of them. Range
// tests alone would let NaN through, because every ordered comparison with it is false.
bool ParseFinite(std::string_view word, double& out) {
  return ParseNumber(word, out) && std::isfinite(out);
}

// Shortest text that reads back as the same double.
std::string Number(double value) {
  char buffer[40];
  // No terminating zero is relied on; the returned pointer marks where the text ends. The longest
  // shortest-form double takes 24 characters, well within the buffer.
  const auto result = engine::ToChars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Kept apart from the double version so a float prints with its own few digits: 0.1f widened to
// double would come out as 0.10000000149011612.
std::string Number(float value) {
  char buffer[40];
  const auto result = engine::ToChars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A line as it is shown in a message: at most a screenful, every byte that is not printable ASCII
// written as \xHH, so that a binary file cannot garble the terminal.
std::string Shown(std::string_view line, std::size_t kShown = 60) {
  std::string out;
  for (std::size_t i = 0; i < line.size() && i < kShown; ++i) {
    // Without the unsigned cast, a byte from 0x80 up would be negative where char is signed, and
    // would print as eight hex digits instead of two.
    const auto c = static_cast<unsigned char>(line[i]);
    // The backslash is escaped too, so an escape in the output can't be mistaken for the same
    // characters typed in the script.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      // Room for the backslash, the x, two hex digits and the terminating zero.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    }
  }
  if (line.size() > kShown) out += "...";
  return out;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text) {
  InputScript script;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a BOM from a Windows editor
  int lineNumber = 0;
  std::size_t start = 0;
  // The last line need not end in a newline. Its end is text.size(), so start moves one past the
  // size and the loop stops even when that line is refused with `continue`. Empty text makes one
  // pass over an empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // The comment is cut off before anything is parsed, so error messages show the line without
    // it.
    if (const auto hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) {
      if (end == text.size()) break;
      continue;
    }
    const auto words = Words(line);
    // Counts every bad line but stores only the first few messages. It doesn't leave the loop body
    // itself, so each call must be followed by `continue`, or the half-read event would be added.
    const auto fail = [&](std::string message) {
      ++script.badLines;
      if (script.errors.size() < kReportedErrors)
        script.errors.push_back({lineNumber, std::move(message) + ": \"" + Shown(line) + "\""});
    };
    InputEvent event;
    // words[0] exists because the trimmed line isn't empty and so begins with a character that is
    // neither space nor tab.
    if (!ParseNumber(words[0], event.frame) || event.frame < 0 || event.frame > kMaxFrame) {
      fail("expected a frame number from 0 to " + std::to_string(kMaxFrame));
      continue;
    }
    if (words.size() < 2) {
      fail("expected an event after the frame number");
      continue;
    }
    const std::string_view verb = words[1];
    // Can't wrap around below zero, since lines with fewer than two words were turned away above.
    const std::size_t args = words.size() - 2;
    double a = 0.0, b = 0.0;
    if (verb == "down" || verb == "up" || verb == "move") {
      // The count is tested first; the short-circuit keeps words[2] and words[3] from being read
      // when they aren't there.
      if (args != 2 || !ParseFinite(words[2], a) || !ParseFinite(words[3], b)) {
        fail("expected two finite numbers X Y");
        continue;
      }
      event.kind = verb == "down" ? InputEventKind::Down
                   : verb == "up" ? InputEventKind::Up
                                  : InputEventKind::Move;
      event.position = {static_cast<float>(a), static_cast<float>(b)};
    } else if (verb == "back") {
      if (args != 0) {
        fail("\"back\" takes no arguments");
        continue;
      }
      event.kind = InputEventKind::Back;
    } else if (verb == "nav") {
      int x = 0, y = 0;
      if (args != 2 || !ParseNumber(words[2], x) || !ParseNumber(words[3], y) || x < -1 || x > 1 ||
          y < -1 || y > 1) {
        fail("expected a direction X Y, each -1, 0 or 1");
        continue;
      }
      event.kind = InputEventKind::Navigate;
      event.position = {static_cast<float>(x), static_cast<float>(y)};
    } else if (verb == "tab") {
      int step = 0;
      if (args != 1 || !ParseNumber(words[2], step) || (step != 1 && step != -1)) {
        fail("expected 1 or -1");
        continue;
      }
      event.kind = InputEventKind::Tab;
      event.value = step;
    } else if (verb == "submit") {
      if (args != 0) {
        fail("\"submit\" takes no arguments");
        continue;
      }
      event.kind = InputEventKind::Submit;
    } else if (verb == "pause") {
      if (args != 0) {
        fail("\"pause\" takes no arguments");
        continue;
      }
      event.kind = InputEventKind::Pause;
    } else if (const auto app = engine::AppEventFromString(verb)) {
      if (args != 0) {
        fail(std::string(verb).append(" takes no arguments"));
        continue;
      }
      event.kind = InputEventKind::App;
      event.app = *app;
    } else if (verb == "dt") {
      // Zero is a valid frame time, and both ends of the range are accepted.
      if (args != 1 || !ParseFinite(words[2], a) || a < 0.0 || a > 10.0) {
        fail("expected a frame time in seconds from 0 to 10");
        continue;
      }
      event.kind = InputEventKind::FrameTime;
      event.value = a;
    } else if (verb == "seed") {
      std::uint64_t seed = 0;
      if (args != 1 || !ParseNumber(words[2], seed)) {
        fail("expected a seed (a whole number)");
        continue;
      }
      event.kind = InputEventKind::Seed;
      event.value = static_cast<double>(seed);
    } else if (verb == "size") {
      int w = 0, h = 0;
      if (args != 2 || !ParseNumber(words[2], w) || !ParseNumber(words[3], h) || w <= 0 || h <= 0 ||
          w > 16384 || h > 16384) {
        fail("expected a screen size W H in pixels");
        continue;
      }
      event.kind = InputEventKind::Size;
      event.position = {static_cast<float>(w), static_cast<float>(h)};
    } else {
      fail("unknown event \"" + Shown(verb, 16) +
           "\" (the verbs are listed under --input in the README)");
      continue;
    }
    script.events.push_back(event);
    if (end == text.size()) break;
  }
  // Lines may stand in any order in the file. The sort must be stable, so that a "down" and an
  // "up" on the same frame keep their file order; Apply and lastFrame both rely on the events
  // being sorted by frame.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const InputEvent& l, const InputEvent& r) { return l.frame < r.frame; });
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  const auto refuse = [&](const std::string& why) {
    InputScript script;
    script.badLines = 1;
    script.errors.push_back({0, "cannot open input script \"" + path + "\": " + why});
    return script;
  };
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code form reports a failure through `ec` instead of throwing.
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return refuse("no such file");
  // Reached when the status itself couldn't be found out, for example for lack of permission on a
  // parent folder.
  if (!fs::exists(status)) return refuse(ec ? ec.message() : "cannot be looked at");
  // Asked before opening: opening a pipe with no writer would wait forever, and a device such
  // as /dev/zero never ends.
  if (fs::is_directory(status)) return refuse("it is a folder");
  if (!fs::is_regular_file(status)) return refuse("not a regular file");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return refuse(ec.message());
  if (size > kMaxBytes)
    return refuse("too large (" + std::to_string(size) + " bytes, at most " +
                  std::to_string(kMaxBytes) + ")");
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse("cannot be read");
  // Read no more than was allowed, even should the file grow meanwhile.
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // If the file shrank after its size was taken, fewer bytes arrive; the zero bytes left at the
  // end are cut off before parsing.
  text.resize(static_cast<std::size_t>(in.gcount()));
  // Tests bad() and not fail(), because a short read also sets the fail bit and is accepted here.
  if (in.bad()) return refuse("reading failed");
  return Parse(text);
}

// Writes events in their stored order without sorting. The heading starts with '#', so Parse skips
// it when the text is read back.
std::string InputScript::Serialize() const {
  std::string out =
      "# Lane Dash input script: FRAME down|move|up X Y, FRAME back|pause, FRAME focus-lost|"
      "focus-gained|background|foreground, FRAME dt SECONDS\n";
  for (const InputEvent& e : events) {
    out += std::to_string(e.frame);
    switch (e.kind) {
      case InputEventKind::Down:
      case InputEventKind::Move:
      case InputEventKind::Up:
        out += e.kind == InputEventKind::Down ? " down "
               : e.kind == InputEventKind::Up ? " up "
                                              : " move ";
        out += Number(e.position.x) + " " + Number(e.position.y);
        break;
      case InputEventKind::Back:
        out += " back";
        break;
      case InputEventKind::Navigate:
        out += " nav " + std::to_string(static_cast<int>(e.position.x)) + " " +
               std::to_string(static_cast<int>(e.position.y));
        break;
      case InputEventKind::Tab:
        out += " tab " + std::to_string(static_cast<int>(e.value));
        break;
      case InputEventKind::Submit:
        out += " submit";
        break;
      case InputEventKind::Pause:
        out += " pause";
        break;
      case InputEventKind::App:
        out += ' ';
        out += engine::ToString(e.app);
        break;
      case InputEventKind::FrameTime:
        out += " dt " + Number(e.value);
        break;
      case InputEventKind::Seed:
        out += " seed " + std::to_string(static_cast<std::uint64_t>(e.value));
        break;
      case InputEventKind::Size:
        out += " size " + std::to_string(static_cast<int>(e.position.x)) + " " +
               std::to_string(static_cast<int>(e.position.y));
        break;
    }
    out += '\n';
  }
  return out;
}

// Takes the first seed event; in a parsed script that is the one with the lowest frame, and later
// ones are ignored.
std::optional<std::uint64_t> InputScript::seed() const {
  for (const InputEvent& e : events)
    if (e.kind == InputEventKind::Seed) return static_cast<std::uint64_t>(e.value);
  return std::nullopt;
}

std::optional<glm::ivec2> InputScript::size() const {
  for (const InputEvent& e : events)
    if (e.kind == InputEventKind::Size) return glm::ivec2(e.position);
  return std::nullopt;
}

// Looks only at the last event, which is the highest frame just because Parse sorted them.
int InputScript::lastFrame() const {
  return events.empty() ? -1 : events.back().frame;
}

float InputScriptPlayer::Apply(int frame, engine::InputState& input, float defaultDt) {
  float dt = defaultDt;
  const auto& events = script_->events;
  while (next_ < events.size() && events[next_].frame < frame) ++next_;  // skipped frames
  // With events at frames 0, 0 and 5, Apply(0) plays two, Apply(3) plays none and returns
  // defaultDt, and Apply(7) drops the one at 5 unplayed.
  while (next_ < events.size() && events[next_].frame == frame) {
    const InputEvent& e = events[next_++];
    switch (e.kind) {
      case InputEventKind::Down:
        input.PressPrimary(e.position);
        break;
      case InputEventKind::Move:
        input.MovePrimary(e.position);
        break;
      case InputEventKind::Up:
        input.ReleasePrimary(e.position);
        break;
      case InputEventKind::Back:
        input.PressBack();
        break;
      case InputEventKind::Navigate:
        input.Navigate(glm::ivec2(e.position));
        break;
      case InputEventKind::Tab:
        input.NavigateNext(static_cast<int>(e.value));
        break;
      case InputEventKind::Submit:
        input.Submit();
        break;
      case InputEventKind::Pause:
        input.PressPause();
        break;
      case InputEventKind::App:
        input.PushAppEvent(e.app);
        break;
      case InputEventKind::FrameTime:
        // Holds for this call only, as dt starts from defaultDt each time. If a frame has several
        // dt lines, the last one wins.
        dt = static_cast<float>(e.value);
        break;
      case InputEventKind::Size:
        size_ = glm::ivec2(e.position);
        break;
      case InputEventKind::Seed:
        break;  // read by the application before the first frame
    }
  }
  return dt;
}

// Both events keep the default frame 0. Call it before the first RecordFrame so that they head the
// recording.
void InputScriptRecorder::RecordSession(std::uint64_t seed, glm::ivec2 size) {
  InputEvent s;
  s.kind = InputEventKind::Seed;
  s.value = static_cast<double>(seed);
  script_.events.push_back(s);
  InputEvent z;
  z.kind = InputEventKind::Size;
  z.position = glm::vec2(size);
  script_.events.push_back(z);
}

void InputScriptRecorder::RecordSize(int frame, glm::ivec2 size) {
  InputEvent z;
  z.frame = frame;
  z.kind = InputEventKind::Size;
  z.position = glm::vec2(size);
  script_.events.push_back(z);
}

void InputScriptRecorder::RecordFrame(int frame, const engine::InputState& input, float dt) {
  auto add = [&](InputEventKind kind, glm::vec2 at = {}, double value = 0.0) {
    InputEvent e;
    e.frame = frame;
    e.kind = kind;
    e.position = at;
    e.value = value;
    script_.events.push_back(e);
  };
  // Written for every recorded frame, even one without input, so that a replay steps each frame by
  // the same time.
  add(InputEventKind::FrameTime, {}, static_cast<double>(dt));
  if (input.primaryPressed) {
    add(InputEventKind::Down, input.pressPosition);
    // Makes the press position the reference for the move test below. A press at (10, 20) with the
    // pointer already at (12, 20) gives a down at 10 20 and a move to 12 20; with the pointer
    // still at 10 20 there is only the down.
    lastPointer_ = input.pressPosition;
  }
  if (input.primaryReleased) {
    // The release carries the final position itself, so no move is written before it.
    add(InputEventKind::Up, input.pointer);
  } else if (input.primaryHeld && input.pointer != lastPointer_) {
    add(InputEventKind::Move, input.pointer);
  }
  // Updated even while nothing is held, when pointer motion isn't recorded.
  lastPointer_ = input.pointer;
  if (input.backPressed) add(InputEventKind::Back);
  if (input.navigate != glm::ivec2(0)) add(InputEventKind::Navigate, glm::vec2(input.navigate));
  if (input.navigateNext != 0) add(InputEventKind::Tab, {}, input.navigateNext);
  if (input.submitPressed) add(InputEventKind::Submit);
  if (input.pausePressed) add(InputEventKind::Pause);
  for (int i = 0; i < input.appEventCount; ++i) {
    add(InputEventKind::App);
    // `add` has no parameter for the app event, so it is filled in on the event just appended.
    script_.events.back().app = input.appEvents[static_cast<std::size_t>(i)];
  }
}

bool InputScriptRecorder::Save(const std::string& path) const {
  // Replaces what the file held before; binary mode keeps line ends as a plain '\n' on each
  // platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << script_.Serialize();
  return static_cast<bool>(out);
}

bool InputScriptDriver::Open(const std::string& playPath, const std::string& recordPath,
                             std::vector<InputScriptError>& errors) {
  // Set before the early return, so recording works without a script to play.
  recordPath_ = recordPath;
  if (playPath.empty()) return true;
  script_ = InputScript::Load(playPath);
  // One bad line is enough to refuse the whole script: no player is made, and the messages go to
  // the caller. `errors` is left untouched on success.
  if (script_.badLines > 0) {
    errors = script_.errors;
    return false;
  }
  // The player keeps a pointer to script_, so script_ must be loaded first and stay in place while
  // the player is used.
  player_ = std::make_unique<InputScriptPlayer>(script_);
  return true;
}

void InputScriptDriver::BeginSession(std::uint64_t seed, glm::ivec2 size) {
  if (recording()) recorder_.RecordSession(seed, size);
}

// The script's frame time is applied before dt is stored, so recording while playing writes the
// time the frame was really stepped with.
float InputScriptDriver::BeforeStep(int frame, engine::InputState& input, float dt) {
  if (player_) dt = player_->Apply(frame, input, dt);
  frame_ = frame;
  dt_ = dt;
  return dt;
}

// Clearing frame_ makes each BeforeStep good for one record; a second call without a new
// BeforeStep adds nothing.
void InputScriptDriver::AfterStep(const engine::InputState& input) {
  if (recording() && frame_ >= 0) recorder_.RecordFrame(frame_, input, dt_);
  frame_ = -1;
}

// With nothing to record this counts as success and touches no file.
bool InputScriptDriver::Finish() {
  return !recording() || recorder_.Save(recordPath_);
}

}  // namespace ld
