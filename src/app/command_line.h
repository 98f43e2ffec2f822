#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/local_clock.h"

namespace ld::app {

struct CommandLine {
  bool headless = false;
  int frames = -1;  // -1: until quit (windowed) or the headless default
  std::uint64_t seed = 1;
  bool seedGiven = false;
  std::string prefsPath;  // empty: the user's data folder
  std::string scene = "Main Menu";
  int width = 450;
  int height = 800;
  bool sizeGiven = false;
  std::string screenshot;
  std::string fontPath;
  std::string inputPath;       // --input: a script of pointer events to play
  std::string recordPath;      // --record: where to write what the session did
  bool bot = false;            // --bot: the autopilot plays the runs
  float botTiresAfter = 0.0f;  // --bot-tires: seconds of a run the autopilot steers (0: all)
  // --now: the local date and time the session starts at.
  std::optional<services::LocalDateTime> now;
  // --antialias: 0, 2 or 4 samples or 1 (smoothed edges), saved as the player's choice.
  std::optional<int> antiAliasing;
  std::optional<float> renderScale;  // --render-scale: 0 (automatic) or 0.5 to 1, saved likewise
  // --board: the world leaderboard's address, kept for later sessions; "off" forgets it.
  std::optional<std::string> board;
  bool stats = false;  // --stats: print frame times, draw calls and memory at the end
  // --fps: frames a second in a window, 0 uncapped; unset: the display's rate for a player's
  // session, uncapped for a counted run (--frames) or a played script.
  std::optional<int> fps;
  bool help = false;
  bool version = false;  // --version: print the game's version and stop
};

struct ParseResult {
  std::optional<CommandLine> options;  // empty on an error
  std::string error;                   // what was wrong, for the usage message
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace ld::app
