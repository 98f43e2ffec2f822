// A recorded headless run played again from its script ends the same, frame for frame.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/input_script.h"
#include "core/my_game.h"
#include "support/run_scene_fixture.h"

namespace ld {
namespace {

using testing::RunScene;

constexpr std::uint64_t kSeed = 2024;
constexpr int kFrames = 1500;

struct Outcome {
  std::vector<glm::vec3> path;  // the runner's position after every frame
  int finalScore = 0;
  int coins = 0;
  MyGame::GameState state = MyGame::GameState::None;
  int bestScore = 0;
  std::array<int, 7> saved{};
};

// The final score is read from the game-over text, so the run must have ended: std::stoi throws if
// the text does not begin with a number.
Outcome Collect(RunScene& scene, Outcome out) {
  out.finalScore = std::stoi(scene.gui()._Current_Score_Text->text);
  out.coins = scene.gui().coinsCollected;
  out.state = MyGame::gameState;
  out.bestScore = MyGame::bestScore;
  // The loop below runs over saved, so this list must keep as many keys as that array has places,
  // seven.
  const char* keys[] = {
      "TotalCoins", "TotalDistance", "BestDistance", "LTC", "HCs", "TotalDiamonds", "GP"};
  for (std::size_t i = 0; i < out.saved.size(); ++i) out.saved[i] = scene.store().GetInt(keys[i]);
  return out;
}

// A "live" session: uneven frame times and a player swiping now and then.
Outcome Record(InputScriptRecorder& recorder) {
  RunScene scene(kSeed);
  recorder.RecordSession(kSeed, {RunScene::kWidth, RunScene::kHeight});
  engine::InputState& in = scene.input();
  scene.engine().LoadScene("Game Play");
  const glm::vec2 c = RunScene::center();
  const glm::vec2 moves[] = {{-160, 10}, {0, 180}, {170, -5}, {5, -190}, {160, 0}, {-10, 200}};
  Outcome out;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame == 10) in.PressPrimary(c);
    if (frame == 11) in.ReleasePrimary(c);
    // Swipes start every 37 frames, the first at frame 37, and are released three frames later. At
    // frame 40 the index is 40 / 37 = 1, so the first move is {0, 180}.
    if (frame > 30 && frame % 37 == 0) in.PressPrimary(c);
    if (frame > 30 && frame % 37 == 3) {
      in.MovePrimary(c + moves[(frame / 37) % 6] * 0.5f);
      in.ReleasePrimary(c + moves[(frame / 37) % 6]);
    }
    // The remainder runs from 0 to 4, so a frame lasts between about 8.7 and 24.7 milliseconds.
    const float dt = 1.0f / 60.0f + 0.004f * static_cast<float>((frame * 7) % 5) - 0.008f;
    // Recorded before the step, so the script holds the input and time this frame is about to use.
    recorder.RecordFrame(frame, in, dt);
    scene.engine().Step(dt);
    out.path.push_back(scene.runnerPosition());
  }
  return Collect(scene, std::move(out));
}

Outcome Replay(const InputScript& script) {
  // The script must carry a seed, which RecordSession was given.
  RunScene scene(*script.seed());
  InputScriptPlayer player(script);
  scene.engine().LoadScene("Game Play");
  Outcome out;
  for (int frame = 0; frame < kFrames; ++frame) {
    // Apply puts the frame's input in place before the step and returns the time to step by.
    scene.engine().Step(player.Apply(frame, scene.input(), RunScene::kDt));
    out.path.push_back(scene.runnerPosition());
  }
  return Collect(scene, std::move(out));
}

TEST(RunReplay, RecordedRunReplaysToTheSameEndAndTotals) {
  InputScriptRecorder recorder;
  const Outcome live = Record(recorder);
  ASSERT_EQ(live.state, MyGame::GameState::GameOver) << "the recorded run should end in a crash";
  ASSERT_GT(live.finalScore, 0);

  // Going through text means times and positions must survive being written and parsed, or the
  // exact comparisons below fail.
  const InputScript script = InputScript::Parse(recorder.script().Serialize());
  ASSERT_TRUE(script.errors.empty());
  const Outcome again = Replay(script);
  // Checked first, because the loop indexes both paths by the same frame.
  ASSERT_EQ(again.path.size(), live.path.size());
  for (std::size_t f = 0; f < live.path.size(); ++f)
    ASSERT_EQ(again.path[f], live.path[f]) << "frame " << f;
  EXPECT_EQ(again.state, live.state);
  EXPECT_EQ(again.finalScore, live.finalScore);
  EXPECT_EQ(again.coins, live.coins);
  EXPECT_EQ(again.bestScore, live.bestScore);
  EXPECT_EQ(again.saved, live.saved);
}

}  // namespace
}  // namespace ld
