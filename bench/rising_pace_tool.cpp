// The autopilot's runs with and without the rising pace, seed by seed: how far it gets in a
// fixed time, and whether it crashed on the way. Every crash is explained: the seed and frame, the
// obstacle touched, the runner's lane and state, the rows ahead, and whether a way out existed
// when the autopilot made its last move (an exhaustive search of the fairness checker from the
// runner as the bot saw it then). The kinds are counted at the end.
//
//   rising_pace_tool [--seeds N] [--first S] [--seconds S] [--explain 0|1]
//
// Defaults: seeds 1 to 20, 180 s of game time, crashes explained.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "bot_run.h"
#include "core/game_settings.h"
#include "platform/engine/log.h"
#include "track/path_search.h"
#include "track/runner_model.h"
#include "track/track_volumes.h"

namespace {

struct Result {
  float metres = 0.0f;
  bool crashed = false;
  std::string kind;     // of the crash
  std::string account;  // the crash told
};

// Whether any way stays open from the bot's decision `d` until `z`, every move tried.
bool EscapeFrom(const ld::Autopilot::Decision& d, const ld::TrackLayout& layout, float z) {
  ld::PathSearch::Options options;
  options.firstStepFrames = d.releaseFrames;
  ld::PathSearch search(ld::RunnerModel(ld::RunnerTuning::OfRun()), options);
  search.Start(d.state);
  return search.AdvanceTo(layout, z);
}

std::string StateText(const ld::RunnerState& s) {
  char line[200];
  std::snprintf(line, sizeof line, "x %.2f y %.2f z %.1f lane %d%s%s%s%s",
                static_cast<double>(s.position.x), static_cast<double>(s.position.y),
                static_cast<double>(s.position.z), s.lane, s.grounded ? " grounded" : " in the air",
                s.rolling ? ", rolling" : "", s.flying ? ", flying" : "",
                s.afterFlight ? ", coming down from a flight" : "");
  return line;
}

const char* MoveName(ld::RunnerMove m) {
  switch (m) {
    case ld::RunnerMove::Left:
      return "left";
    case ld::RunnerMove::Right:
      return "right";
    case ld::RunnerMove::Jump:
      return "jump";
    case ld::RunnerMove::Roll:
      return "roll";
    case ld::RunnerMove::None:
      break;
  }
  return "none";
}

// Why the run ended, from what the bot decided before it.
void Explain(ld::bench::BotRun& run, const ld::engine::LogCapture& log, Result& r) {
  std::string hit = "an obstacle";
  for (const auto& line : log.lines())
    if (line.module == "PlayerCollisionDetector") hit = line.message;
  const ld::RunnerTuning tuning = ld::RunnerTuning::OfRun();
  const ld::RunnerState now = ld::RunnerState::OfRun(tuning);
  const float z = now.position.z;
  const ld::TrackLayout layout = ld::TrackLayout::OfPools(z - 120.0f);
  const ld::Autopilot* bot = run.bot();
  const ld::Autopilot::Decision* last = bot ? bot->decision(0) : nullptr;
  // The latest of the bot's decisions from which a way out still existed.
  const ld::Autopilot::Decision* lastOpen = nullptr;
  for (int i = 0; bot && bot->decision(i); ++i) {
    const ld::Autopilot::Decision* d = bot->decision(i);
    if (d->state.position.z < z - 150.0f) break;
    if (EscapeFrom(*d, layout, z + 60.0f)) {
      lastOpen = d;
      break;
    }
  }
  const bool escapeAtLast = last && lastOpen == last;
  if (!last)
    r.kind = "no decision of the bot's to look at";
  else if (escapeAtLast && last->open)
    r.kind = "the game went otherwise than the model planned (a way was open at the last move)";
  else if (escapeAtLast)
    r.kind = "the plan's beam missed a way that was open at the last move";
  else if (lastOpen)
    r.kind = "an earlier move led where no way was left";
  else
    r.kind = "no way out from any of the bot's moves on this stretch (layout)";
  char head[400];
  std::snprintf(head, sizeof head,
                "  frame %d: %s; runner %s\n  last move: %s at frame %d (its plan %s), from %s\n"
                "  a way out existed at the last move: %s%s\n  the rows ahead:\n",
                ld::engine::Time::frameCount(), hit.c_str(), StateText(now).c_str(),
                last ? MoveName(last->move) : "-", last ? last->frame : -1,
                last && last->open ? "had a way" : "saw none",
                last ? StateText(last->state).c_str() : "-", escapeAtLast ? "yes" : "no",
                lastOpen && !escapeAtLast
                    ? (", the last one from frame " + std::to_string(lastOpen->frame)).c_str()
                    : "");
  r.account = head + layout.RowsText(z - 40.0f, z + 60.0f) + "  kind: " + r.kind + "\n";
}

Result Play(std::uint64_t seed, bool rising, float seconds, bool explain) {
  ld::engine::LogCapture log;
  ld::bench::BotRun run(seed);
  ld::GameSettings::Set(ld::GameSettings::kRisingPace, rising);
  run.StartRun();
  run.Play(seconds);
  Result r{run.runnerZ(), run.over(), "", ""};
  if (r.crashed && explain) Explain(run, log, r);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 20, first = 1;
  float seconds = 180.0f;
  bool explain = true;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seeds") == 0) seeds = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--first") == 0) first = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--seconds") == 0)
      seconds = static_cast<float>(std::atof(argv[i + 1]));
    if (std::strcmp(argv[i], "--explain") == 0) explain = std::atoi(argv[i + 1]) != 0;
  }
  if (seeds <= 0 || !(seconds > 0.0f)) {
    std::fprintf(stderr,
                 "usage: rising_pace_tool [--seeds N] [--first S] [--seconds S] [--explain 0|1]\n");
    return 2;
  }
  std::printf("seed   constant pace          rising pace\n");
  double sum[2] = {0, 0};
  int crashes[2] = {0, 0};
  std::string accounts;
  std::map<std::string, int> kinds;
  for (int s = first; s < first + seeds; ++s) {
    const Result a = Play(static_cast<std::uint64_t>(s), false, seconds, explain);
    const Result b = Play(static_cast<std::uint64_t>(s), true, seconds, explain);
    std::printf("%4d   %7.0f m %-10s   %7.0f m %s\n", s, a.metres, a.crashed ? "crashed" : "",
                b.metres, b.crashed ? "crashed" : "");
    for (const Result* r : {&a, &b}) {
      if (!r->crashed || !explain) continue;
      accounts += "seed " + std::to_string(s) +
                  (r == &a ? ", constant pace:\n" : ", rising pace:\n") + r->account;
      ++kinds[(r == &a ? "constant: " : "rising: ") + r->kind];
    }
    sum[0] += a.metres;
    sum[1] += b.metres;
    crashes[0] += a.crashed;
    crashes[1] += b.crashed;
  }
  std::printf("mean   %7.0f m, %d crashed   %7.0f m, %d crashed   (%d seeds, %.0f s each)\n",
              sum[0] / seeds, crashes[0], sum[1] / seeds, crashes[1], seeds, seconds);
  if (!accounts.empty()) std::printf("\ncrashes:\n%s", accounts.c_str());
  if (!kinds.empty()) {
    std::printf("\nkinds of crash:\n");
    for (const auto& [kind, n] : kinds) std::printf("  %3d  %s\n", n, kind.c_str());
  }
  return 0;
}
