// One run played twice: once from a pointer script, as `--headless --input` plays it, and once as
// the fingers a phone would report through SDL (normalised window coordinates on a high-density
// screen, SDL's mouse echoes of every touch, a second finger resting and moving during each swipe).
// Both must give the same run, frame for frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <SDL.h>

#include "core/input_script.h"
#include "core/my_game.h"
#include "platform/sdl/input_mapper.h"
#include "support/run_scene_fixture.h"
#include "support/sdl_events.h"

namespace ld {
namespace {

using testing::RunScene;
namespace ev = testing::sdl_events;

constexpr int kFrames = 900;
// The window in SDL's coordinates; the drawable (the engine's screen) is twice as large.
constexpr glm::vec2 kWindow{RunScene::kWidth / 2, RunScene::kHeight / 2};

// Start, then swipes in all four directions and taps; positions are screen pixels, y up.
constexpr const char* kScript = R"(0 seed 31
0 size 720 1280
10 down 360 640
12 up 360 640
60 down 360 640
62 move 270 640
63 up 180 640
120 down 360 640
123 up 540 640
170 down 360 480
172 move 360 560
174 up 360 720
230 down 360 800
233 up 360 560
300 down 360 640
301 up 360 640
340 down 360 640
343 up 180 640
400 down 360 640
403 up 540 640
404 down 360 640
407 up 540 640
470 down 360 640
470 up 360 880
530 down 360 640
532 up 180 640
600 down 360 640
603 up 360 880
)";

struct Played {
  std::vector<glm::vec3> path;  // the runner after every frame
  MyGame::GameState state = MyGame::GameState::None;
  int coins = 0;
  std::string score;
};

Played Finish(Played run) {
  run.state = MyGame::gameState;
  run.coins = GamePlayGUI::instance->coinsCollected;
  run.score = GamePlayGUI::instance->_Current_Score_Text->text;
  return run;
}

// The runner passes through obstacles, so that every gesture of the script plays a part.
void LoadRun(RunScene& scene) {
  scene.Load();
  scene.IgnoreObstacles();
}

Played PlayScript(const InputScript& script) {
  RunScene scene(*script.seed());
  LoadRun(scene);
  InputScriptPlayer player(script);
  Played run;
  for (int frame = 1; frame < kFrames; ++frame) {
    scene.engine().Step(player.Apply(frame, scene.input(), RunScene::kDt));
    run.path.push_back(scene.runnerPosition());
  }
  return Finish(std::move(run));
}

// The SDL events a phone sends for one scripted pointer event.
std::vector<SDL_Event> AsFingers(const InputEvent& e) {
  const glm::vec2 n{e.position.x / RunScene::kWidth, 1.0f - e.position.y / RunScene::kHeight};
  const glm::ivec2 w(n * kWindow);
  constexpr SDL_FingerID kFinger = 11;
  constexpr SDL_FingerID kThumb = 12;
  switch (e.kind) {
    case InputEventKind::Down:
      return {ev::Finger(SDL_FINGERDOWN, n.x, n.y, kFinger),
              ev::Mouse(SDL_MOUSEBUTTONDOWN, w.x, w.y, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
              ev::Finger(SDL_FINGERDOWN, 0.125f, 0.875f, kThumb)};
    case InputEventKind::Move:
      return {ev::Finger(SDL_FINGERMOTION, n.x, n.y, kFinger),
              ev::Mouse(SDL_MOUSEMOTION, w.x, w.y, 0, SDL_TOUCH_MOUSEID),
              ev::Finger(SDL_FINGERMOTION, 0.75f, 0.125f, kThumb)};
    case InputEventKind::Up:
      // The thumb lifts first, far from where the swipe ends.
      return {ev::Finger(SDL_FINGERUP, 0.75f, 0.125f, kThumb),
              ev::Finger(SDL_FINGERMOTION, n.x, n.y, kFinger),
              ev::Finger(SDL_FINGERUP, n.x, n.y, kFinger),
              ev::Mouse(SDL_MOUSEBUTTONUP, w.x, w.y, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)};
    default:
      return {};
  }
}

Played PlayFingers(const InputScript& script) {
  RunScene scene(*script.seed());
  LoadRun(scene);
  sdl::InputMapper mapper;
  mapper.SetSizes(glm::ivec2(kWindow), {RunScene::kWidth, RunScene::kHeight});
  std::size_t next = 0;
  Played run;
  for (int frame = 1; frame < kFrames; ++frame) {
    for (; next < script.events.size() && script.events[next].frame <= frame; ++next) {
      if (script.events[next].frame < frame) continue;  // the seed and size of frame 0
      for (SDL_Event e : AsFingers(script.events[next])) EXPECT_EQ(SDL_PushEvent(&e), 1);
    }
    SDL_Event polled;
    while (SDL_PollEvent(&polled)) mapper.Handle(polled, scene.input());
    mapper.BeginFrame(scene.input());
    scene.engine().Step(RunScene::kDt);
    run.path.push_back(scene.runnerPosition());
  }
  return Finish(std::move(run));
}

TEST(FingerScript, FingersThroughSdlPlayTheSameRunAsThePointerScript) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  const InputScript script = InputScript::Parse(kScript);
  ASSERT_TRUE(script.errors.empty());

  const Played pointer = PlayScript(script);
  const Played fingers = PlayFingers(script);
  SDL_Quit();

  ASSERT_NE(pointer.state, MyGame::GameState::Start) << "the scripted tap should start the run";
  float left = 0.0f, right = 0.0f;
  for (const glm::vec3& p : pointer.path) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
  }
  ASSERT_TRUE(left < 0.0f && right > 0.0f) << "the script's swipes should visit all three lanes";
  ASSERT_EQ(fingers.path.size(), pointer.path.size());
  for (std::size_t f = 0; f < pointer.path.size(); ++f)
    ASSERT_EQ(fingers.path[f], pointer.path[f]) << "frame " << f;
  EXPECT_EQ(fingers.state, pointer.state);
  EXPECT_EQ(fingers.coins, pointer.coins);
  EXPECT_EQ(fingers.score, pointer.score);
}

}  // namespace
}  // namespace ld
