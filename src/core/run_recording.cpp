/*
 * Turns a recorded run into text and back, and keeps that text in a file. Serialize writes the
 * starting state as "#run" lines and puts the input script after them; Parse takes those lines
 * itself, then hands the same whole text to InputScript::Parse. Load and Save wrap the two with
 * bounded reading and a check of the free disk space. A failed read gives no recording at all,
 * with the reason in the caller's string, so a half-filled one never gets out.
 */
#include "core/run_recording.h"

#include <charconv>

#include <cmath>
#include <filesystem>
#include <system_error>
#include "platform/engine/number_chars.h"

#include "platform/prefs/side_file.h"

namespace ld {
namespace {

// The closing space is part of the match: a line starting "#running" is passed over like any other
// comment.
constexpr std::string_view kTag = "#run ";
// A recording is outside input: bounds on what it may make the game hold.
constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kMaxKeyLength = 256;
constexpr std::size_t kMaxStartValues = 10000;
// Room left on the disk after a recording is written.
constexpr std::uintmax_t kKeepFreeBytes = 64u << 20;

template <class T>
std::string Number(T value) {
  char buffer[48];
  const auto result = engine::ToChars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Takes the next space-separated word as a number. The whole word must convert, so "12x" is
// refused and not read as 12. The view moves past the word only on success, which lets calls be
// chained with && along a line.
template <class T>
bool Read(std::string_view& rest, T& out) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const std::size_t end = std::min(rest.find(' '), rest.size());
  const std::string_view word = rest.substr(0, end);
  if (word.empty()) return false;
  const auto result = engine::FromChars(word.data(), word.data() + word.size(), out);
  if (result.ec != std::errc() || result.ptr != word.data() + word.size()) return false;
  rest.remove_prefix(end);
  return true;
}

std::string_view Rest(std::string_view rest) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.remove_suffix(1);
  return rest;
}

// The key is the rest of the line, inner spaces included: from "12 Best Score", Read takes 12 and
// this keeps "Best Score". The cast to unsigned lets bytes of 0x80 and above through where char is
// signed; only control characters are refused.
bool ReadKey(std::string_view rest, std::string& key) {
  rest = Rest(rest);
  if (rest.empty() || rest.size() > kMaxKeyLength) return false;
  for (const char c : rest)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  key = std::string(rest);
  return true;
}

}  // namespace

std::string RunRecording::Serialize() const {
  std::string out = "# Lane Dash run: watch it with --input, or from the game's menus\n";
  out += "#run scene " + scene + "\n";
  out += "#run random " + Number(random[0]) + " " + Number(random[1]) + "\n";
  // Parse reads these six values by position, so the order here and there must change together.
  out += "#run clock " + Number(clock.scaledTime) + " " + Number(clock.unscaledTime) + " " +
         Number(clock.fixedTime) + " " + Number(clock.fixedAccumulator) + " " +
         Number(clock.timeScale) + " " + Number(clock.frameCount) + "\n";
  // Left out when empty, because Parse refuses a build line without a value.
  if (!build.empty()) out += "#run build " + build + "\n";
  if (now) out += "#run now " + services::FormatLocalDateTime(*now) + "\n";
  for (const RunStartValue& v : start) {
    // The key goes last on each line since it may hold spaces; a value after it could not be told
    // apart from it.
    switch (v.kind) {
      case RunStartValue::Kind::Int:
        out += "#run int " + Number(v.intValue) + " " + v.key + "\n";
        break;
      case RunStartValue::Kind::Float:
        out += "#run float " + Number(v.floatValue) + " " + v.key + "\n";
        break;
      case RunStartValue::Kind::Absent:
        out += "#run none " + v.key + "\n";
        break;
    }
  }
  return out + input.Serialize();
}

bool RunRecording::IsRunRecording(std::string_view text) {
  return text.find("\n#run scene ") != std::string_view::npos || text.rfind("#run scene ", 0) == 0;
}

bool RunRecording::IsRunRecordingFile(const std::string& path) {
  if (path.empty()) return false;
  std::string why;
  // Serialize puts the scene line second, right after the heading, so the start of the file is
  // enough to decide. The reason for a failed read is dropped: the answer is then simply false.
  const std::optional<std::string> head = prefs::ReadSideFile(path, 4096, why, true);
  return head && IsRunRecording(*head);
}

std::optional<RunRecording> RunRecording::Parse(std::string_view text, std::string& error) {
  RunRecording r;
  bool haveScene = false, haveRandom = false, haveClock = false;
  int lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // Steps over the newline. On a last line without one, this lands past the end and stops the
    // loop.
    start = end + 1;
    ++lineNumber;
    if (line.rfind(kTag, 0) != 0) continue;
    std::string_view rest = line.substr(kTag.size());
    const std::size_t space = std::min(rest.find(' '), rest.size());
    const std::string_view what = rest.substr(0, space);
    rest.remove_prefix(space);
    bool ok = true;
    if (what == "scene") {
      r.scene = std::string(Rest(rest));
      ok = !r.scene.empty() && r.scene.size() <= kMaxKeyLength;
      haveScene = true;
    } else if (what == "random") {
      ok = Read(rest, r.random[0]) && Read(rest, r.random[1]) && Rest(rest).empty();
      haveRandom = true;
    } else if (what == "clock") {
      auto& c = r.clock;
      ok = Read(rest, c.scaledTime) && Read(rest, c.unscaledTime) && Read(rest, c.fixedTime) &&
           Read(rest, c.fixedAccumulator) && Read(rest, c.timeScale) && Read(rest, c.frameCount) &&
           Rest(rest).empty();
      for (const double t : {c.scaledTime, c.unscaledTime, c.fixedTime, c.fixedAccumulator})
        ok = ok && std::isfinite(t) && t >= 0.0 && t < 1e12;
      // A time scale of 0 is accepted, as a frozen clock is a valid state; NaN and infinity are
      // not.
      ok = ok && std::isfinite(c.timeScale) && c.timeScale >= 0.0f && c.timeScale <= 100.0f &&
           c.frameCount >= 0;
      haveClock = true;
    } else if (what == "build") {
      r.build = std::string(Rest(rest));
      ok = !r.build.empty() && r.build.size() <= kMaxKeyLength;
      for (const char c : r.build) ok = ok && c > 0x20 && c < 0x7f;
    } else if (what == "now") {
      r.now = services::ParseLocalDateTime(Rest(rest));
      ok = r.now.has_value();
    } else if (what == "int" || what == "float" || what == "none") {
      RunStartValue v;
      if (what == "int") {
        v.kind = RunStartValue::Kind::Int;
        ok = Read(rest, v.intValue);
      } else if (what == "float") {
        v.kind = RunStartValue::Kind::Float;
        ok = Read(rest, v.floatValue) && std::isfinite(v.floatValue);
      }
      // A "none" line arrives here with ok still true and only its key to read. Once 10000 values
      // are held, the next one fails the whole recording.
      ok = ok && ReadKey(rest, v.key) && r.start.size() < kMaxStartValues;
      if (ok) r.start.push_back(std::move(v));
    } else {
      // An unknown word after the tag refuses the recording, so a new kind of line needs its
      // branch here before Serialize writes it.
      ok = false;
    }
    if (!ok) {
      error = "line " + std::to_string(lineNumber) + ": not a run's starting state";
      return std::nullopt;
    }
  }
  // The flags are needed because the scene has a default name and the random state defaults to
  // zeros: the fields alone can't show that a line was absent.
  if (!haveScene || !haveRandom || !haveClock) {
    error = "not a recorded run (its scene, random state or clock is missing)";
    return std::nullopt;
  }
  // The script reader gets the full text, "#run" lines included, so the line numbers in its errors
  // are those of the file.
  r.input = InputScript::Parse(text);
  if (!r.input.errors.empty()) {
    const InputScriptError& e = r.input.errors.front();
    error = "line " + std::to_string(e.line) + ": " + e.message;
    return std::nullopt;
  }
  return r;
}

std::optional<RunRecording> RunRecording::Load(const std::string& path, std::string& error) {
  // Opened without waiting and only as a regular file: a FIFO or a device left at the path is
  // passed over, never waited on.
  std::string why;
  const std::optional<std::string> text = prefs::ReadSideFile(path, kMaxFileBytes, why);
  if (!text) {
    error = "no readable recording at " + path + (why.empty() ? "" : " (" + why + ")");
    return std::nullopt;
  }
  return Parse(*text, error);
}

bool RunRecording::Save(const std::string& path, std::string& why) const {
  const std::string text = Serialize();
  // A recording is a nicety; the saves are not. On a nearly full disk it is not written at all,
  // so it never takes the room a commit of the player's progress needs.
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  const std::filesystem::space_info space =
      std::filesystem::space(folder.empty() ? std::filesystem::path(".") : folder, ec);
  // Twice the text's size is asked for on top of the reserve: a 3 MiB recording needs 64 + 6 = 70
  // MiB free. If the space can't be measured, nothing is written either.
  if (ec || space.available < kKeepFreeBytes + 2 * text.size()) {
    why = ec ? ec.message() : "the disk is nearly full";
    return false;
  }
  // Made fresh under a name of its own and renamed over: never written through a link or into a
  // FIFO that someone left at the path or beside it.
  return prefs::WriteSideFile(path, text, why);
}

}  // namespace ld
