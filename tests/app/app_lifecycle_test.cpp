// The app's lifecycle as SDL reports it on a phone, pushed through SDL's own queue and handled as
// the window's loop handles it: the saves made durable at once on the way to the background (no
// frame runs before SDL holds the loop), a held finger forgotten, the caches dropped when memory
// runs short.
#include "platform/sdl/app_lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "core/pause_screen_script.h"
#include "platform/engine/log.h"
#include "platform/sdl/app_event_mapper.h"
#include "platform/sdl/input_mapper.h"
#include "support/run_scene_fixture.h"
#include "support/sdl_events.h"

namespace {

using ld::engine::InputState;
using ld::sdl::AppLifecycle;
using ld::sdl::InputMapper;
namespace ev = ld::testing::sdl_events;

SDL_Event App(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class AppLifecycleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  static void TearDownTestSuite() { SDL_Quit(); }
  void SetUp() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    mapper.SetSizes({360, 640}, {720, 1280});
  }

  // Pushes the events through SDL and handles them as the window's loop does (the engine told
  // of the app's changes, the lifecycle acted on at once, the rest mapped to the pointer and
  // keys); what the hooks did is noted as it happens.
  void Deliver(std::vector<SDL_Event> events) { Deliver(std::move(events), input); }
  void Deliver(std::vector<SDL_Event> events, InputState& into) {
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    SDL_Event polled;
    while (SDL_PollEvent(&polled)) {
      if (const auto app = ld::sdl::AppEventOf(polled)) into.PushAppEvent(*app);
      if (!lifecycle.Handle(polled, into)) mapper.Handle(polled, into);
    }
  }

  InputMapper mapper;
  InputState input;
  std::vector<std::string> done;
  AppLifecycle lifecycle{mapper,
                         {.saveNow = [this] { done.push_back("save"); },
                          .dropCaches = [this] { done.push_back("drop caches"); }}};
};

TEST_F(AppLifecycleTest, GoingToTheBackgroundSavesAtOnceAndClosingSavesAgain) {
  Deliver({App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERBACKGROUND)});
  EXPECT_EQ(done, (std::vector<std::string>{"save", "save"})) << "saved inside the poll loop";
  Deliver({App(SDL_APP_WILLENTERFOREGROUND), App(SDL_APP_DIDENTERFOREGROUND)});
  EXPECT_EQ(done.size(), 2u) << "coming back saves nothing";
  Deliver({App(SDL_APP_TERMINATING)});
  EXPECT_EQ(done.back(), "save");
}

TEST_F(AppLifecycleTest, AFingerHeldAsTheAppLeavesIsForgotten) {
  Deliver({ev::Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 0)});
  ASSERT_TRUE(input.primaryHeld);
  input.BeginFrame();
  Deliver({App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERBACKGROUND),
           App(SDL_APP_WILLENTERFOREGROUND), App(SDL_APP_DIDENTERFOREGROUND)});
  EXPECT_FALSE(input.primaryHeld);
  EXPECT_FALSE(input.primaryReleased) << "a half-made swipe must not become a command";

  // Back in front, the system reuses finger ids: the next touch is a fresh press...
  Deliver({ev::Finger(SDL_FINGERDOWN, 0.25f, 0.5f, 0)});
  EXPECT_TRUE(input.primaryPressed);
  EXPECT_EQ(input.pressPosition, glm::vec2(180, 640));
  input.BeginFrame();
  Deliver({ev::Finger(SDL_FINGERUP, 0.25f, 0.25f, 0)});
  EXPECT_TRUE(input.primaryReleased);
  EXPECT_EQ(input.pointer, glm::vec2(180, 960));
}

SDL_Event Window(Uint8 change) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = change;
  return e;
}

TEST_F(AppLifecycleTest, ARunSentToTheBackgroundWaitsOnThePausePanelWhenTheAppComesBack) {
  ld::testing::RunScene scene;
  scene.Load();
  scene.IgnoreObstacles();
  scene.StartRun();
  scene.Run(1.0f);
  ld::PauseScreenScript& pause = *ld::PauseScreenScript::instance;

  // Android's order: the window loses the focus, then the app goes to the background.
  Deliver({Window(SDL_WINDOWEVENT_FOCUS_LOST), App(SDL_APP_WILLENTERBACKGROUND),
           App(SDL_APP_DIDENTERBACKGROUND)},
          scene.input());
  EXPECT_EQ(done, (std::vector<std::string>{"save", "save"})) << "before any frame runs";
  // SDL holds the loop here until the app is back; then the return arrives with the next poll.
  Deliver({App(SDL_APP_WILLENTERFOREGROUND), App(SDL_APP_DIDENTERFOREGROUND),
           Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
          scene.input());
  scene.Step();  // the engine hears of it all at the start of this frame
  const float z = scene.runnerPosition().z;
  scene.Run(1.0f);
  EXPECT_TRUE(pause.paused()) << "the pause panel shows";
  EXPECT_FALSE(pause.countingDown());
  EXPECT_EQ(scene.runnerPosition().z, z) << "the run waits for the player";

  pause.GameResume();  // the panel's resume button
  EXPECT_TRUE(pause.countingDown());
  scene.Run(pause.resumeCountdown + 0.5f);
  EXPECT_GT(scene.runnerPosition().z, z) << "and goes on after the countdown";
}

TEST_F(AppLifecycleTest, LowMemoryDropsTheCachesAndSaysSo) {
  ld::engine::LogCapture log;
  Deliver({App(SDL_APP_LOWMEMORY)});
  EXPECT_EQ(done, (std::vector<std::string>{"drop caches"}));
  EXPECT_TRUE(log.Contains("short of memory"));
}

}  // namespace
