// Run control: scene start, the first press, and the end of a run.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/sound_fx_manager.h"
#include "core/game_manager.h"
#include "core/my_game.h"
#include "platform/engine/log.h"
#include "progress/data_manager.h"
#include "support/recording_audio.h"
#include "support/run_scene_fixture.h"

namespace ld {
namespace {

using testing::RunScene;
using State = MyGame::GameState;

// Drives GameManager through a loaded run scene: values are put in the store, the scene is loaded,
// the run is started and then ended by a direct GameIsOver call. What happens is read back from
// the store, from MyGame's static state and from the scene's objects. Some effects of the end come
// at once and others a second later, so the tests step time between their checks.
TEST(GameManager, FlightCoinCountFollowsTheFlightDuration) {
  // The pairs sit on both sides of each step: 11.99 still gives 100 while 12 gives 250, and 17
  // still gives 250 while 17.5 gives 400.
  const std::pair<float, int> table[] = {{0.0f, 100},  {7.0f, 100},  {11.99f, 100}, {12.0f, 250},
                                         {17.0f, 250}, {17.5f, 400}, {22.0f, 400}};
  for (const auto& [duration, coins] : table)
    EXPECT_EQ(GameManager::UpperCoinsFor(duration), coins) << duration;
}

TEST(GameManager, SceneStartReadsTheDurationsAndCountsAGameEachLoad) {
  RunScene scene;
  scene.store().SetFloat("MagnetTime", 9.5f);
  scene.store().SetFloat("Booster", 17.5f);
  scene.store().SetFloat("DoubleCoins", 11.0f);
  scene.store().SetInt("GP", 4);
  scene.Load();
  EXPECT_FLOAT_EQ(scene.manager().MagnetpowerDuration, 9.5f);
  EXPECT_FLOAT_EQ(scene.manager().JetPackPowerDuration, 17.5f);
  EXPECT_FLOAT_EQ(scene.manager().MultiplierDuration, 11.0f);
  // Follows from the stored flight duration: 17.5 falls in the highest band of UpperCoinsFor.
  EXPECT_EQ(scene.manager().numberOfUpperCoins, 400);
  EXPECT_EQ(scene.store().GetInt("GP"), 5) << "counted without a press";
  // The second load happens without StartRun, so GP rising from 5 to 6 shows that loading the
  // scene does the counting.
  scene.engine().LoadScene("Game Play");
  scene.Step();
  EXPECT_EQ(scene.store().GetInt("GP"), 6);
  EXPECT_EQ(MyGame::gameState, State::Start);
}

TEST(GameManager, AStoreWithoutDurationsPlaysTheUpgradeStoresLevelZero) {
  RunScene scene;
  scene.store().SetFloat("Booster", 12.0f);  // one bought flight level, nothing else stored
  scene.Load();
  EXPECT_FLOAT_EQ(scene.manager().MagnetpowerDuration, 7.0f);
  EXPECT_FLOAT_EQ(scene.manager().JetPackPowerDuration, 12.0f);
  EXPECT_FLOAT_EQ(scene.manager().MultiplierDuration, 7.0f);
  EXPECT_FALSE(scene.store().HasKey("MagnetTime")) << "the run writes no upgrade";
}

TEST(GameManager, ShowsTheSelectedCharacterAndHidesItOneSecondAfterTheEnd) {
  for (std::size_t selected : {1u, 2u}) {
    RunScene scene;
    scene.store().SetInt("Santa", static_cast<int>(selected));
    scene.Load();
    GameManager& gm = scene.manager();
    ASSERT_EQ(gm._SantaGirl.size(), 3u);
    ASSERT_EQ(gm._GameOverCharacters.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(gm._SantaGirl[i]->activeSelf(), i == selected) << selected << " " << i;
      EXPECT_EQ(gm._GameOverCharacters[i]->activeSelf(), i == selected) << selected << " " << i;
    }
    scene.StartRun();
    gm.GameIsOver();
    // 0.9 s is short of the one-second delay and the next 0.2 s passes it, so the two checks
    // bracket the moment the runner is hidden.
    scene.Run(0.9f);
    EXPECT_TRUE(gm._SantaGirl[selected]->activeSelf());
    scene.Run(0.2f);
    EXPECT_FALSE(gm._SantaGirl[selected]->activeSelf());
    EXPECT_TRUE(gm._GameOverCharacters[selected]->activeSelf());
  }
}

TEST(GameManager, StoredCharacterOutOfRangeFallsBackToTheFirst) {
  // One value above and one below the valid indices 0 to 2.
  for (int stored : {7, -1}) {
    RunScene scene;
    scene.store().SetInt("Santa", stored);
    // The capture has to exist before Load, since the message is logged while the scene starts.
    engine::LogCapture log;
    scene.Load();
    EXPECT_TRUE(scene.manager()._SantaGirl[0]->activeSelf()) << stored;
    EXPECT_TRUE(log.Contains("out of range")) << stored;
  }
}

TEST(GameManager, StartGameOnlyOnce) {
  RunScene scene;
  scene.Load();
  scene.StartRun();
  ASSERT_EQ(MyGame::gameState, State::Playing);
  // Starting the run hides this prompt. Showing it again by hand makes it a marker: a second
  // OnGameStart would hide it once more.
  scene.gui().tapToStart->SetActive(true);
  scene.manager().StartGame();
  EXPECT_TRUE(scene.gui().tapToStart->activeSelf()) << "OnGameStart not called a second time";
}

TEST(GameManager, RunEndsOnceWithItsSoundsInOrderAndTheDistanceAsBestScore) {
  RunScene scene;
  testing::RecordingAudio audio;
  scene.engine().SetAudioBackend(&audio);
  scene.store().SetInt("Best Score", 99999);  // from an earlier launch: not read back
  scene.Load();
  // Keeps an obstacle from ending the run early, so the GameIsOver call below is the first one.
  scene.IgnoreObstacles();
  scene.StartRun();
  scene.Run(1.0f);
  for (int i = 0; i < 20; ++i) scene.gui().OnCoinCollected();
  const int distance = scene.gui().score;
  ASSERT_GT(distance, 30);

  // Drops the sounds of the scene start and the run, leaving just what GameIsOver itself causes,
  // in order.
  audio.calls.clear();
  scene.manager().GameIsOver();
  const std::vector<std::string> expected{"play whopSound", "stop gameMusic", "play gameOverSound"};
  EXPECT_EQ(audio.calls, expected);
  EXPECT_EQ(MyGame::gameState, State::GameOver);
  EXPECT_EQ(MyGame::bestScore, distance);
  EXPECT_EQ(scene.store().GetInt("Best Score"), distance);

  scene.Run(0.5f);
  audio.calls.clear();
  scene.manager().GameIsOver();  // a second deadly contact
  EXPECT_TRUE(audio.calls.empty());
  // Far enough past the delay for a summary caused by the second call to show up too. The 20 coins
  // are worth 10 points each, hence distance + 200; a second summary would add to TotalDistance
  // again.
  scene.Run(1.5f);
  EXPECT_EQ(scene.gui()._Current_Score_Text->text, std::to_string(distance + 200));
  EXPECT_EQ(MyGame::bestScore, distance) << "coins never count toward the best distance";
  EXPECT_EQ(scene.store().GetInt("TotalDistance"), distance + 200) << "one summary only";
  EXPECT_EQ(SoundFxManager::instance->gameOverMenuSound->playCount(), 1);
  // The recorder is declared after the scene and so destroyed before it; the engine must let go of
  // it first.
  scene.engine().SetAudioBackend(nullptr);
}

TEST(GameManager, BestScoreKeepsTheHigherDistanceAcrossRuns) {
  RunScene scene;
  scene.Load();
  scene.IgnoreObstacles();
  scene.StartRun();
  scene.Run(1.0f);
  scene.manager().GameIsOver();
  const int first = MyGame::bestScore;
  scene.Run(1.2f);
  scene.engine().LoadScene("Game Play");
  scene.Step();
  scene.IgnoreObstacles();
  scene.StartRun();
  // Shorter than the first run's 1.0 s, so the distance is lower and must not replace the best
  // score, which is static and outlives the reload.
  scene.Run(0.3f);
  scene.manager().GameIsOver();
  EXPECT_EQ(MyGame::bestScore, first);
  EXPECT_EQ(scene.store().GetInt("Best Score"), first);
}

}  // namespace
}  // namespace ld
