#pragma once
// A bot that plays through the pointer, as a player's finger would: on the main menu it presses
// the play button, at the start it taps, in the run it plans its moves with the fairness checker's
// model and search (lane changes, jumps and rolls at their real durations over the real volumes of
// the track ahead) and makes the first move of a way that stays open; it heads for a power-up or
// letter only when a way through the pickup stays open after it. After a crash it taps the
// game-over panel's restart button. For soak runs, benchmarks and `--bot`.
//
// Input edges written during a frame's Update would be cleared before the next one is read, so the
// bot writes them on the physics tick, which runs before the frame's Update; at most one edge per
// frame, so that a press and its release never land in the same frame. A swipe's release comes at
// the next physics tick, one or two frames after its press; the plan's first move is stepped so.
#include <array>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "track/path_search.h"
#include "track/runner_model.h"
#include "track/track_volumes.h"

namespace ld {

class Autopilot : public engine::Component {
 public:
  enum class Move { None, Tap, Left, Right, Up, Down, Restart, Play };

  // How far ahead, in seconds of running, the bot's plans look.
  float planningTime = 1.6f;
  // Ways the plan keeps at each step (the search's beam).
  int planWidth = 160;
  // Seconds of each run the bot steers; after them it runs straight on until it crashes (0: it
  // steers all along). For sessions that need their runs to end.
  float tiresAfter = 0.0f;
  // Seconds the main menu is left up before the bot presses its play button.
  float menuWait = 3.0f;
  // Pixels between a swipe's press and release.
  float swipeLength = 160.0f;
  // Whether the bot taps the game-over panel's restart button once the panel is up, to play run
  // after run as `--bot` does (the soak tools restart the run themselves).
  bool restartFromGameOver = true;

  Autopilot();
  ~Autopilot() override;

  void FixedUpdate() override;

  int swipeCount() const { return swipes_; }
  // The current run's farthest z reached while the bot played (the distance, for reports).
  float distance() const { return distance_; }

  // The bot's last decisions in the run, for the crash reports: the runner as the bot saw it, the
  // move it made and whether its plan had a way open.
  struct Decision {
    int frame = -1;
    RunnerState state;
    RunnerMove move = RunnerMove::None;
    int releaseFrames = 2;
    bool open = false;
    bool forPickup = false;
  };
  static constexpr int kDecisionsKept = 96;
  // The i-th latest decision (0 the latest); null beyond those kept.
  const Decision* decision(int i) const;

 private:
  Move Decide();
  Move Plan();
  // A button's middle, once it is up and whole; false until then.
  static bool ButtonReady(const engine::Transform* button, glm::vec2& at);
  bool RestartButtonReady(glm::vec2& at) const;
  bool PlayButtonReady(glm::vec2& at) const;
  // Frames from this physics tick's frame to the next frame with one (1 or 2 at 60 frames and 50
  // ticks a second): when the release of a press made now comes.
  int FramesToNextTick() const;
  void Remember(const Decision& d);

  TrackLayout layout_;
  std::unique_ptr<PathSearch> search_;
  std::array<Decision, kDecisionsKept> decisions_{};
  int decisionCount_ = 0;
  bool pressed_ = false;
  glm::vec2 tapAt_{0.0f};  // where the press went down: the release of a tap comes there too
  Move pending_ = Move::None;
  int lastFrame_ = -1;
  float menuSince_ = -1.0f;  // when the play button was first seen ready
  float runSince_ = 0.0f;    // when the bot first saw this run's runner
  int swipes_ = 0;
  float distance_ = 0.0f;
  engine::Ref<engine::Component> runnerOf_;  // the runner of the run these belong to
};

}  // namespace ld
