#pragma once
// One run as it was played, to watch it again: the state the run scene started from and the input
// of every frame from the frame it loaded.
//
// The file is an input script (core/input_script.h) whose frame 0 is the frame the run scene
// loaded in; the starting state rides in lines the script reader takes as comments:
//   #run scene NAME                 the scene the run played in
//   #run random A B                 the random generator's state as the scene began to load
//   #run clock S U F R SCALE FRAME  the engine's clock then (scaled, unscaled, fixed times, the
//                                   fixed step's remainder, the time scale, the frame count)
//   #run int VALUE KEY              a stored value as the run first met it (KEY is the rest of
//   #run float VALUE KEY            the line); `none KEY` for a key that was not stored
//   #run none KEY
//   #run build ID                   the build of the game that played it (core/build_id.h)
//   #run now DATE                   the local date and time the run began at
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_script.h"
#include "core/run_start_store.h"
#include "platform/engine/engine.h"
#include "platform/services/local_clock.h"

namespace ld {

struct RunRecording {
  std::string scene = "Game Play";
  std::array<std::uint64_t, 2> random{0, 0};
  engine::Engine::ClockState clock;
  std::vector<RunStartValue> start;
  InputScript input;
  std::string build;  // empty in a recording made before builds were named
  std::optional<services::LocalDateTime> now;

  std::string Serialize() const;
  // Whether the text carries a run's starting state (else it is a plain input script).
  static bool IsRunRecording(std::string_view text);
  static bool IsRunRecordingFile(const std::string& path);  // false for no readable file
  // Reads a recording; nothing, with `error` set, when a line of it cannot be read.
  static std::optional<RunRecording> Parse(std::string_view text, std::string& error);
  static std::optional<RunRecording> Load(const std::string& path, std::string& error);
  // Writes through a file beside it, so a crash never leaves half a recording; false, with
  // nothing written and the reason in `why`, when the disk is nearly full or the file cannot be
  // made.
  bool Save(const std::string& path, std::string& why) const;
};

}  // namespace ld
