#pragma once
// Real runs for the world leaderboard's tests and tools: a short run played headless on the
// game's own scenes (a tap to start, then a swipe one way or the other every second until the
// runner hits something), and its recording as the game posts it, up to the game-over summary,
// with the final score the summary computed. Each seed plays another track.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/game_play_gui.h"
#include "core/my_game.h"
#include "core/run_replays.h"
#include "platform/engine/engine.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/scene_registry.h"

namespace ld::testing {

struct GenuineRun {
  std::string recording;
  std::int64_t score = 0;
};

inline std::optional<GenuineRun> PlayGenuineRun(std::uint64_t seed) {
  constexpr float kDt = 1.0f / 60.0f;
  constexpr int kMaxFrames = 60 * 120;
  // The run is recorded only where it could be kept; the file is not needed and goes at once.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("lanedash-genuine-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + ".txt");
  MyGame::gameState = MyGame::GameState::None;
  MyGame::bestScore = 0;
  prefs::MemoryStore store;
  prefs::PlayerPrefs::SetStore(&store);
  std::optional<GenuineRun> run;
  {
    engine::Engine engine(
        engine::EngineConfig{.seed = seed, .screenWidth = 720, .screenHeight = 1280});
    scenes::RegisterScenes(engine);
    RunReplays replays(engine, store, file);
    engine.LoadScene(RunReplays::kRunScene);
    auto& in = engine.input();
    for (int f = 0; f < kMaxFrames && !run; ++f) {
      if (f == 10) in.PressPrimary({360, 500});
      if (f == 12) in.ReleasePrimary({360, 500});
      // A swipe every second, right then left, starting at a time the seed picks.
      const int phase = f - 20 - static_cast<int>(seed % 40);
      if (phase >= 0 && phase % 60 == 0) in.PressPrimary({360, 500});
      if (phase >= 4 && phase % 60 == 4)
        in.ReleasePrimary({(phase / 60) % 2 == 0 ? 480.0f : 240.0f, 500});
      engine.Step(replays.BeforeStep(in, kDt));
      if (const GamePlayGUI* gui = GamePlayGUI::instance; gui && gui->summaryShown()) {
        if (std::optional<RunRecording> r = replays.CurrentRun())
          run = GenuineRun{r->Serialize(), gui->score};
      }
    }
  }
  prefs::PlayerPrefs::SetStore(nullptr);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return run;
}

}  // namespace ld::testing
