#pragma once
// Every run recorded as it is played, and the last one played again on request.
//
// Recording: when the run scene loads, the random state and the clock are noted, the store starts
// noting what the run touches (RunStartStore), and each frame's input is recorded at its end; when
// another scene loads (or the session ends) the run is written to the last-run file.
//
// Watching: the recording's starting state is put back as its scene loads, the game plays against
// a ReplayStore, and each frame's input comes from the recording instead of the player; a press,
// Enter or the back key skips to the main menu, as does the recording's end. The engine's
// determinism makes the replay the same run, frame for frame, on the same build. The pointer is
// kept with the screen size it was in and scaled to the screen the replay plays on, swipes
// measured as they were made: the same run in a window of any size of the same shape. (In a
// window of another shape the interface lays out otherwise and the camera sees more or less, so
// a press on a button or a magnet's pull may differ.)
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/input_script.h"
#include "core/run_recording.h"
#include "core/run_start_store.h"
#include "platform/engine/engine.h"
#include "platform/prefs/store.h"

namespace ld {

class RunReplays {
 public:
  static constexpr const char* kRunScene = "Game Play";
  static constexpr const char* kLastRunFileName = "last-run.txt";

  // `lastRunFile` empty: runs are not recorded (nothing to keep them in). Installs itself in the
  // engine's hooks and between the game and `store` (the typed preferences layer's store).
  RunReplays(engine::Engine& engine, prefs::Store& store, std::filesystem::path lastRunFile);
  // Writes a run still being recorded and hands the preferences layer back to `store`.
  ~RunReplays();
  RunReplays(const RunReplays&) = delete;
  RunReplays& operator=(const RunReplays&) = delete;

  // Before each frame is stepped, once the front end has filled the input: during a replay the
  // recording's input replaces it. Returns the time to step the frame with.
  float BeforeStep(engine::InputState& input, float dt);
  // Plays a recording file; false (with `error` set) when it cannot be read.
  bool Watch(const std::filesystem::path& file, std::string& error);
  // Plays a recording already read (the world leaderboard's replays).
  void Watch(RunRecording recording);
  // The run being recorded as it stands after the last frame stepped (its start and its input so
  // far); empty when no run is being recorded.
  std::optional<RunRecording> CurrentRun() const;
  bool replaying() const { return replay_ != nullptr; }
  // A replay asked for on the command line has come to its end.
  bool finished() const { return finished_; }
  // The frames of the recording being watched (0 when none is).
  int replayFrames() const;
  void SetRecording(bool on) { recordingAllowed_ = on; }
  // Runs are recorded but not written to the last-run file (a second copy of the game, which
  // saves nothing, must not overwrite the first copy's): the last one is watched from memory.
  // `why` is said once, with the first run.
  void KeepRunsInMemory(std::string why);
  const std::filesystem::path& lastRunFile() const { return lastRunFile_; }

 private:
  struct Replay;
  void OnSceneLoad(std::string_view scene);
  void AfterStep(const engine::InputState& input);
  void SaveRun();
  void Play(RunRecording recording, const std::string& what);
  void EndReplay();
  // The recording's input as this screen sees it: its pointer moved from the size it was recorded
  // at to this one, on each axis.
  engine::InputState ScaledToScreen(const engine::InputState& recorded,
                                    glm::ivec2 recordedSize) const;

  engine::Engine& engine_;
  prefs::Store& store_;
  RunStartStore runStart_;
  std::filesystem::path lastRunFile_;
  std::shared_ptr<RunReplays*> self_;  // the engine's hooks reach this only while it lives
  bool recordingAllowed_ = true;

  // The run being recorded.
  std::optional<RunRecording> run_;
  std::unique_ptr<InputScriptRecorder> recorder_;
  int frame_ = 0;
  glm::ivec2 recordedSize_{0};  // the screen size the recording's pointer is in

  std::unique_ptr<Replay> replay_;
  bool watchRequested_ = false;
  bool finished_ = false;
  bool saveFailed_ = false;
  bool memoryOnly_ = false;
  std::string memoryReason_;
  std::optional<RunRecording> lastInMemory_;
};

}  // namespace ld
