// The autopilot's runs with and without the rising pace, seed by seed: how far it gets in a
// fixed time, and whether it crashed on the way.
//
//   rising_pace_tool [--seeds N] [--seconds S]     (defaults: 20 seeds, 180 s of game time)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bot_run.h"
#include "core/game_settings.h"

namespace {

struct Result {
  float metres = 0.0f;
  bool crashed = false;
};

Result Play(std::uint64_t seed, bool rising, float seconds) {
  ld::bench::BotRun run(seed);
  ld::GameSettings::Set(ld::GameSettings::kRisingPace, rising);
  run.StartRun();
  run.Play(seconds);
  return {run.runnerZ(), run.over()};
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 20;
  float seconds = 180.0f;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seeds") == 0) seeds = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--seconds") == 0)
      seconds = static_cast<float>(std::atof(argv[i + 1]));
  }
  if (seeds <= 0 || !(seconds > 0.0f)) {
    std::fprintf(stderr, "usage: rising_pace_tool [--seeds N] [--seconds S]\n");
    return 2;
  }
  std::printf("seed   constant pace          rising pace\n");
  double sum[2] = {0, 0};
  int crashes[2] = {0, 0};
  for (int s = 1; s <= seeds; ++s) {
    const Result a = Play(static_cast<std::uint64_t>(s), false, seconds);
    const Result b = Play(static_cast<std::uint64_t>(s), true, seconds);
    std::printf("%4d   %7.0f m %-10s   %7.0f m %s\n", s, a.metres, a.crashed ? "crashed" : "",
                b.metres, b.crashed ? "crashed" : "");
    sum[0] += a.metres;
    sum[1] += b.metres;
    crashes[0] += a.crashed;
    crashes[1] += b.crashed;
  }
  std::printf("mean   %7.0f m, %d crashed   %7.0f m, %d crashed   (%d seeds, %.0f s each)\n",
              sum[0] / seeds, crashes[0], sum[1] / seeds, crashes[1], seeds, seconds);
  return 0;
}
