#pragma once
// The runner's moves as the fairness checker and the autopilot plan them: the run's frame tick
// stepped as the game steps it (the forward run and the rising pace, gravity, jumps, rolls and the
// roll gravity, the slide toward the target lane, a flight held at its height and the fall after
// it), the mover's landing on the ground, on roofs and on ramps, and the contacts with the track's
// volumes (a deadly one ends the run, a train's side sends a lane change back).
//
// A swipe takes two frames, as a finger's (or the autopilot's) press and release: the press ends a
// roll (it starts the run clip), the release carries out the move after the runner's tick of that
// frame. Planned moves are therefore made in steps of two frames.
#include <array>
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "track/track_volumes.h"

namespace ld {

enum class RunnerMove : std::uint8_t { None, Left, Right, Jump, Roll };
inline constexpr int kRunnerMoves = 5;

// The tuning the moves depend on.
struct RunnerTuning {
  std::array<float, 3> laneX{-3.0f, 0.0f, 3.0f};
  float jumpSpeed = 40.0f;
  float gravity = 120.0f;
  float rollGravity = 1000.0f;
  float maxFallSpeed = 80.0f;
  float sideSpeed = 30.0f;
  float flightHeight = 30.0f;
  float flightFactor = 2.0f;
  int rollFrames = 42;        // the roll's own end, 0.7 s
  int laneChangeFrames = 12;  // a lane change on the ground starts the run clip after 0.2 s
  glm::vec3 boxCenter{0.0f, 1.0f, 0.0f};
  glm::vec3 boxSize{1.0f, 2.0f, 1.0f};
  float stepOffset = 0.6f;
  float dt = 1.0f / 60.0f;
  // The rising pace: the speed grows with the distance from `startZ`.
  bool risingPace = false;
  float startSpeed = 50.0f;
  float startZ = 0.0f;

  // The live run's tuning (GameManager, the runner's mover, the rising pace setting).
  static RunnerTuning OfRun();
};

struct RunnerState {
  glm::vec3 position{0.0f};  // the runner's feet
  float vy = 0.0f;
  float vz = 0.0f;
  float speed = 50.0f;
  std::int8_t lane = 1;
  std::int8_t previousLane = 1;
  bool grounded = true;
  bool hasJumped = false;
  bool jumpJustPressed = false;
  bool rollGravity = false;
  bool rolling = false;
  bool flying = false;
  bool afterFlight = false;     // a flight ended and the runner has not landed: no roll
  std::int16_t runClipIn = -1;  // frames until a pending run clip ends a roll; -1 none
  std::int32_t flightFramesLeft = 0;

  // The live runner (PlayerScript::instance and its power-ups), at this moment.
  static RunnerState OfRun(const RunnerTuning& tuning);
};

class RunnerModel {
 public:
  // SentBack: a train's side sent a lane change back (the way goes on in the game, but a planner
  // has nothing to gain from it).
  enum class Outcome : std::uint8_t { Alive, Dead, SentBack };

  explicit RunnerModel(const RunnerTuning& tuning) : t_(tuning) {}
  const RunnerTuning& tuning() const { return t_; }

  // One step of two frames with a swipe made over it (None: no press at all): the runner's ticks
  // and the contacts of its moves with the volumes. A move the game would refuse (a jump in the
  // air, a roll after a flight, a lane off the track) is refused here too.
  // `frames` is 3 for a swipe whose release comes a frame later.
  Outcome Step(RunnerState& s, RunnerMove move, std::span<const TrackVolume> near,
               int frames = 2) const;
  // One frame without a swipe.
  Outcome Frame(RunnerState& s, std::span<const TrackVolume> near) const {
    return Frame(s, RunnerMove::None, near);
  }
  // Whether the move would be carried out at all (refused ones are not worth searching).
  bool Allowed(const RunnerState& s, RunnerMove move) const;
  // The runner's box with its feet at `feet`.
  engine::Bounds Box(const glm::vec3& feet) const;

 private:
  Outcome Frame(RunnerState& s, RunnerMove carry, std::span<const TrackVolume> near) const;
  void Carry(RunnerState& s, RunnerMove move) const;
  void Move(RunnerState& s, float dy, float dz, std::span<const TrackVolume> near) const;
  RunnerTuning t_;
};

}  // namespace ld
