#pragma once
// Replays a submitted run on the game's own headless core and says what it scored. The run's
// recording (as the game keeps it: its starting state and the input of every frame) is played
// against a fresh in-memory store holding only the values the recording brings, on a fresh
// engine, until the game-over summary computes the final score.
//
// The game's code keeps its state in class-wide fields and runs on one thread, so one process
// checks one run at a time; the server runs each check in a child process of its own
// (replay_pool.h).
#include <cstdint>
#include <string>
#include <string_view>

namespace ld::board {

struct CheckLimits {
  int maxFrames = 60 * 60 * 20;  // twenty minutes of play at 60 frames a second
};

struct CheckResult {
  enum class Status {
    Scored,      // the replay reached the summary: `score` is the run's final score
    Unreadable,  // not a run's recording
    OtherBuild,  // recorded by another build of the game
    NoEnd,       // the recording stops before the run ends
    TooLong,     // past the frame limit
  };
  Status status = Status::Unreadable;
  std::int64_t score = 0;
  int frames = 0;      // frames stepped
  std::string reason;  // for a refusal: what the player is told
};

CheckResult CheckRun(std::string_view recording, const CheckLimits& limits = {});

// One line for the pipe between the server and a check's process, and back.
std::string FormatCheckResult(const CheckResult& result);
CheckResult ParseCheckResult(std::string_view line);

}  // namespace ld::board
