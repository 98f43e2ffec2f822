#include "track/autopilot.h"

#include <algorithm>

#include "core/game_play_gui.h"
#include "core/my_game.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/physics.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"
#include "player/player_power_manager.h"
#include "player/player_script.h"
#include "track/power_up_generator.h"

namespace ld {

namespace {

// The main menu's button that starts a run.
constexpr std::string_view kPlayButton = "Play Button";
// Behind the runner: what is passed no longer matters to a plan.
constexpr float kBehind = 5.0f;
// However slow the run, a plan looks this far ahead.
constexpr float kShortestPlan = 60.0f;
// A plan through a pickup goes on this long after it, so that taking it leaves a way open.
constexpr float kAfterPickup = 1.0f;
// A plan's moves come at most this many frames apart (two steps of the search).
constexpr int kFramesBetweenMoves = 4;

Autopilot::Move MoveOf(RunnerMove move) {
  switch (move) {
    case RunnerMove::Left:
      return Autopilot::Move::Left;
    case RunnerMove::Right:
      return Autopilot::Move::Right;
    case RunnerMove::Jump:
      return Autopilot::Move::Up;
    case RunnerMove::Roll:
      return Autopilot::Move::Down;
    case RunnerMove::None:
      break;
  }
  return Autopilot::Move::None;
}

}  // namespace

Autopilot::Autopilot() {
  // The heap a plan needs, taken now rather than in the frames of a run.
  layout_.volumes.reserve(2048);
  PathSearch::Options options;
  options.decideEvery = kFramesBetweenMoves / 2;
  search_ = std::make_unique<PathSearch>(RunnerModel(RunnerTuning{}), options);
  search_->Reserve(planWidth);
}
Autopilot::~Autopilot() = default;

void Autopilot::FixedUpdate() {
  engine::Engine* engine = engine::Engine::current();
  if (!engine || engine::Time::frameCount() == lastFrame_) return;
  const glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                         static_cast<float>(engine::Screen::height()));
  const glm::vec2 at(screen.x * 0.5f, screen.y * 0.3f);
  engine::InputState& input = engine->input();
  if (pressed_) {
    // The release that makes the swipe.
    glm::vec2 delta(0.0f);
    switch (pending_) {
      case Move::Left:
        delta = {-swipeLength, 0.0f};
        break;
      case Move::Right:
        delta = {swipeLength, 0.0f};
        break;
      case Move::Up:
        delta = {0.0f, swipeLength};
        break;
      case Move::Down:
        delta = {0.0f, -swipeLength};
        break;
      default:
        break;
    }
    input.ReleasePrimary(tapAt_ + delta);
    pressed_ = false;
    pending_ = Move::None;
    lastFrame_ = engine::Time::frameCount();
    return;
  }
  const Move move = Decide();
  if (move == Move::None) return;
  tapAt_ = at;
  if (move == Move::Restart && !RestartButtonReady(tapAt_)) return;
  if (move == Move::Play && !PlayButtonReady(tapAt_)) return;
  input.PressPrimary(tapAt_);
  pressed_ = true;
  pending_ = move;
  if (move != Move::Tap && move != Move::Restart && move != Move::Play) ++swipes_;
  lastFrame_ = engine::Time::frameCount();
}

bool Autopilot::ButtonReady(const engine::Transform* button, glm::vec2& at) {
  if (!button || !button->gameObject().activeInHierarchy()) return false;
  const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const engine::UIRect box = rect->screenRect();
  if (box.width <= 0.0f || box.height <= 0.0f) return false;
  at = {box.x + box.width * 0.5f, box.y + box.height * 0.5f};
  return true;
}

bool Autopilot::RestartButtonReady(glm::vec2& at) const {
  const GamePlayGUI* gui = GamePlayGUI::instance;
  if (!gui || !gui->gameOverScreenPrefab) return false;
  // The panel grows in from nothing; a tap before it is whole could miss the button.
  if (gui->gameOverScreenPrefab->transform().localScale.x < 0.999f) return false;
  return ButtonReady(gui->gameOverScreenPrefab->transform().FindDeep("Restart"), at);
}

bool Autopilot::PlayButtonReady(glm::vec2& at) const {
  engine::Engine* engine = engine::Engine::current();
  const engine::GameObject* play = engine ? engine->Find(kPlayButton) : nullptr;
  return play && ButtonReady(&play->transform(), at);
}

int Autopilot::FramesToNextTick() const {
  engine::Engine* engine = engine::Engine::current();
  if (!engine) return 1;
  const engine::TimeState& t = engine->time();
  // What the physics clock has left after this frame's ticks, and the next frame's share (inside
  // a physics tick the frame time reads as the tick's).
  const float left = t.time - t.fixedTime;
  const float frame = t.unscaledDeltaTime * t.timeScale;
  return left + frame >= t.fixedDeltaTime - 1e-5f ? 1 : 2;
}

const Autopilot::Decision* Autopilot::decision(int i) const {
  if (i < 0 || i >= kDecisionsKept || i >= decisionCount_) return nullptr;
  return &decisions_[static_cast<std::size_t>((decisionCount_ - 1 - i) % kDecisionsKept)];
}

void Autopilot::Remember(const Decision& d) {
  decisions_[static_cast<std::size_t>(decisionCount_ % kDecisionsKept)] = d;
  ++decisionCount_;
}

Autopilot::Move Autopilot::Decide() {
  PlayerScript* runner = PlayerScript::instance;
  if (!runner) {
    // No run in this scene: the main menu's play button starts one, as a player would, once the
    // menu has been up a little while (a script driving the menu beside the bot goes first).
    glm::vec2 at;
    if (!PlayButtonReady(at)) {
      menuSince_ = -1.0f;
      return Move::None;
    }
    const float now = engine::Time::unscaledTime();
    if (menuSince_ < 0.0f) menuSince_ = now;
    return now - menuSince_ >= menuWait ? Move::Play : Move::None;
  }
  menuSince_ = -1.0f;
  if (runnerOf_.get() != runner) {
    // A new run (a bot kept across a restart): what it knew of the last run is void.
    runnerOf_ = runner;
    distance_ = 0.0f;
    decisionCount_ = 0;
    runSince_ = engine::Time::time();
  }
  if (MyGame::gameState == MyGame::GameState::Start) return Move::Tap;
  if (MyGame::gameState == MyGame::GameState::GameOver) {
    glm::vec2 at;
    return restartFromGameOver && RestartButtonReady(at) ? Move::Restart : Move::None;
  }
  if (MyGame::gameState != MyGame::GameState::Playing) return Move::None;
  distance_ = std::max(distance_, runner->transform().position().z);
  // A plan on every physics tick, though its own moves come four frames apart: a plan whose way
  // needs its move on a frame without a tick (one in six) would be a frame late, and the next plan
  // starts its grid of moves from the frame it is made.
  if (tiresAfter > 0.0f && engine::Time::time() - runSince_ >= tiresAfter) return Move::None;
  return Plan();
}

Autopilot::Move Autopilot::Plan() {
  const RunnerTuning tuning = RunnerTuning::OfRun();
  Decision d;
  d.frame = engine::Time::frameCount();
  d.state = RunnerState::OfRun(tuning);
  d.releaseFrames = FramesToNextTick() + 1;
  const float z = d.state.position.z;
  const float speed = std::max(d.state.speed, d.state.vz);
  float until = z + std::max(kShortestPlan, speed * planningTime);

  // The power-up or letter on the track, if it is ahead within the plan's reach.
  std::optional<engine::Bounds> pickup;
  const PowerUpGenerator* power = PowerUpGenerator::instance;
  if (const engine::GameObject* placed = power ? power->lastPlaced() : nullptr;
      placed && !placed->destroyed() && placed->activeInHierarchy()) {
    const auto* volume = placed->GetComponent<engine::Collider>();
    if (!volume) volume = placed->GetComponentInChildren<engine::Collider>();
    if (volume) {
      const engine::Bounds box = volume->bounds();
      if (box.max.z > z && box.min.z < until) {
        pickup = box;
        until = std::max(until, box.max.z + speed * kAfterPickup);
      }
    }
  }

  layout_.volumes.clear();
  layout_.AppendFromPools(z - kBehind - 40.0f, until + 40.0f);
  search_->SetModel(RunnerModel(tuning));
  PathSearch::Options& options = search_->options();
  options.maxWays = std::max(8, planWidth);
  options.pickup = pickup;
  options.firstStepFrames = d.releaseFrames;
  search_->Start(d.state);
  d.open = search_->AdvanceTo(layout_, until);
  std::optional<RunnerMove> first;
  if (d.open && pickup) {
    first = search_->FirstMove(true);
    d.forPickup = first.has_value();
  }
  if (!first) first = search_->FirstMove(false);
  d.move = first.value_or(RunnerMove::None);
  // Nothing to do is not worth remembering unless the plan saw no way: that is the news.
  if (d.move != RunnerMove::None || !d.open) Remember(d);
  return MoveOf(d.move);
}

}  // namespace ld
