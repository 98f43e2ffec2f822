// The run's pause screen in the real run scene: pausing freezes the run, resuming counts down
// before time runs, restart and main menu leave with a running clock, the adverts and design
// events of each path in order, and a run that loses the focus pauses itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_over_popup_script.h"
#include "core/game_settings.h"
#include "core/game_texts.h"
#include "core/pause_screen_script.h"
#include "platform/engine/log.h"
#include "platform/services/analytics_service.h"
#include "platform/services/host_activity.h"
#include "platform/services/log_analytics.h"
#include "scenes/scene_registry.h"
#include "support/ui_clicks.h"

namespace ld {
namespace {

using engine::AppEvent;
using testing::RunScene;

// The host's advert requests and the design events, in the one order they were made.
class Requests final : public services::HostActivity, public services::AnalyticsService {
 public:
  // Takes over as host and analytics for as long as it lives, so what is recorded depends on where
  // a test creates it. Most tests do so after the run has started, which keeps the start out of
  // the list.
  Requests() {
    services::SetCurrentHost(this);
    services::SetCurrentAnalytics(this);
  }
  // Clears both pointers instead of restoring earlier ones. A recorder local to a test goes before
  // the scene it watches, so nothing is sent to it while the scene is torn down.
  ~Requests() override {
    services::SetCurrentHost(nullptr);
    services::SetCurrentAnalytics(nullptr);
  }
  // Only the name is kept; the arguments play no part in these tests.
  services::HostCallStatus Call(std::string_view method,
                                std::span<const services::HostArg>) override {
    sent.emplace_back(method);
    return services::HostCallStatus::Done;
  }
  // The quotes make the trailing space in names such as 'Game Pause ' visible, and the prefix
  // keeps events apart from advert calls in the shared list.
  void NewDesignEvent(std::string_view eventName) override {
    sent.push_back("event '" + std::string(eventName) + "'");
  }
  // One list for both kinds, because two lists would lose the order between an advert and an
  // event.
  std::vector<std::string> sent;
};

// Gives each test its own loaded run scene, still waiting for the first press. Tests drive it
// through clicks, keys and app events and read the result from the pause screen and the engine's
// clock.
class PauseScreen : public ::testing::Test {
 protected:
  PauseScreen() { scene.Load(); }

  // Looked up on each call, because a reload replaces the pause screen. A reference kept across a
  // load would point to the old one.
  PauseScreenScript& pause() const { return *PauseScreenScript::instance; }
  float timeScale() { return scene.engine().time().timeScale; }
  engine::GameObject& Named(const char* name) {
    engine::GameObject* object = scene.engine().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  // Presses an element where it shows on screen, as the player would.
  void Click(const char* name) {
    testing::Click(scene, *Named(name).GetComponent<engine::Button>());
  }
  std::string CountdownText() const { return pause().countdownText->text; }
  // Starts a run and lets it go for a second.
  void Running() {
    // Does not load, so a test can call it after any reload; it needs a scene that is waiting for
    // its start.
    scene.IgnoreObstacles();
    scene.StartRun();
    scene.Run(1.0f);
  }
  // Steps one frame per event, so events pushed one after another are handled in separate frames.
  void Push(AppEvent event) {
    scene.input().PushAppEvent(event);
    scene.Step();
  }
  // Runs out the resume countdown, checking that the runner stands still all along.
  void CountDown() {
    // Needs a countdown that has just begun. The check comes 0.1 seconds before its end, and the
    // run then goes on to 0.05 seconds past it, by which time the runner may have moved a little.
    const float z = scene.runnerPosition().z;
    scene.Run(pause().resumeCountdown - 0.1f);
    EXPECT_EQ(scene.runnerPosition().z, z) << "the runner waits for the countdown";
    scene.Run(0.15f);
    EXPECT_FALSE(pause().countingDown());
  }

  // A member of the fixture, so it outlives the recorders and log captures that tests hold as
  // locals.
  RunScene scene;
};

TEST_F(PauseScreen, PauseFreezesTheRunAndResumeCountsDownBeforeItMovesOn) {
  Running();
  Click("Pause");
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(pause().PauseMenu->activeSelf());
  EXPECT_FALSE(pause().Hud->activeInHierarchy());
  EXPECT_EQ(MyGame::gameState, MyGame::GameState::Playing) << "a pause is the frozen clock";
  const float z = scene.runnerPosition().z;
  const int score = scene.gui().score;
  // Two seconds of frames pass while game time stands still, so anything that moved by frames
  // instead of scaled time would show.
  scene.Run(2.0f);
  EXPECT_EQ(scene.runnerPosition().z, z);
  EXPECT_EQ(scene.gui().score, score);

  Click("Resume");
  EXPECT_FALSE(pause().PauseMenu->activeSelf());
  EXPECT_TRUE(pause().Hud->activeSelf());
  EXPECT_TRUE(pause().countdownPanel->activeSelf());
  // Resuming closes the panel at once but leaves the clock frozen; only the end of the countdown
  // sets it going.
  EXPECT_EQ(timeScale(), 0.0f);
  std::vector<std::string> shown{CountdownText()};
  // Collects each new text once. The limit of 200 frames keeps a countdown that never ends from
  // hanging the test.
  for (int i = 0; i < 200 && pause().countingDown(); ++i) {
    scene.Step();
    // Asked again after the step, since that step may have ended the countdown and its text no
    // longer counts.
    if (pause().countingDown() && CountdownText() != shown.back()) shown.push_back(CountdownText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(scene.runnerPosition().z, z) << "nothing moved while counting down";
  EXPECT_FALSE(pause().countdownPanel->activeSelf());
  EXPECT_EQ(timeScale(), 1.0f);
  scene.Run(0.5f);
  // Half a second at about 50 units a second is 25; the margin allows for frames that do not
  // divide the time evenly.
  EXPECT_NEAR(scene.runnerPosition().z - z, 25.0f, 2.0f) << "the run goes on at its speed";
}

TEST_F(PauseScreen, APauseOnTheStartCardCoversItAndResumesToItWithoutACountdown) {
  scene.Run(0.5f);  // the card is up, nothing moves yet
  // Both are kept from before the pause, so the same objects are checked when they hide, return
  // and finally go.
  engine::GameObject* card = scene.gui().tapToStart;
  engine::GameObject* ready = scene.gui().Loading;
  ASSERT_TRUE(card->activeSelf());
  ASSERT_TRUE(ready->activeSelf());
  scene.input().PressBack();  // Escape: the pause button shows once the run is under way
  scene.Step();
  EXPECT_TRUE(pause().paused());
  // Hidden by the pause and not by a start, so resuming has to bring it back.
  EXPECT_FALSE(card->activeSelf()) << "the pause panel alone, not over the card";
  EXPECT_FALSE(ready->activeSelf());
  Click("Resume");
  EXPECT_FALSE(pause().paused());
  EXPECT_FALSE(pause().countingDown()) << "nothing was moving: no 3-2-1";
  EXPECT_FALSE(pause().countdownPanel->activeSelf());
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_EQ(MyGame::gameState, MyGame::GameState::Start) << "the resume press starts nothing";
  EXPECT_TRUE(card->activeSelf()) << "back to the card";
  EXPECT_TRUE(ready->activeSelf());
  // The first press then starts the run, and the card and "GET READY" go for good.
  scene.StartRun();
  scene.Step();
  EXPECT_FALSE(card->activeSelf());
  EXPECT_FALSE(ready->activeSelf());
  // The same two clicks as any pause, now on a moving run: this one counts down, and the start
  // card must not return with it.
  Click("Pause");
  Click("Resume");
  EXPECT_TRUE(pause().countingDown()) << "a run that moves counts down";
  EXPECT_FALSE(card->activeSelf());
  EXPECT_FALSE(ready->activeSelf()) << "GET READY shows once";
}

TEST_F(PauseScreen, EscapeAndPPauseTheRunAndResumeFromThePanel) {
  Running();
  const struct {
    const char* what;
    void (engine::InputState::*pauseKey)();
    void (engine::InputState::*resumeKey)();
  } cases[] = {
      {"escape, escape", &engine::InputState::PressBack, &engine::InputState::PressBack},
      {"P, P", &engine::InputState::PressPause, &engine::InputState::PressPause},
      {"P, escape", &engine::InputState::PressPause, &engine::InputState::PressBack},
  };
  // All pairs use the same run, so each pass has to end with the clock running before the next one
  // can pause.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    (scene.input().*c.pauseKey)();
    scene.Step();
    EXPECT_TRUE(pause().paused());
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(scene.engine().activeSceneName(), "Game Play") << "the key no longer leaves the run";
    (scene.input().*c.resumeKey)();
    scene.Step();
    EXPECT_FALSE(pause().paused());
    EXPECT_TRUE(pause().countingDown());
    // Lets time run again; otherwise the next key would fall into the countdown, a case tested
    // separately below.
    CountDown();
    EXPECT_EQ(timeScale(), 1.0f);
  }
  // A key during the countdown pauses again.
  scene.input().PressBack();
  scene.Step();
  // The second press resumes, which puts the third one inside the countdown.
  scene.input().PressBack();
  scene.Step();
  ASSERT_TRUE(pause().countingDown());
  scene.input().PressPause();
  scene.Step();
  EXPECT_TRUE(pause().paused());
  EXPECT_FALSE(pause().countingDown());
  EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(PauseScreen, SettingsOpenOverThePanelAndCloseBeforeTheRunResumes) {
  Running();
  Click("Pause");
  Click("Pause Settings Button");
  EXPECT_TRUE(pause().settingsPanel->activeSelf());
  Click("Pause Settings Back");
  EXPECT_FALSE(pause().settingsPanel->activeSelf());
  EXPECT_TRUE(pause().paused());

  Click("Pause Settings Button");
  // One key has two meanings here: with the settings open it closes them, and only the next press
  // resumes the run.
  scene.input().PressBack();
  scene.Step();
  EXPECT_FALSE(pause().settingsPanel->activeSelf()) << "the back key closes the settings first";
  EXPECT_TRUE(pause().paused());
  EXPECT_EQ(timeScale(), 0.0f);
  scene.input().PressBack();
  scene.Step();
  EXPECT_TRUE(pause().countingDown());
}

TEST_F(PauseScreen, TheSettingsCardHoldsTheSwitchesThatActDuringARunAndTheyActAtOnce) {
  Running();
  Click("Pause");
  Click("Pause Settings Button");
  for (const char* name : {"Fullscreen Switch", "Reduced Motion Switch", "Large Text Switch"})
    EXPECT_NE(scene.engine().Find(name), nullptr) << name;
  // These switches must be missing altogether, not just hidden or disabled.
  for (const char* name : {"Rising Pace Switch", "Colour Safe Switch", "Language Switch"})
    EXPECT_EQ(scene.engine().Find(name), nullptr) << name << " waits for a run's start or a menu";
  // Kept from before the switch, to check later that exactly this curve comes back.
  const glm::vec4 curve = scene.manager().platformCurveAmount;
  // If the curve were zero from the start, seeing it at zero after the switch would prove nothing.
  ASSERT_NE(curve, glm::vec4(0.0f));
  engine::Transform& camera = engine::GameObject::FindWithTag("MainCamera")->transform();

  Click("Reduced Motion Switch");  // on: straight at once, the camera over the middle lane
  EXPECT_EQ(scene.store().GetInt(GameSettings::kReducedMotion, 0), 1);
  EXPECT_EQ(scene.manager().platformCurveAmount, glm::vec4(0.0f));
  Click("Pause Settings Back");
  // The camera only follows in a running game, so its part of the setting is checked after
  // resuming.
  Click("Resume");
  CountDown();
  scene.SwipeRight();
  // Time enough for the lane change and for a camera that follows to move; with reduced motion it
  // stays at x 0.
  scene.Run(1.0f);
  EXPECT_FLOAT_EQ(camera.position().x, 0.0f);

  Click("Pause");
  Click("Pause Settings Button");
  Click("Reduced Motion Switch");  // off again: the curve and the sway come back
  EXPECT_EQ(scene.manager().platformCurveAmount, curve);
  Click("Pause Settings Back");
  Click("Resume");
  CountDown();
  // No second swipe: the runner is still in the right-hand lane, and the camera catches up with it
  // now that it may move sideways.
  scene.Run(1.0f);
  EXPECT_GT(camera.position().x, 1.0f) << "the camera follows the runner over";

  Click("Pause");
  Click("Pause Settings Button");
  Click("Large Text Switch");
  EXPECT_FLOAT_EQ(engine::TextScale::value(), GameSettings::kLargeTextScale);
  // Pressed a second time, so the shared text scale is back at 1 when the test ends.
  Click("Large Text Switch");
  EXPECT_FLOAT_EQ(engine::TextScale::value(), 1.0f);
}

TEST_F(PauseScreen, AfterTheRunEndsTheBackKeyLeavesForTheMainMenu) {
  Running();
  scene.manager().GameIsOver();
  scene.Step();
  // The two keys part ways once the run is over: the pause key does nothing, while the back key
  // leaves the scene.
  scene.input().PressPause();
  scene.Step();
  EXPECT_FALSE(pause().paused()) << "nothing to pause once the run is over";
  scene.input().PressBack();
  scene.Step(2);
  EXPECT_EQ(scene.engine().activeSceneName(), "Main Menu");
}

TEST_F(PauseScreen, EachPathSendsItsAdvertsAndEventsInOrder) {
  const struct {
    const char* what;
    std::vector<const char*> clicks;
    std::vector<std::string> sent;
  } cases[] = {
      {"pause, resume", {"Pause", "Resume"}, {"ADShowNative", "event 'Game Pause '"}},
      {"pause, restart",
       {"Pause", "Pause Restart"},
       {"ADShowNative", "event 'Game Pause '", "ADShowTable", "event 'Game Restart '"}},
      {"pause, main menu",
       {"Pause", "Pause Main Menu"},
       {"ADShowNative", "event 'Game Pause '", "ADShowNative"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The restart and main-menu cases end outside the run they began in, so each case loads a
    // fresh one.
    scene.Load();
    Running();
    // Created after the run is under way and gone at the end of the pass, so each list holds just
    // what that case's clicks caused.
    Requests requests;
    for (const char* name : c.clicks) Click(name);
    scene.Step();
    // Compares the complete list: resuming, for example, must add nothing to what the pause sent.
    EXPECT_EQ(requests.sent, c.sent);
  }
}

TEST_F(PauseScreen, TheDesktopAnalyticsWritesTheEventsToTheLogWithTheirSpaces) {
  services::LogAnalytics analytics;
  // Set before the run starts, so the exact list below also shows that starting a run sends no
  // event.
  services::SetCurrentAnalytics(&analytics);
  Running();
  engine::LogCapture log;
  Click("Pause");
  Click("Pause Restart");
  // Cleared before the local analytics object goes; its recorded events can still be read.
  services::SetCurrentAnalytics(nullptr);
  EXPECT_EQ(analytics.events(), (std::vector<std::string>{"Game Pause ", "Game Restart "}));
  EXPECT_TRUE(log.Contains("design event \"Game Pause \""));
  EXPECT_TRUE(log.Contains("design event \"Game Restart \""));
}

// Each way back into a run from a frozen pause gives a run that moves once started.
TEST_F(PauseScreen, EveryRestartFromAFrozenClockGivesAMovingRun) {
  const struct {
    const char* what;
    void (*restart)(RunScene&);
  } cases[] = {
      {"pause panel restart", [](RunScene&) { PauseScreenScript::instance->RestartGame(); }},
      {"game-over panel restart", [](RunScene& s) { s.gui().RestartButtonClicked(); }},
      {"text-only popup restart",
       [](RunScene& s) {
         auto& popup = s.engine().CreateObject("Popup").AddComponent<GameOverPopupScript>();
         // A frame for the new popup to come to life before its button is used.
         s.Step();
         popup.RestartButtonClicked();
       }},
      {"load by name", [](RunScene& s) { s.engine().LoadScene("Game Play"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scene.Load();
    Running();
    // Called directly, because the way into the pause does not matter here, only the frozen clock.
    pause().GamePause();
    scene.Step();
    // Each case must begin with a frozen clock, or a restart that forgot to set it running would
    // pass unnoticed.
    ASSERT_EQ(timeScale(), 0.0f);
    c.restart(scene);
    // The load asked for by the restart is carried out in this frame.
    scene.Step();
    EXPECT_EQ(MyGame::gameState, MyGame::GameState::Start) << "a fresh run";
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(pause().paused());
    const float z = scene.runnerPosition().z;
    scene.StartRun();
    scene.Run(0.5f);
    // At about 50 units a second half a second covers some 25; 20 leaves room for the start and
    // still rules out a runner that barely moves.
    EXPECT_GT(scene.runnerPosition().z - z, 20.0f);
  }
}

TEST_F(PauseScreen, RestartFromTheGameOverPanelGivesAMovingRun) {
  Running();
  scene.manager().GameIsOver();
  scene.Run(2.0f);  // the summary grows the panel in
  // Pressed on screen, unlike the direct calls above, so the panel must have finished growing by
  // now.
  Click("Restart");
  scene.Step();
  EXPECT_EQ(MyGame::gameState, MyGame::GameState::Start);
  const float z = scene.runnerPosition().z;
  scene.StartRun();
  scene.Run(0.5f);
  EXPECT_GT(scene.runnerPosition().z - z, 20.0f);
}

TEST_F(PauseScreen, LosingTheFocusPausesARunWhichResumesWithTheFocusBackInTheBackgroundItWaits) {
  Running();
  Requests requests;
  Push(AppEvent::FocusLost);
  EXPECT_TRUE(pause().paused());
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(requests.sent.empty()) << "no advert and no pause counted: the player did not ask";
  // The pause came from the app and not the player, so the focus coming back resumes it, through
  // the countdown.
  Push(AppEvent::FocusGained);
  EXPECT_FALSE(pause().paused());
  EXPECT_TRUE(pause().countingDown());
  CountDown();
  EXPECT_EQ(timeScale(), 1.0f);

  // Minimised, or sent to the background on a phone: back in front, the run waits on the pause
  // panel for the player, and their resume counts down.
  Push(AppEvent::FocusLost);
  Push(AppEvent::EnteredBackground);
  // Focus returns while the game is still in the background, which must not start the countdown
  // out of sight.
  Push(AppEvent::FocusGained);
  EXPECT_TRUE(pause().paused()) << "still minimised";
  // After a stay in the background the run does not resume by itself, unlike after a mere loss of
  // focus.
  Push(AppEvent::EnteredForeground);
  EXPECT_TRUE(pause().paused()) << "back in front";
  EXPECT_FALSE(pause().countingDown());
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(requests.sent.empty()) << "still no advert: the player did not ask";
  Click("Resume");
  EXPECT_TRUE(pause().countingDown());
  // Focus lost again during the countdown: paused again.
  Push(AppEvent::FocusLost);
  EXPECT_TRUE(pause().paused());
  EXPECT_EQ(timeScale(), 0.0f);
  // Losing the focus during the countdown counts as the app's pause again, so its return starts a
  // new countdown without a click.
  Push(AppEvent::FocusGained);
  CountDown();
  EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(PauseScreen, APlayersPauseIsNotUndoneByTheFocusComingBack) {
  Running();
  Click("Pause");
  // The loss of focus finds the run already paused and must not turn the player's pause into one
  // of the app's.
  Push(AppEvent::FocusLost);
  Push(AppEvent::FocusGained);
  EXPECT_TRUE(pause().paused());
  EXPECT_EQ(timeScale(), 0.0f);

  // Nor does the app pause a run that has not started or has ended.
  scene.Load();
  Push(AppEvent::FocusLost);
  EXPECT_FALSE(pause().paused()) << "before the first press";
  // Gives the focus back, so that the run below starts in an ordinary state.
  Push(AppEvent::FocusGained);
  Running();
  scene.manager().GameIsOver();
  Push(AppEvent::FocusLost);
  EXPECT_FALSE(pause().paused()) << "after the run";
}

TEST(PauseScreenMenu, PauseThenMainMenuGivesAMenuWhoseClockRuns) {
  RunScene scene;
  // Registered before the load, so that leaving the run later opens the real menu scene.
  scenes::RegisterScenes(scene.engine());  // the real main menu
  scene.Load();
  scene.StartRun();
  scene.Run(0.5f);
  PauseScreenScript::instance->GamePause();
  scene.Step();
  PauseScreenScript::instance->BackToMainMenu();
  scene.Step(2);
  EXPECT_EQ(scene.engine().activeSceneName(), "Main Menu");
  // The clock belongs to the engine and not to the scene, so a pause that was not undone would
  // freeze the menu too.
  EXPECT_EQ(scene.engine().time().timeScale, 1.0f);
  EXPECT_GT(scene.engine().time().deltaTime, 0.0f);
}

TEST(GameOverPopup, ShowsTheScoreOnTheLineUnderTheWordAndLeavesWithoutAdverts) {
  RunScene scene;
  scene.Load();
  scene.StartRun();
  scene.Run(1.0f);
  Requests requests;
  auto& object = scene.engine().CreateObject("Popup");
  auto& text =
      scene.engine().CreateObject("Score", &object.transform()).AddComponent<engine::TextMesh>();
  auto& popup = object.AddComponent<GameOverPopupScript>();
  // Set before the first step, in which the popup fills in its text.
  popup.scoreText = &text;
  // Taken before that step, as the score the popup is expected to show.
  const int score = scene.gui().score;
  scene.Step();
  EXPECT_EQ(GameOverPopupScript::instance, &popup);
  // A zero could come from a popup that never read the score, so the run must have earned some
  // points.
  ASSERT_GT(score, 0);
  EXPECT_EQ(text.text, Texts::String(TextId::PopupScore) + std::to_string(score));
  // The popup moves its own object: it was created without a position and stands at x -50 after
  // one frame.
  EXPECT_EQ(object.transform().position(), glm::vec3(-50.0f, 0.0f, 0.0f));
  EXPECT_EQ(popup.position(), glm::vec3(-50.0f, 0.0f, 0.0f));

  popup.MainMenuButtonClicked();
  scene.Step();
  EXPECT_EQ(scene.engine().activeSceneName(), "Main Menu");
  EXPECT_TRUE(requests.sent.empty());
  // The popup goes with its scene and must clear the shared pointer, or later code would find a
  // destroyed object there.
  EXPECT_EQ(GameOverPopupScript::instance, nullptr);
}

}  // namespace
}  // namespace ld
