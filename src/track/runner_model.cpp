/*
 * Plans the runner's motion on a copy of its state, without touching the live game. The two OfRun
 * functions read the live singletons once; after that the model works only from its tuning, the
 * state and the volumes handed in, so a search can branch by copying states. Step plays plain
 * frames and puts the swipe into the last one. Each Frame sets velocities, lets Move resolve y and
 * z, slides x, counts down timers, carries out the swipe and then tests contacts.
 */
#include "track/runner_model.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/engine/time.h"
#include "player/player_power_manager.h"
#include "player/player_script.h"
#include "player/rising_pace.h"

namespace ld {

namespace {

using Kind = TrackVolume::Kind;

// The mover's own tolerances (the engine's physics world uses the same).
constexpr float kTol = 1e-3f;
constexpr float kSkin = 0.02f;
// The speed the plain run grows to: the bound is the constant 50, not the start speed.
constexpr float kRunSpeedBound = 50.0f;

// Boxes that only touch do not overlap: they must share more than 0.001, so a runner flush against
// a neighbour is not held by it.
bool OverlapAxis(const engine::Bounds& a, const engine::Bounds& b, int axis) {
  return a.min[axis] < b.max[axis] - kTol && a.max[axis] > b.min[axis] + kTol;
}

// Height of the slope at z, from min.y at the near end to max.y at the far end. A ramp over z 0 to
// 40 and y 0 to 4 gives 1 at z = 10. The depth check avoids a division by zero.
float RampTop(const engine::Bounds& ramp, float z) {
  const float depth = ramp.max.z - ramp.min.z;
  if (!(depth > 0.0f)) return ramp.max.y;
  const float along = std::clamp((z - ramp.min.z) / depth, 0.0f, 1.0f);
  return ramp.min.y + along * (ramp.max.y - ramp.min.y);
}

bool Solid(const TrackVolume& v) {
  return v.kind == Kind::Body || v.kind == Kind::Ramp;
}

}  // namespace

// Whatever has no live source keeps its default, and dt and the two frame counts are not read at
// all. The runner comes after the manager, so its own start speed wins.
RunnerTuning RunnerTuning::OfRun() {
  RunnerTuning t;
  if (const GameManager* gm = GameManager::instance) {
    t.laneX = gm->lanePositions;
    t.jumpSpeed = gm->jumpHeight;
    t.gravity = gm->gravity;
    t.sideSpeed = gm->playerLeftRightSpeed;
    t.flightHeight = gm->jetPackHeight;
    t.flightFactor = gm->speedBoostDueToJetPack;
    t.startSpeed = gm->playerStartSpeed;
  }
  t.rollGravity = PlayerScript::kRollGravity;
  t.maxFallSpeed = PlayerScript::kMaxFallSpeed;
  if (const PlayerScript* runner = PlayerScript::instance) {
    if (const engine::CharacterController* mover = runner->controller) {
      t.boxCenter = mover->center;
      t.boxSize = mover->size;
      t.stepOffset = mover->stepOffset;
    }
    t.risingPace = runner->risingPace();
    t.startSpeed = runner->startSpeed();
    t.startZ = runner->startZ();
  }
  return t;
}

RunnerState RunnerState::OfRun(const RunnerTuning& tuning) {
  RunnerState s;
  const PlayerScript* runner = PlayerScript::instance;
  if (!runner) return s;
  s.position = runner->transform().position();
  s.vy = runner->moveDirection.y;
  s.vz = runner->moveDirection.z;
  s.speed = runner->speed;
  s.lane = static_cast<std::int8_t>(std::clamp(runner->currentLane, 0, 2));
  s.previousLane = static_cast<std::int8_t>(std::clamp(runner->previousLane, 0, 2));
  s.grounded = runner->controller && runner->controller->isGrounded();
  s.hasJumped = runner->hasJumpedFromGround;
  s.jumpJustPressed = runner->jumpJustPressed;
  // Roll gravity is inferred by comparison, so the tuning has to come from the same run.
  s.rollGravity = runner->gravity > tuning.gravity;
  s.rolling = runner->isRolling;
  s.runClipIn = runner->isRolling ? static_cast<std::int16_t>(tuning.rollFrames) : -1;
  if (const PlayerPowerManager* power = PlayerPowerManager::instance) {
    s.flying = power->isJetpackEnabled;
    s.afterFlight = power->isJetPackJustTurnedOff;
    // With 0.5 s left at 1/60 s a frame this gives 30; the small subtraction keeps rounding noise
    // from making it 31. The minimum is 1 because Frame counts down only from positive values, and
    // a zero would leave the flight without an end.
    if (s.flying)
      s.flightFramesLeft = std::max(
          1, static_cast<int>(
                 std::ceil((power->flightEndsAt() - engine::Time::time()) / tuning.dt - 1e-3f)));
  }
  return s;
}

engine::Bounds RunnerModel::Box(const glm::vec3& feet) const {
  const glm::vec3 middle = feet + t_.boxCenter;
  const glm::vec3 half = glm::abs(t_.boxSize) * 0.5f;
  return {middle - half, middle + half};
}

// Changes only y, z and grounded; Frame slides x afterwards, with no walls checked.
void RunnerModel::Move(RunnerState& s, float dy, float dz,
                       std::span<const TrackVolume> near) const {
  // The mover's way: along y (land on the highest top underfoot), then along z (stop at walls,
  // step onto ledges, climb ramps). The ground's top is at 0 all along the track.
  engine::Bounds box = Box(s.position);
  const float step = t_.stepOffset;
  s.grounded = false;
  // Skipped while rising, so a jump leaves the ground in its first frame.
  if (dy <= 0.0f) {
    float floor = 0.0f;
    for (const TrackVolume& v : near) {
      if (!Solid(v) || !OverlapAxis(v.box, box, 0) || !OverlapAxis(v.box, box, 2)) continue;
      const bool ramp = v.kind == Kind::Ramp;
      const float top = ramp ? RampTop(v.box, box.max.z) : v.box.max.y;
      // A top more than 0.02 above the feet is a wall, not a floor. Ramps get the whole step
      // height, since the slope under the front edge is already higher than the feet.
      if (top > box.min.y + (ramp ? step : std::max(kSkin, kTol))) continue;
      floor = std::max(floor, top);
    }
    // Tops are gathered from the feet before the drop, so a fast fall cannot pass through a roof:
    // from 0.5 with dy = -1.33 the feet stop at 0.
    if (box.min.y + dy <= floor + 1e-4f) {
      dy = floor - box.min.y;
      s.grounded = true;
    }
  }
  box.min.y += dy;
  box.max.y += dy;
  s.position.y += dy;

  if (dz == 0.0f) return;
  const bool ahead = dz > 0.0f;
  const float d = std::abs(dz);
  const auto climbable = [&](const engine::Bounds& ramp) {
    return box.min.y >= RampTop(ramp, box.max.z) - step;
  };
  float allowed = d;
  for (const TrackVolume& v : near) {
    if (!Solid(v) || !OverlapAxis(v.box, box, 0)) continue;
    if (v.box.min.y >= box.max.y - kTol) continue;
    const bool ramp = v.kind == Kind::Ramp;
    const float top = ramp ? RampTop(v.box, box.max.z) : v.box.max.y;
    if (top <= box.min.y + kTol && !ramp) continue;
    // Only faces still ahead can block; a volume already overlapped along z does not stop the run.
    if (OverlapAxis(v.box, box, 2)) continue;
    const float gap = ahead ? v.box.min.z - box.max.z : box.min.z - v.box.max.z;
    if (gap < -kTol || gap >= d + kSkin) continue;
    // Low ledges and reachable slopes do not shorten the move; the second loop lifts the runner
    // onto them.
    if (ramp ? climbable(v.box) : v.box.max.y - box.min.y <= step + kTol) continue;
    // Stops a skin short of the wall: a gap of 0.5 and a move of 0.83 allow 0.48.
    allowed = std::min(allowed, std::max(0.0f, gap - kSkin));
  }
  engine::Bounds moved = box;
  moved.min.z += ahead ? allowed : -allowed;
  moved.max.z += ahead ? allowed : -allowed;
  float lift = 0.0f;
  for (const TrackVolume& v : near) {
    if (!Solid(v) || !OverlapAxis(v.box, moved, 0) || !OverlapAxis(v.box, moved, 2)) continue;
    if (v.box.min.y >= moved.max.y - kTol) continue;
    float top;
    if (v.kind == Kind::Ramp) {
      if (!climbable(v.box)) continue;
      top = RampTop(v.box, moved.max.z);
    } else {
      // Without this, a runner already inside a body would be raised onto its top instead of
      // staying beside it.
      if (OverlapAxis(v.box, box, 2) && v.box.max.y > box.min.y + std::max(kSkin, kTol)) continue;
      top = v.box.max.y;
      if (top - box.min.y > step + kTol) continue;
    }
    if (top - box.min.y <= kTol) continue;
    lift = std::max(lift, top - box.min.y);
  }
  s.position.z += ahead ? allowed : -allowed;
  s.position.y += lift;
  if (lift > 0.0f && dy <= 0.0f) s.grounded = true;
}

bool RunnerModel::Allowed(const RunnerState& s, RunnerMove move) const {
  switch (move) {
    case RunnerMove::None:
      return true;
    case RunnerMove::Left:
      return s.lane > 0;
    case RunnerMove::Right:
      return s.lane < 2;
    case RunnerMove::Jump:
      return s.grounded;
    case RunnerMove::Roll:
      return !s.flying && !s.afterFlight;
  }
  return false;
}

// A refused move leaves the state untouched. It runs after the tick, so new velocities first act
// in the next frame.
void RunnerModel::Carry(RunnerState& s, RunnerMove move) const {
  if (!Allowed(s, move)) return;
  switch (move) {
    case RunnerMove::None:
      break;
    case RunnerMove::Left:
    case RunnerMove::Right:
      s.previousLane = s.lane;
      s.lane = static_cast<std::int8_t>(s.lane + (move == RunnerMove::Left ? -1 : 1));
      if (s.grounded)
        s.runClipIn = static_cast<std::int16_t>(
            s.runClipIn > 0 ? std::min<int>(s.runClipIn, t_.laneChangeFrames)
                            : t_.laneChangeFrames);
      break;
    case RunnerMove::Jump:
      // The runner still counts as grounded when the next frame begins; this flag keeps that frame
      // from resetting vy to zero and losing the jump.
      s.jumpJustPressed = true;
      s.vy = t_.jumpSpeed;
      s.runClipIn = -1;
      s.hasJumped = true;
      break;
    case RunnerMove::Roll:
      // A roll in the air pulls the runner down with the roll gravity until the landing clears it.
      if (!s.grounded) s.rollGravity = true;
      s.rolling = true;
      s.runClipIn = static_cast<std::int16_t>(t_.rollFrames);
      break;
  }
}

// With the default two frames, one plain frame runs before the one that carries the move. Death
// ends the step at once, and an earlier SentBack survives a last frame that is merely Alive.
RunnerModel::Outcome RunnerModel::Step(RunnerState& s, RunnerMove move,
                                       std::span<const TrackVolume> near, int frames) const {
  // The press, a frame or two before the release: it starts the run clip, which ends a roll.
  if (move != RunnerMove::None && !s.flying) s.rolling = false;
  Outcome outcome = Outcome::Alive;
  for (int frame = 1; frame < frames; ++frame) {
    const Outcome o = Frame(s, RunnerMove::None, near);
    if (o == Outcome::Dead) return o;
    if (o == Outcome::SentBack) outcome = o;
  }
  const Outcome last = Frame(s, move, near);
  return last == Outcome::Alive ? outcome : last;
}

RunnerModel::Outcome RunnerModel::Frame(RunnerState& s, RunnerMove carry,
                                        std::span<const TrackVolume> near) const {
  const float dt = t_.dt;
  const glm::vec3 before = s.position;
  // The runner's tick.
  if (s.speed <= kRunSpeedBound) s.speed += 0.25f * dt;
  if (t_.risingPace)
    s.speed = std::max(s.speed, RisingPace::SpeedAt(t_.startSpeed, s.position.z - t_.startZ));
  const float factor = s.flying ? t_.flightFactor : 1.0f;
  // In the air vz keeps its take-off value. On the ground vy restarts at zero and gravity then
  // makes it slightly negative (120 / 60 = 2), so Move finds the floor again each frame.
  if (s.grounded && !s.jumpJustPressed) {
    s.vy = s.flying ? 0.4f * factor * s.speed : 0.0f;
    s.vz = factor * s.speed;
  }
  s.jumpJustPressed = false;
  if (!s.flying) s.vy -= (s.rollGravity ? t_.rollGravity : t_.gravity) * dt;
  // Roll gravity adds about 16.7 a frame, so from rest the cap of 80 is reached in the fifth
  // frame.
  s.vy = std::max(s.vy, -t_.maxFallSpeed);
  Move(s, s.vy * dt, s.vz * dt, near);
  const float targetX = t_.laneX[static_cast<std::size_t>(std::clamp<int>(s.lane, 0, 2))];
  const float maxStep = t_.sideSpeed * dt;
  s.position.x += std::clamp(targetX - s.position.x, -maxStep, maxStep);
  s.position.y = std::clamp(s.position.y, 0.0f, t_.flightHeight);
  // Must come before Carry: a jump released this frame leaves grounded true and would be taken for
  // its own landing.
  if (s.hasJumped && s.grounded) {
    s.hasJumped = false;
    if (!s.rollGravity) s.rolling = false;  // the landing starts the run clip
    s.afterFlight = false;
    s.rollGravity = false;
  }
  // Delayed calls due this frame: the run clip after a roll or a lane change, the flight's end.
  if (s.runClipIn > 0 && --s.runClipIn == 0) {
    s.rolling = false;
    s.runClipIn = -1;
  }
  if (s.flying && s.flightFramesLeft > 0 && --s.flightFramesLeft == 0) {
    s.flying = false;
    s.afterFlight = true;
  }
  // The release carries the move out, after the runner's tick.
  Carry(s, carry);
  // Contacts over the box swept this frame.
  if (s.flying) return Outcome::Alive;
  // At speed 50 a frame covers 0.83 units; joining the boxes before and after catches thin volumes
  // between them, sideways as well.
  const engine::Bounds swept = engine::Bounds::Union(Box(before), Box(s.position));
  Outcome outcome = Outcome::Alive;
  for (const TrackVolume& v : near) {
    if (!swept.Intersects(v.box)) continue;
    if (v.kind == Kind::Deadly || (v.kind == Kind::DeadlyStanding && !s.rolling))
      return Outcome::Dead;
    // The scan goes on after a send-back, so a deadly volume later in the list still wins.
    if (v.kind == Kind::SendsBack) {
      s.lane = s.previousLane;
      outcome = Outcome::SentBack;
    }
  }
  return outcome;
}

}  // namespace ld
