#pragma once
// The fairness checker's search: every way the runner can go from a state, over the track's
// volumes, with the moves of the runner model (lane changes, jumps, rolls, at their real durations
// and the run's speed), stepped two frames at a time as swipes are. States that come out the same
// are kept once, so the search covers every path without following each.
//
// AdvanceTo steps all the ways still open until they have passed a depth; none left means the
// layout has no path from where the search started. The autopilot plans with the same search: the
// first move of a way that stays open (and, when asked, passes a pickup).
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/physics.h"
#include "track/runner_model.h"
#include "track/track_volumes.h"

namespace ld {

class PathSearch {
 public:
  struct Options {
    // A move may be made only every this many steps (1: at every step of two frames); larger
    // values search faster and find fewer ways.
    int decideEvery = 1;
    // Beyond this many ways at one step the rest are dropped (a planner's beam); 0 keeps all, as a
    // proof needs.
    int maxWays = 0;
    // Whether a lane change may turn back in the middle of the slide toward another lane (on
    // top of two changes the same way, which are always tried).
    bool turnBack = false;
    // A pickup to pass on the way (the box of a power-up or letter).
    std::optional<engine::Bounds> pickup;
    // Frames of the first step (3 when the first swipe's release comes a frame later).
    int firstStepFrames = 2;
  };

  struct Way {
    RunnerState state;
    RunnerMove first = RunnerMove::None;  // the first move of this way
    std::uint16_t moves = 0;              // swipes made on it
    bool picked = false;                  // it passed the pickup
  };

  PathSearch(const RunnerModel& model, Options options);
  PathSearch(const RunnerModel& model) : PathSearch(model, Options{}) {}

  // Takes the heap for a beam of `ways` ways at once, so that later searches of that width take
  // none (the autopilot and the flight's end search in frames that must not allocate).
  void Reserve(int ways);
  void Start(const RunnerState& start);
  Options& options() { return options_; }
  void SetModel(const RunnerModel& model) { model_ = model; }
  // Steps every open way until each has passed `z`. False when none is left.
  bool AdvanceTo(const TrackLayout& layout, float z);

  bool open() const { return !ways_.empty(); }
  const std::vector<Way>& ways() const { return ways_; }
  int steps() const { return steps_; }
  // The nearest depth an open way has reached (the farthest, of a dead end's last ways).
  float reachedZ() const { return reachedZ_; }
  // The most ways held at one step so far.
  std::size_t mostWays() const { return mostWays_; }
  // The first move of the open way with the fewest swipes (among those that passed the pickup when
  // `picked`); nothing when no such way is open.
  std::optional<RunnerMove> FirstMove(bool picked = false) const;

 private:
  void StepOnce(const TrackLayout& layout);

  RunnerModel model_;
  Options options_;
  std::vector<Way> ways_, next_;
  static constexpr int kBands = 13;
  std::array<std::vector<TrackVolume>, kBands> near_;
  std::vector<std::pair<std::uint64_t, int>> seen_;
  int steps_ = 0;
  float reachedZ_ = 0.0f;
  std::size_t mostWays_ = 0;
};

}  // namespace ld
