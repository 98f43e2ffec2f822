#include "track/flight_landing.h"

#include <algorithm>

#include "player/player_script.h"
#include "track/runner_model.h"

namespace ld {

namespace {

// A single search with a planner's beam: a way it finds is a way there is.
constexpr int kWays = 200;

}  // namespace

FlightLanding::FlightLanding() {
  layout_.volumes.reserve(2048);
  PathSearch::Options options;
  options.decideEvery = 2;
  options.maxWays = kWays;
  search_ = std::make_unique<PathSearch>(RunnerModel(RunnerTuning{}), options);
  search_->Reserve(kWays);
}

bool FlightLanding::OpenNow() {
  if (!PlayerScript::instance) return true;
  const RunnerTuning tuning = RunnerTuning::OfRun();
  RunnerState s = RunnerState::OfRun(tuning);
  s.flying = false;
  s.afterFlight = true;
  s.hasJumped = true;
  s.flightFramesLeft = 0;
  // A second or so in the air at the flight's speed, then the way on.
  const float fall = std::max(s.vz, tuning.flightFactor * s.speed) * 1.2f;
  const float until = s.position.z + fall + kWayOnAfter;
  layout_.volumes.clear();
  layout_.AppendFromPools(s.position.z - 45.0f, until + 40.0f);
  search_->SetModel(RunnerModel(tuning));
  search_->Start(s);
  return search_->AdvanceTo(layout_, until);
}

}  // namespace ld
