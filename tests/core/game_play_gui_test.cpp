// The run's score, pickups, power-up bar and the game-over summary with its saved totals.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_texts.h"
#include "core/my_game.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/desktop_host.h"
#include "platform/services/host_activity.h"
#include "player/player_power_manager.h"
#include "support/run_scene_fixture.h"
#include "support/ui_clicks.h"

namespace ld {
namespace {

using testing::RunScene;

engine::Button* FindButton(const char* name) {
  engine::GameObject* object = engine::GameObject::Find(name);
  return object ? object->GetComponent<engine::Button>() : nullptr;
}

// Ends the run with the given pickups and lets the summary and the panel's growth finish.
int EndRun(RunScene& scene, int coins, int gems) {
  // Pickups go straight to the HUD's handlers, so the counts are exact whatever lies on the track.
  for (int i = 0; i < coins; ++i) scene.gui().OnCoinCollected();
  for (int i = 0; i < gems; ++i) scene.gui().OnGemCollected();
  // Read before the run ends, because the summary adds 10 points per pickup to the score for a
  // moment. Callers work out the final score from this plain distance.
  const int distance = scene.gui().score;
  scene.manager().GameIsOver();
  // The summary comes about a second after the end and the panel then grows in; 1.7 seconds covers
  // both.
  scene.Run(1.7f);
  return distance;
}

// Loads a new scene, so values a test wants the run to find must be in the store before this call.
// Obstacles are ignored so that no crash ends the run early. Zero seconds gives a run that has
// only just started.
void Play(RunScene& scene, float seconds) {
  scene.Load();
  scene.IgnoreObstacles();
  scene.StartRun();
  scene.Run(seconds);
}

TEST(GamePlayGUI, ScoreIsZeroBehindTheStartLine) {
  RunScene scene;
  scene.Load();
  // Five frames without a start: the scene is live but the run has not begun, so nothing may count
  // yet.
  scene.Step(5);
  EXPECT_EQ(scene.gui().score, 0);
  EXPECT_EQ(scene.gui().scoreText->text, "0");
  EXPECT_EQ(scene.gui().coinText->text, "0");
  EXPECT_EQ(scene.gui().gemText->text, "0");
}

TEST(GamePlayGUI, SummaryWorksOutTheFinalScoreAndEverySavedTotal) {
  RunScene scene;
  auto& s = scene.store();
  // Each total starts from a different number, so a sum written under the wrong key shows up.
  s.SetInt("TotalCoins", 100);
  s.SetInt("TotalDistance", 1000);
  s.SetInt("BestDistance", 10);
  s.SetInt("LTC", 50);
  s.SetInt("HCs", 3);
  s.SetInt("TotalDiamonds", 20);
  Play(scene, 1.0f);
  const int distance = EndRun(scene, 12, 3);
  // Each coin and gem is worth 10 points: 15 pickups add 150, so a distance of 60 would end as
  // 210.
  const int final = distance + 10 * (12 + 3);
  GamePlayGUI& gui = scene.gui();
  EXPECT_EQ(gui._Current_Score_Text->text, std::to_string(final));
  EXPECT_EQ(gui._Current_Coins_Text->text, "12");
  EXPECT_EQ(gui._Total_Coins_Text->text, "112");
  EXPECT_EQ(gui.gemTextGO->text, "3");
  EXPECT_EQ(gui.gemTextTotal->text, "23");
  EXPECT_EQ(s.GetInt("TotalCoins"), 112);
  // The distance total grows by the final score, pickup points included, not by the bare distance.
  EXPECT_EQ(s.GetInt("TotalDistance"), 1000 + final);
  EXPECT_EQ(s.GetInt("BestDistance"), final);
  EXPECT_EQ(s.GetInt("LTC"), 62);
  // A record, not a sum: 12 coins beat the saved 3 and replace it, while the total above goes from
  // 50 to 62.
  EXPECT_EQ(s.GetInt("HCs"), 12);
  EXPECT_EQ(s.GetInt("TotalDiamonds"), 23);
  EXPECT_FALSE(gui.hudPanel->activeSelf());
  EXPECT_EQ(gui.gameOverScreenPrefab->transform().localScale, glm::vec3(1.0f)) << "grown in";
  // From the next frame on the score is the (fixed) distance again; the panel keeps the final.
  EXPECT_EQ(gui.score, distance);
}

TEST(GamePlayGUI, RecordsChangeOnlyWhenStrictlyHigher) {
  RunScene scene;
  // Far beyond what half a second of running can reach, so this record must stand.
  scene.store().SetInt("BestDistance", 1000000);
  scene.store().SetInt("HCs", 4);
  Play(scene, 0.5f);
  // Clears the write counts of the seeding and the start, leaving just the writes made by the end
  // of the run.
  scene.store().ResetWrites();
  EndRun(scene, 4, 0);
  EXPECT_EQ(scene.store().GetInt("BestDistance"), 1000000);
  // The value alone could not tell an untouched record from one saved again with the same number;
  // the write count can.
  EXPECT_EQ(scene.store().writes("BestDistance"), 0);
  EXPECT_EQ(scene.store().writes("HCs"), 0) << "an equal coin count is no new record";
  EXPECT_EQ(scene.store().writes("TotalCoins"), 1);
}

TEST(GamePlayGUI, HugeSavedTotalsDoNotWrapAround) {
  RunScene scene;
  // Only 47 below the largest int. The two coins and five gems alone are worth 70 points, so a
  // plain sum would overflow; the total has to stop at 2147483647.
  scene.store().SetInt("TotalDistance", 2147483600);
  // Already at the limit, so the five gems must leave it unchanged.
  scene.store().SetInt("TotalDiamonds", 2147483647);
  Play(scene, 0.5f);
  EndRun(scene, 2, 5);
  EXPECT_EQ(scene.store().GetInt("TotalDistance"), 2147483647);
  EXPECT_EQ(scene.store().GetInt("TotalDiamonds"), 2147483647);
}

TEST(GamePlayGUI, GemsAreDoubledOncePerRunAndNotOfferedForNone) {
  const struct {
    int gems, savedBefore;
    int gemsAfter, savedAfter;
    bool offered;
  } cases[] = {
      {7, 10, 14, 24, true},
      {0, 10, 0, 10, false},
      // A huge count doubles to the largest one, the saved total likewise.
      {1, 2147483600, 2, 2147483602, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gems);
    RunScene scene;
    scene.store().SetInt("TotalDiamonds", c.savedBefore);
    Play(scene, 0.3f);
    scene.gui().DoubelGemCall_Back();  // a reply before the summary is for no offer
    EndRun(scene, 0, c.gems);
    // Checked in the hierarchy, since a button under a hidden parent is not offered either.
    EXPECT_EQ(scene.gui().doubleGemsButton->gameObject().activeInHierarchy(), c.offered);
    // Eight replies for one offer: only the first may double, or the count would grow with each of
    // them.
    for (int reply = 0; reply < 8; ++reply) scene.gui().DoubelGemCall_Back();
    EXPECT_EQ(scene.gui().gemsCollected, c.gemsAfter);
    EXPECT_EQ(scene.gui().gemTextGO->text, std::to_string(c.gemsAfter));
    // The summary has already saved the run's gems, so doubling adds them once more: 10 + 7 + 7 =
    // 24.
    EXPECT_EQ(scene.store().GetInt("TotalDiamonds"), c.savedAfter);
  }
}

TEST(GamePlayGUI, CoinsCountTwiceUnderTheMultiplierGemsNever) {
  RunScene scene;
  Play(scene, 0.2f);
  scene.gui().OnCoinCollected();
  // Set directly on the shared power manager, so no power-up has to be picked up and no timer runs
  // into the test.
  PlayerPowerManager::instance->isScoreMultiplierEnabled = true;
  scene.gui().OnCoinCollected();
  scene.gui().OnGemCollected();
  // One coin before the multiplier and one worth two under it make 3; the gem stays 1.
  EXPECT_EQ(scene.gui().coinsCollected, 3);
  EXPECT_EQ(scene.gui().gemsCollected, 1);
  EXPECT_EQ(scene.gui().coinText->text, "3");
  const int distance = EndRun(scene, 0, 0);
  // The doubled coins count in the score too: 10 * (3 + 1) = 40 over the distance.
  EXPECT_EQ(scene.gui()._Current_Score_Text->text, std::to_string(distance + 40));
  EXPECT_EQ(scene.store().GetInt("LTC"), 3);
}

TEST(GamePlayGUI, PowerUpBarDrainsAndHidesItselfWhenEmpty) {
  RunScene scene;
  scene.Load();
  GamePlayGUI& gui = scene.gui();
  EXPECT_FALSE(gui.powerUp->activeSelf());
  EXPECT_FLOAT_EQ(gui.FillBar->fillAmount(), 1.0f);
  // The argument is the share to take off the bar, not the level to show: 1.0 less 0.5 leaves 0.5.
  gui.ShowPowerUpBar(0.5f);
  EXPECT_TRUE(gui.powerUp->activeSelf());
  EXPECT_FLOAT_EQ(gui.FillBar->fillAmount(), 0.5f);
  // Leaves about 0.005, a sliver, and the bar must still show.
  gui.ShowPowerUpBar(0.495f);
  EXPECT_TRUE(gui.powerUp->activeSelf());
  // More than the sliver that is left, so the bar hides instead of going below zero.
  gui.ShowPowerUpBar(0.2f);
  EXPECT_FALSE(gui.powerUp->activeSelf());
  EXPECT_NEAR(gui.FillBar->fillAmount(), 0.005f, 1e-5f) << "hiding leaves the fill alone";
  // A late call after the bar has run out must not bring it back.
  gui.ShowPowerUpBar(0.2f);
  EXPECT_FALSE(gui.powerUp->activeSelf());
  gui.ShowPowerUpBar(1e30f);  // a zero duration's share
  EXPECT_FALSE(gui.powerUp->activeSelf());
  gui.Show2xPower(true);
  EXPECT_TRUE(gui.Power_2x->activeSelf());
  gui.Show2xPower(false);
  EXPECT_FALSE(gui.Power_2x->activeSelf());
}

TEST(GamePlayGUI, DoubleGemsButtonIsAnsweredByTheHostAndDoublesTheGems) {
  // A host with real adverts (a phone's, stood in for here) and the desktop's, which has none.
  for (const float advertSeconds : {1.5f, 0.0f}) {
    SCOPED_TRACE(advertSeconds);
    services::DesktopHost host({.advertSeconds = advertSeconds});
    services::SetCurrentHost(&host);
    RunScene scene;
    // The host has no clock of its own here, so each frame passes it the time gone by. Unscaled
    // time lets an advert run its length whatever the game's time scale is.
    scene.engine().AddEndOfFrameHook(
        [&scene] { services::TickHost(scene.engine().time().unscaledDeltaTime); });
    scene.store().SetInt("TotalDiamonds", 10);
    Play(scene, 0.5f);
    EndRun(scene, 0, 7);
    // The summary has saved 10 + 7 before any doubling, which is the base for the 24 expected
    // below.
    ASSERT_EQ(scene.store().GetInt("TotalDiamonds"), 17);
    EXPECT_EQ(scene.gui().doubleGemsHint->activeSelf(), advertSeconds > 0.0f)
        << "\"watch a short ad\" only where one is shown";

    engine::Button* button = FindButton("Double Gems");
    ASSERT_NE(button, nullptr);
    testing::Click(scene, *button);
    if (advertSeconds > 0.0f) {
      EXPECT_TRUE(host.advertShowing()) << "the advert runs";
      EXPECT_EQ(scene.gui().gemTextGO->text, "7") << "nothing changes until the reply";
      // A little past the advert's length, so that the reply has arrived. Without adverts the
      // click alone is enough.
      scene.Run(advertSeconds + 0.1f);
    }
    EXPECT_FALSE(host.advertShowing());
    EXPECT_EQ(scene.gui().gemTextGO->text, "14");
    EXPECT_EQ(scene.store().GetInt("TotalDiamonds"), 24);
    EXPECT_EQ(scene.gui().gemTextTotal->text, "24");

    // Once doubled, the button says so and asks for no more adverts.
    EXPECT_EQ(scene.gui().doubleGemsLabel->text, Texts::String(TextId::GemsDoubled));
    EXPECT_FALSE(scene.gui().doubleGemsHint->activeSelf());
    testing::Click(scene, *button);
    EXPECT_FALSE(host.advertShowing());
    // Waits as long as an advert would take, so that a late second reply would be caught as well.
    scene.Run(advertSeconds + 0.1f);
    EXPECT_EQ(scene.gui().gemTextGO->text, "14");
    EXPECT_EQ(scene.store().GetInt("TotalDiamonds"), 24);
    // The host is local to this pass of the loop, so the global pointer to it is cleared before it
    // goes.
    services::SetCurrentHost(nullptr);
  }
}

TEST(GamePlayGUI, ARunWithoutGemsClosesTheGapOfTheDoubleGemsButton) {
  // Index 0: a run without gems, 1: with some.
  float restartY[2] = {};
  float cardHeight[2] = {};
  float row = 0.0f;
  for (const int gems : {0, 3}) {
    RunScene scene;
    Play(scene, 0.5f);
    EndRun(scene, 0, gems);
    // The comparison serves as the index: false is 0, the run without gems, and true is 1.
    restartY[gems > 0] =
        FindButton("Restart")->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    cardHeight[gems > 0] = scene.gui().resultsCard->sizeDelta.y;
    row = scene.gui().doubleGemsRow;
    EXPECT_EQ(scene.gui().doubleGemsButton->gameObject().activeSelf(), gems > 0);
  }
  // With a row of zero the two comparisons below would hold even if nothing moved.
  ASSERT_GT(row, 100.0f);
  EXPECT_FLOAT_EQ(restartY[0] - restartY[1], row) << "the buttons move up into the gap";
  EXPECT_FLOAT_EQ(cardHeight[1] - cardHeight[0], row) << "and the card closes round them";
}

// Steps the run until the distance score reaches `distance`.
void RunTo(RunScene& scene, int distance) {
  // The frame limit turns a run that has stalled into a failure instead of an endless loop. The
  // score may pass the wanted distance by what one frame covers.
  for (int i = 0; i < 6000 && scene.gui().score < distance; ++i) scene.Step();
  ASSERT_GE(scene.gui().score, distance);
}

TEST(GamePlayGUI, ObjectivesAreOfferedTheDistanceLessThePickupsAndTheFinalScore) {
  {
    // Distance objective, target 30, after 3 coins: offered the distance less 30.
    RunScene scene;
    scene.store().SetInt("Obj_CurrentIndex", 2);
    scene.store().SetInt("Obj_Distance", 30);
    // No running time yet, so the coins are in before any distance is offered.
    Play(scene, 0.0f);
    for (int i = 0; i < 3; ++i) scene.gui().OnCoinCollected();
    RunTo(scene, 58);
    EXPECT_EQ(scene.store().GetInt("Obj_CurrentIndex"), 2) << "58 - 30 is below the target";
    // 61 - 30 = 31 reaches the target of 30, and the next objective becomes current.
    RunTo(scene, 61);
    EXPECT_EQ(scene.store().GetInt("Obj_CurrentIndex"), 3);
  }
  {
    // Score objective: only the final score, coins included, is offered, at the summary.
    RunScene scene;
    scene.store().SetInt("Obj_CurrentIndex", 3);
    scene.store().SetInt("Obj_Score", 100);
    Play(scene, 0.3f);
    // Ten coins are worth 100 points, so the final score meets the target whatever the distance.
    const int distance = EndRun(scene, 10, 0);
    // Had the distance reached 100 by itself, the test could not tell which score was offered.
    ASSERT_LT(distance, 100);
    EXPECT_EQ(scene.store().GetInt("Obj_CurrentIndex"), 4);
  }
}

// Records the names of the host methods the game calls.
class RecordingHost : public services::HostActivity {
 public:
  std::vector<std::string> calls;
  services::HostCallStatus Call(std::string_view method,
                                std::span<const services::HostArg>) override {
    // Stored as a string of its own, since the view need not outlive the call.
    calls.emplace_back(method);
    return services::HostCallStatus::Done;
  }
};

TEST(GamePlayGUI, SummaryRequestsANativeAdvertAndThePanelButtonsRequestNothing) {
  RecordingHost host;
  services::SetCurrentHost(&host);
  RunScene scene;
  Play(scene, 0.5f);
  ASSERT_TRUE(host.calls.empty()) << "a run under way requests nothing";
  scene.manager().GameIsOver();
  scene.Run(0.9f);
  EXPECT_TRUE(host.calls.empty()) << "the request comes with the summary, a second later";
  // Together with the 0.9 seconds above this makes the same 1.7 that EndRun waits.
  scene.Run(0.8f);
  const std::vector<std::string> one{"ADShowNative"};
  EXPECT_EQ(host.calls, one);

  testing::Click(scene, *FindButton("Restart"));
  scene.Step();
  EXPECT_EQ(host.calls, one) << "restart requests nothing";
  // Restart has loaded a new scene, so obstacles have to be ignored and the run started again, as
  // in Play.
  scene.IgnoreObstacles();
  scene.StartRun();
  scene.Run(0.3f);
  EndRun(scene, 0, 0);
  // The whole list is compared, so an extra request of any other kind would fail here too.
  const std::vector<std::string> two{"ADShowNative", "ADShowNative"};
  EXPECT_EQ(host.calls, two);
  testing::Click(scene, *FindButton("Main Menu"));
  scene.Step();
  EXPECT_EQ(host.calls, two) << "the main-menu button requests nothing";
  services::SetCurrentHost(nullptr);
}

TEST(GamePlayGUI, RestartGivesAFreshRunAndKeepsTheSavedTotals) {
  RunScene scene;
  Play(scene, 1.0f);
  EndRun(scene, 5, 2);
  const int coins = scene.store().GetInt("TotalCoins");
  const int gems = scene.store().GetInt("TotalDiamonds");
  ASSERT_EQ(coins, 5);
  // A reference that turns false when its object is destroyed; a plain pointer could not show that
  // the old HUD has gone.
  const engine::Ref<GamePlayGUI> before(&scene.gui());
  engine::Button* restart = FindButton("Restart");
  ASSERT_NE(restart, nullptr);
  testing::Click(scene, *restart);
  scene.Step();
  ASSERT_NE(GamePlayGUI::instance, nullptr);
  EXPECT_FALSE(before) << "the old HUD is gone";
  EXPECT_EQ(MyGame::gameState, MyGame::GameState::Start);
  EXPECT_EQ(scene.gui().coinsCollected, 0);
  EXPECT_EQ(scene.gui().gemsCollected, 0);
  // The new HUD takes up the saved total, while its count for the run starts from zero.
  EXPECT_EQ(scene.gui().TotalCoins, coins);
  EXPECT_EQ(scene.store().GetInt("TotalDiamonds"), gems);
  EXPECT_EQ(scene.store().GetInt("GP"), 2);
  EXPECT_EQ(scene.runnerPosition().z, 0.0f);
  EXPECT_EQ(scene.runner().currentLane, 1);
}

TEST(GamePlayGUI, MainMenuButtonLeavesTheRun) {
  RunScene scene;
  Play(scene, 0.3f);
  EndRun(scene, 0, 0);
  testing::Click(scene, *FindButton("Main Menu"));
  // The click only asks for the menu; the scene has changed after the next frame.
  scene.Step();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main Menu");
}

}  // namespace
}  // namespace ld
