#include "track/path_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ld {

namespace {

std::uint64_t Mix(std::uint64_t h, std::int64_t v) {
  std::uint64_t x =
      h ^ (static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}

std::int64_t Quantize(float v, float per) {
  return static_cast<std::int64_t>(std::lround(static_cast<double>(v) * per));
}

// Ways that come out the same from here on are one: the same place (to a hundredth), speeds, lane
// and flags. The first move and the count of swipes are not part of it: the first way found is
// kept, and ways are tried with the fewest swipes first. Nor is the roll: of two ways alike but for
// it, the one protected longer is kept, since a roll only ever spares the runner.
std::uint64_t KeyOf(const PathSearch::Way& w) {
  const RunnerState& s = w.state;
  std::uint64_t h = 0;
  h = Mix(h, Quantize(s.position.x, 100.0f));
  h = Mix(h, Quantize(s.position.y, 100.0f));
  h = Mix(h, Quantize(s.position.z, 50.0f));
  h = Mix(h, Quantize(s.vy, 20.0f));
  h = Mix(h, Quantize(s.vz, 20.0f));
  h = Mix(h, s.lane);
  const int flags = (s.grounded ? 1 : 0) | (s.hasJumped ? 2 : 0) | (s.jumpJustPressed ? 4 : 0) |
                    (s.rollGravity ? 8 : 0) | (s.flying ? 32 : 0) | (s.afterFlight ? 64 : 0) |
                    (w.picked ? 128 : 0);
  return Mix(h, flags);
}

// How long a way is spared by a roll: a roll with no pending end lasts until the landing.
int Protection(const RunnerState& s) {
  if (!s.rolling) return -2;
  return s.runClipIn < 0 ? 100000 : s.runClipIn;
}

// A map of keys to ways for one step, open addressing; key 0 marks a free slot. Returns the way
// already held under the key, or -1 after taking `index` for it.
int Insert(std::vector<std::pair<std::uint64_t, int>>& table, std::uint64_t key, int index) {
  if (key == 0) key = 1;
  const std::size_t mask = table.size() - 1;
  for (std::size_t i = key & mask;; i = (i + 1) & mask) {
    if (table[i].first == key) return table[i].second;
    if (table[i].first == 0) {
      table[i] = {key, index};
      return -1;
    }
  }
}

// A way's band is found from its place at the start of a step, and it slides at most a lane's
// sixth in the step's two frames: the bands reach that much further.
constexpr float kBandMargin = 1.1f;

constexpr RunnerMove kMoves[kRunnerMoves] = {RunnerMove::None, RunnerMove::Left, RunnerMove::Right,
                                             RunnerMove::Jump, RunnerMove::Roll};

}  // namespace

PathSearch::PathSearch(const RunnerModel& model, Options options)
    : model_(model), options_(std::move(options)) {}

void PathSearch::Reserve(int ways) {
  const std::size_t most = static_cast<std::size_t>(std::max(ways, 1)) * (kRunnerMoves + 1);
  ways_.reserve(most);
  next_.reserve(most);
  std::size_t slots = 64;
  while (slots < most * 2) slots *= 2;
  seen_.reserve(slots);
  for (auto& band : near_) band.reserve(256);
}

void PathSearch::Start(const RunnerState& start) {
  ways_.clear();
  Way root;
  root.state = start;
  if (!root.state.rolling) root.state.runClipIn = -1;
  ways_.push_back(root);
  steps_ = 0;
  reachedZ_ = start.position.z;
  mostWays_ = 1;
}

bool PathSearch::AdvanceTo(const TrackLayout& layout, float z) {
  while (!ways_.empty()) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const Way& w : ways_) nearest = std::min(nearest, w.state.position.z);
    reachedZ_ = nearest;
    if (nearest >= z) return true;
    StepOnce(layout);
  }
  return false;
}

void PathSearch::StepOnce(const TrackLayout& layout) {
  // The volumes any way can touch in this step: from a car's length behind the nearest way to a
  // little beyond the farthest one's reach.
  float lowZ = std::numeric_limits<float>::infinity(), highZ = -lowZ, fastest = 0.0f;
  for (const Way& w : ways_) {
    lowZ = std::min(lowZ, w.state.position.z);
    highZ = std::max(highZ, w.state.position.z);
    fastest = std::max({fastest, w.state.vz, w.state.speed * model_.tuning().flightFactor});
  }
  const float reach = fastest * model_.tuning().dt * 3.0f + 2.0f;
  // By the runner's place across the track, in steps of half a lane's slide per frame: each way
  // meets only what stands in its own band.
  const auto& lanes = model_.tuning().laneX;
  const float left = std::min(lanes[0], lanes[2]), right = std::max(lanes[0], lanes[2]);
  const float halfWidth = model_.tuning().boxSize.x * 0.5f + kBandMargin;
  for (auto& band : near_) band.clear();
  const auto& all = layout.volumes;
  for (std::size_t i = layout.LowerBound(lowZ - 60.0f); i < all.size(); ++i) {
    const TrackVolume& v = all[i];
    if (v.box.min.z > highZ + reach) break;
    if (v.box.max.z < lowZ - 2.0f) continue;
    for (int b = 0; b < kBands; ++b) {
      const float x = left + (right - left) * static_cast<float>(b) / (kBands - 1);
      if (v.box.max.x > x - halfWidth && v.box.min.x < x + halfWidth)
        near_[static_cast<std::size_t>(b)].push_back(v);
    }
  }
  const auto bandOf = [&](float x) {
    const float at = (x - left) / (right - left) * (kBands - 1);
    return static_cast<std::size_t>(
        std::clamp<int>(static_cast<int>(std::lround(at)), 0, kBands - 1));
  };

  const bool decide = steps_ % std::max(1, options_.decideEvery) == 0;
  next_.clear();
  std::size_t slots = 64;
  while (slots < ways_.size() * kRunnerMoves * 2) slots *= 2;
  seen_.assign(slots, {0, 0});
  // Fewest swipes first, so that among ways that come out the same the calmer one is kept (an
  // insertion sort: the ways come mostly in order from the last step, and it takes no heap).
  for (std::size_t i = 1; i < ways_.size(); ++i)
    for (std::size_t j = i; j > 0 && ways_[j].moves < ways_[j - 1].moves; --j)
      std::swap(ways_[j], ways_[j - 1]);
  for (const Way& w : ways_) {
    for (RunnerMove move : kMoves) {
      if (move != RunnerMove::None && (!decide || !model_.Allowed(w.state, move))) continue;
      if (!options_.turnBack && (move == RunnerMove::Left || move == RunnerMove::Right)) {
        const float target = lanes[static_cast<std::size_t>(w.state.lane)];
        const float x = w.state.position.x;
        if (move == RunnerMove::Left ? x < target - 0.01f : x > target + 0.01f) continue;
      }
      // A roll that is already running would only start again; a jump while rolling on the
      // ground is tried as its own move.
      Way n = w;
      if (model_.Step(n.state, move, near_[bandOf(w.state.position.x)],
                      steps_ == 0 ? options_.firstStepFrames : 2) != RunnerModel::Outcome::Alive)
        continue;
      // Stopped against something (it would be pushed into the train's front): no way on.
      if (n.state.position.z <= w.state.position.z + 1e-3f) continue;
      if (!n.state.rolling) n.state.runClipIn = -1;
      if (steps_ == 0) n.first = move;
      if (move != RunnerMove::None) ++n.moves;
      if (options_.pickup && !n.picked && options_.pickup->Intersects(model_.Box(n.state.position)))
        n.picked = true;
      const int held = Insert(seen_, KeyOf(n), static_cast<int>(next_.size()));
      if (held < 0) {
        next_.push_back(n);
      } else if (Protection(n.state) > Protection(next_[static_cast<std::size_t>(held)].state)) {
        next_[static_cast<std::size_t>(held)] = n;
      }
    }
  }
  if (options_.maxWays > 0 && next_.size() > static_cast<std::size_t>(options_.maxWays)) {
    // A planner's beam: keep the ways with the pickup and the fewest swipes.
    const auto better = [](const Way& a, const Way& b) {
      if (a.picked != b.picked) return a.picked;
      return a.moves < b.moves;
    };
    const auto keep = next_.begin() + options_.maxWays;
    std::nth_element(next_.begin(), keep, next_.end(), better);
    next_.erase(keep, next_.end());
  }
  if (next_.empty()) reachedZ_ = highZ;
  ways_.swap(next_);
  mostWays_ = std::max(mostWays_, ways_.size());
  ++steps_;
}

std::optional<RunnerMove> PathSearch::FirstMove(bool picked) const {
  const Way* best = nullptr;
  for (const Way& w : ways_) {
    if (picked && !w.picked) continue;
    if (!best || w.moves < best->moves) best = &w;
  }
  if (!best) return std::nullopt;
  return best->first;
}

}  // namespace ld
