// The game's facades: input edges, application requests, screen, resources, and calls made with no
// engine running (logged, neutral values, no crash).
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace ld::engine {
namespace {

// Each test that needs an engine makes a local one. The facades take no engine argument, so they
// act on the current one, and the slot must be empty again before the last test starts. Input is
// fed to the engine between steps and read back by a component in its Update; the other tests call
// the facades straight from the test body and check the engine, its hooks or the log.
class PressWatcher : public Component {
 public:
  int downs = 0, ups = 0, backs = 0;
  glm::vec2 at{0.0f};
  void Update() override {
    // Each bool adds 0 or 1, so the counters hold the number of frames in which an edge was seen.
    downs += Input::GetMouseButtonDown(0);
    ups += Input::GetMouseButtonUp(0);
    backs += Input::GetBackKeyDown();
    // Written only while held: the move leaves (30, 40) here, and the release at (50, 60) never
    // replaces it.
    if (Input::GetMouseButton(0)) at = Input::mousePosition();
  }
};

TEST(InputFacade, EdgesLastOneFrameLevelsLast) {
  Engine engine;
  auto& w = engine.CreateObject("w").AddComponent<PressWatcher>();
  engine.input().PressPrimary({10, 20});
  engine.input().PressBack();
  engine.Step(0.02f);
  engine.input().MovePrimary({30, 40});
  engine.Step(0.02f);
  engine.input().ReleasePrimary({50, 60});
  engine.Step(0.02f);
  // A step without new input: an edge that outlived its frame would raise ups to 2.
  engine.Step(0.02f);
  EXPECT_EQ(w.downs, 1);
  EXPECT_EQ(w.ups, 1);
  EXPECT_EQ(w.backs, 1);
  EXPECT_EQ(w.at, glm::vec2(30, 40));
  // The press position stays where the press began and does not follow the move.
  EXPECT_EQ(engine.input().pressPosition, glm::vec2(10, 20));
  EXPECT_FALSE(engine.input().primaryHeld);
}

TEST(ApplicationFacade, RequestsGoThroughTheHooksAndAreRecorded) {
  Engine engine;
  int quits = 0;
  std::string opened;
  engine.hooks().quit = [&] { ++quits; };
  engine.hooks().openUrl = [&](std::string_view url) { opened = url; };
  Application::OpenURL("market://details?id=x");
  Application::Quit();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(opened, "market://details?id=x");
  // The request is recorded even though a hook handled it.
  EXPECT_TRUE(Application::quitRequested());
  ASSERT_EQ(Application::openedUrls().size(), 1u);

  ScreenCapture::CaptureScreenshot("level ScreenShot1.png");
  engine.Step(0.02f);
  // With no front end to take it, it stays queued.
  EXPECT_EQ(engine.TakeScreenshotRequests(), std::vector<std::string>{"level ScreenShot1.png"});
  // Taking the requests empties the queue, so a second take gets none.
  EXPECT_TRUE(engine.TakeScreenshotRequests().empty());
}

TEST(EngineResources, NamedClipsTexturesScreenAndHooks) {
  Engine engine;
  auto clip = std::make_shared<AudioClip>();
  clip->name = "coin";
  engine.AddAudioClip(clip);
  auto tex = std::make_shared<Texture>();
  tex->name = "stripes";
  engine.AddTexture(tex);
  // Comparing shared pointers checks for the same object, not an equal copy.
  EXPECT_EQ(engine.audioClip("coin"), clip);
  EXPECT_EQ(engine.audioClip("nope"), nullptr);
  EXPECT_EQ(engine.texture("stripes"), tex);
  engine.SetScreenSize(1080, 1920);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  int commits = 0;
  engine.AddEndOfFrameHook([&] { ++commits; });
  engine.Step(0.02f);
  engine.Step(0.02f);
  // Registered once, run once per Step.
  EXPECT_EQ(commits, 2);
}

TEST(NoEngine, FacadesLogAndReturnNeutralValues) {
  // With a leftover engine the neutral values below would prove nothing.
  ASSERT_EQ(Engine::current(), nullptr);
  LogCapture log;
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Time::SetTimeScale(0.0f);
  // With no engine, both overloads return the lower bound.
  EXPECT_EQ(Random::Range(3, 9), 3);
  EXPECT_EQ(Random::Range(2.0f, 9.0f), 2.0f);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(0.0f));
  EXPECT_EQ(Screen::width(), 0);
  EXPECT_EQ(GameObject::Find("x"), nullptr);
  SceneManager::LoadScene("Main Menu");
  // Build index 0 can belong to a real scene, so -1 stands for none.
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), -1);
  Application::OpenURL("http://example.invalid");
  EXPECT_TRUE(Application::openedUrls().empty());
  ScreenCapture::CaptureScreenshot("x.png");
  // Objects made with no engine are real objects that nothing ticks.
  GameObject& stray = CreateObject("stray");
  EXPECT_EQ(stray.name, "stray");
  EXPECT_EQ(Engine::current(), nullptr);
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Error);
  // The loop above passes on an empty log; this bound makes sure the calls did log.
  EXPECT_GE(log.lines().size(), 13u);
}

}  // namespace
}  // namespace ld::engine
