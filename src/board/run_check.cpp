/*
 * Replays one recorded run in this process and carries the outcome as a line of text. CheckRun
 * first refuses what the parsed recording alone rules out: another build, another scene, too many
 * frames. It then resets the class-wide game state, installs a store and perhaps a clock, and
 * steps an engine until the summary shows or the replay is over. Store and clock are installed as
 * pointers to locals, so both are taken back before the function returns. FormatCheckResult and
 * ParseCheckResult rely on the same status words.
 */
#include "board/run_check.h"

#include <charconv>
#include <memory>
#include <optional>

#include "core/build_id.h"
#include "core/game_play_gui.h"
#include "core/my_game.h"
#include "core/run_recording.h"
#include "core/run_replays.h"
#include "platform/engine/engine.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/local_clock.h"
#include "scenes/scene_registry.h"

namespace ld::board {
namespace {

constexpr float kDt = 1.0f / 60.0f;

CheckResult Refused(CheckResult::Status status, std::string reason, int frames = 0) {
  CheckResult r;
  r.status = status;
  r.reason = std::move(reason);
  r.frames = frames;
  return r;
}

// The parser finds a status by comparing against these words, so they must stay distinct and free
// of spaces.
const char* StatusWord(CheckResult::Status s) {
  switch (s) {
    case CheckResult::Status::Scored:
      return "scored";
    case CheckResult::Status::Unreadable:
      return "unreadable";
    case CheckResult::Status::OtherBuild:
      return "other-build";
    case CheckResult::Status::NoEnd:
      return "no-end";
    case CheckResult::Status::TooLong:
      return "too-long";
  }
  return "unreadable";
}

}  // namespace

CheckResult CheckRun(std::string_view text, const CheckLimits& limits) {
  std::string error;
  std::optional<RunRecording> recording = RunRecording::Parse(text, error);
  if (!recording) return Refused(CheckResult::Status::Unreadable, "the recording: " + error);
  if (recording->build != BuildId())
    return Refused(CheckResult::Status::OtherBuild,
                   "recorded by build " +
                       (recording->build.empty() ? std::string("(unnamed)") : recording->build) +
                       "; this server replays runs of build " + std::string(BuildId()));
  if (recording->scene != RunReplays::kRunScene)
    return Refused(CheckResult::Status::Unreadable, "the recording is not of a run");
  // Frames count from 0: a last frame of 71999 makes 72000 frames, which the default limit still
  // admits.
  const int recorded = recording->input.lastFrame() + 1;
  if (recorded > limits.maxFrames)
    return Refused(CheckResult::Status::TooLong,
                   "the recording is longer than " + std::to_string(limits.maxFrames) + " frames");

  // A fresh application: the class-wide run state as at launch, the day the run was played on.
  MyGame::gameState = MyGame::GameState::None;
  MyGame::bestScore = 0;
  std::optional<services::SettableClock> clock;
  if (recording->now) {
    // Read before the recording is moved into the replays below. Without a recorded time the
    // current clock is left as it is.
    clock.emplace(*recording->now);
    services::SetCurrentClock(&*clock);
  }
  prefs::MemoryStore store;
  prefs::PlayerPrefs::SetStore(&store);
  // Stands unless the loop sees the summary, so every other way out of the loop reports NoEnd.
  CheckResult result =
      Refused(CheckResult::Status::NoEnd, "the recording stops before the run ends");
  {
    // The inner block destroys the replays and the engine while the store and the clock are still
    // installed.
    engine::Engine engine(
        engine::EngineConfig{.seed = 1, .screenWidth = 720, .screenHeight = 1280});
    scenes::RegisterScenes(engine);
    RunReplays replays(engine, store, {});
    replays.Watch(std::move(*recording));
    int frame = 0;
    // Steps one frame more than was recorded: with a last frame of 99, frames 0 to 100 run, so a
    // summary that appears just after the last input still counts.
    for (; frame <= recorded && !engine.quitRequested(); ++frame) {
      engine.Step(replays.BeforeStep(engine.input(), kDt));
      // The clock follows the engine's time, not the real time the replay takes.
      if (clock) clock->Advance(engine.time().unscaledDeltaTime);
      // Tested before the replaying check below, so a summary reached in the very frame that ends
      // the replay is still scored.
      if (const GamePlayGUI* gui = GamePlayGUI::instance; gui && gui->summaryShown()) {
        result = CheckResult{};
        result.status = CheckResult::Status::Scored;
        result.score = gui->score;
        result.frames = frame + 1;
        break;
      }
      if (!replays.replaying()) break;  // the recording's end took the game back to the menu
    }
    if (result.status != CheckResult::Status::Scored) result.frames = frame;
  }
  prefs::PlayerPrefs::SetStore(nullptr);
  if (clock) services::SetCurrentClock(nullptr);
  return result;
}

// A score of 1200 after 3456 frames with no reason gives "scored 1200 3456 " and a newline. The
// reason goes last because it may hold spaces; line breaks in it become spaces to keep the result
// on one line.
std::string FormatCheckResult(const CheckResult& r) {
  std::string line = std::string(StatusWord(r.status)) + " " + std::to_string(r.score) + " " +
                     std::to_string(r.frames) + " ";
  for (const char c : r.reason) line += (c == '\n' || c == '\r') ? ' ' : c;
  return line + "\n";
}

CheckResult ParseCheckResult(std::string_view line) {
  CheckResult r;
  r.reason = "the replay failed";
  // Cuts the next word off the front of the line. With no space left it takes the rest, so missing
  // words come out empty and fail the checks below.
  const auto word = [&line]() {
    const std::size_t space = std::min(line.find(' '), line.size());
    const std::string_view w = line.substr(0, space);
    line.remove_prefix(std::min(space + 1, line.size()));
    return w;
  };
  const std::string_view status = word(), score = word(), frames = word();
  for (const CheckResult::Status s :
       {CheckResult::Status::Scored, CheckResult::Status::Unreadable,
        CheckResult::Status::OtherBuild, CheckResult::Status::NoEnd, CheckResult::Status::TooLong})
    if (status == StatusWord(s)) r.status = s;
  // An unmatched word leaves the default Unreadable, whose own word differs from it, so this is
  // false; a real "unreadable" passes.
  const bool known = status == StatusWord(r.status);
  const bool numbers =
      std::from_chars(score.data(), score.data() + score.size(), r.score).ec == std::errc() &&
      std::from_chars(frames.data(), frames.data() + frames.size(), r.frames).ec == std::errc();
  if (!known || !numbers) {
    r.status = CheckResult::Status::Unreadable;
    return r;
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  r.reason = std::string(line);
  return r;
}

}  // namespace ld::board
