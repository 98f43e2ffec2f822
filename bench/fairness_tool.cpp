// The fairness checker over the generator's track: for each seed the run scene lays its track
// platform after platform (the runner carried along without playing), and a search over every way
// the runner can move (lane changes, jumps, rolls at their real durations) follows the track row
// after row at a fixed speed. A stretch where no way is left open is a layout without a path: it is
// printed with its rows, and the search starts again beyond it. With --flights, the end of a flight
// is tried every 20 units as well: from the flight's height in any lane, a way down and on must be
// open.
//
//   fairness_tool [--seeds N] [--first S] [--rows R] [--speed V] [--flights 0|1] [--decide K]
//                 [--quiet 0|1]
//
// Defaults: seeds 1 to 5, 20000 rows each, speed 50, a move every 2 steps of two frames (--decide
// 1 tries one at every step: slower, and finds no fewer ways in practice). The rising pace's top
// speed is 75. Exits with 1 when something has no path.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bot_run.h"
#include "platform/engine/log.h"
#include "scenes/track/track_sampler.h"
#include "track/path_search.h"
#include "track/runner_model.h"
#include "track/track_volumes.h"

namespace {

constexpr float kRow = 20.0f;

struct Totals {
  long long rows = 0;
  int faults = 0;
  int flightEnds = 0, flightFaults = 0;
  float longestWait = 0.0f;  // seconds a flight's end waits for a way down, the longest
  int decideEvery = 2;
  std::size_t mostWays = 0;
};

ld::RunnerState Grounded(float z, int lane, float speed, const ld::RunnerTuning& t) {
  ld::RunnerState s;
  s.position = {t.laneX[static_cast<std::size_t>(lane)], 0.0f, z};
  s.lane = s.previousLane = static_cast<std::int8_t>(lane);
  s.speed = speed;
  s.vz = speed;
  return s;
}

// The state of a flight's end: at the flight's height, still climbing at the flight's rate, at
// twice the speed until the landing; no roll until then.
ld::RunnerState FlightEnd(float z, int lane, float speed, const ld::RunnerTuning& t) {
  ld::RunnerState s = Grounded(z, lane, speed, t);
  s.position.y = t.flightHeight;
  s.grounded = false;
  s.hasJumped = true;
  s.afterFlight = true;
  s.vy = 0.4f * t.flightFactor * speed;
  s.vz = t.flightFactor * speed;
  return s;
}

// Whether a flight ending at `z` can come down in some lane and go on for `after` units.
bool LandingOpen(const ld::RunnerModel& model, const ld::PathSearch::Options& options,
                 const ld::TrackLayout& layout, float z, float speed, float after) {
  for (int lane = 0; lane < 3; ++lane) {
    ld::PathSearch search(model, options);
    search.Start(FlightEnd(z, lane, speed, model.tuning()));
    if (search.AdvanceTo(layout, z + after)) return true;
  }
  return false;
}

void CheckSeed(std::uint64_t seed, long long rows, float speed, bool flights, bool quiet,
               Totals& totals) {
  ld::engine::LogSilencer silence;
  ld::bench::BotRun run(seed);
  run.Load();
  ld::scenes::TrackSampler sampler(run.engine());
  ld::TrackLayout layout;
  ld::RunnerTuning tuning = ld::RunnerTuning::OfRun();
  tuning.risingPace = false;
  const ld::RunnerModel model(tuning);
  const float start = run.runnerZ();
  const float end = start + static_cast<float>(rows) * kRow;
  ld::PathSearch::Options options;
  options.decideEvery = totals.decideEvery;
  ld::PathSearch search(model, options);
  search.Start(Grounded(start, 1, speed, tuning));
  float at = start;
  float nextFlight = start + 200.0f;
  while (at < end) {
    const float to = std::min(end, at + 200.0f);
    sampler.SampleTo(layout, to + 900.0f);
    if (!search.AdvanceTo(layout, to)) {
      const float dead = search.reachedZ();
      ++totals.faults;
      if (!quiet)
        std::printf(
            "seed %llu: no path at z %.0f (speed %.0f); the rows from the last open way:\n%s",
            static_cast<unsigned long long>(seed), static_cast<double>(dead),
            static_cast<double>(speed),
            layout.RowsText(dead - 3.0f * kRow, dead + 2.0f * kRow).c_str());
      // Again beyond the stretch, from any lane.
      const float again = std::floor(dead / kRow) * kRow + 3.0f * kRow;
      search.Start(Grounded(again, 1, speed, tuning));
      continue;
    }
    totals.mostWays = std::max(totals.mostWays, search.mostWays());
    if (flights) {
      for (; nextFlight < to; nextFlight += kRow) {
        ++totals.flightEnds;
        if (LandingOpen(model, options, layout, nextFlight, speed, 260.0f)) continue;
        ++totals.flightFaults;
        // The game lets such a flight go on a tenth of a second at a time (ten units at the
        // flight's speed) until a way down opens.
        float wait = 0.0f;
        const float step = model.tuning().flightFactor * speed * 0.1f;
        while (wait < 4.0f &&
               !LandingOpen(model, options, layout, nextFlight + step * (wait * 10.0f + 1.0f),
                            speed, 260.0f))
          wait += 0.1f;
        totals.longestWait = std::max(totals.longestWait, wait + 0.1f);
        if (!quiet)
          std::printf("seed %llu: a flight ending at z %.0f comes down with no way on:\n%s",
                      static_cast<unsigned long long>(seed), static_cast<double>(nextFlight),
                      layout.RowsText(nextFlight + 60.0f, nextFlight + 200.0f).c_str());
      }
    }
    at = to;
    layout.DropBefore(std::min(search.reachedZ(), nextFlight) - 80.0f);
  }
  totals.rows += rows;
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 5, first = 1;
  long long rows = 20000;
  float speed = 50.0f;
  bool flights = false, quiet = false;
  int decideEvery = 2;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const char* value = argv[i + 1];
    if (flag == "--seeds")
      seeds = std::atoi(value);
    else if (flag == "--first")
      first = std::atoi(value);
    else if (flag == "--rows")
      rows = std::atoll(value);
    else if (flag == "--speed")
      speed = static_cast<float>(std::atof(value));
    else if (flag == "--flights")
      flights = std::atoi(value) != 0;
    else if (flag == "--decide")
      decideEvery = std::max(1, std::atoi(value));
    else if (flag == "--quiet")
      quiet = std::atoi(value) != 0;
  }
  if (seeds <= 0 || rows <= 0 || !(speed > 0.0f)) {
    std::fprintf(stderr,
                 "usage: fairness_tool [--seeds N] [--first S] [--rows R] [--speed V] "
                 "[--flights 0|1] [--quiet 0|1]\n");
    return 2;
  }
  Totals totals;
  totals.decideEvery = decideEvery;
  for (int s = first; s < first + seeds; ++s)
    CheckSeed(static_cast<std::uint64_t>(s), rows, speed, flights, quiet, totals);
  std::printf("checked %lld rows over %d seeds at speed %.0f: %d without a path", totals.rows,
              seeds, static_cast<double>(speed), totals.faults);
  if (flights)
    std::printf(
        "; %d flight ends, %d with no way down (the game's wait for a way down at most %.1f s)",
        totals.flightEnds, totals.flightFaults, static_cast<double>(totals.longestWait));
  std::printf(" (at most %zu ways at once)\n", totals.mostWays);
  return totals.faults + totals.flightFaults > 0 ? 1 : 0;
}
