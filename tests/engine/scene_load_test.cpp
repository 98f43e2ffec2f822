// Scene loads: at the start of the next frame, destroying everything not kept, and leaving no
// readable reference to what was destroyed.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"

namespace ld::engine {
namespace {

using testing::kFrame;
using testing::Recorder;
using testing::Trace;

// A manager reached through a class-wide field, as the game's managers are.
class Manager : public Component {
 public:
  static Manager* instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};
Manager* Manager::instance = nullptr;

// Counts every Awake across scenes and keeps itself across loads.
class Keeper : public Component {
 public:
  static int awakes;
  void Awake() override {
    ++awakes;
    DontDestroyOnLoad(gameObject());
  }
};
int Keeper::awakes = 0;

class SceneLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    Manager::instance = nullptr;
    Keeper::awakes = 0;
    engine_.RegisterScene("Main Menu", 0, [this] {
      ++menuBuilds_;
      CreateObject("menu").AddComponent<Manager>();
      GameObject& kept = CreateObject("kept");
      kept.AddComponent<Keeper>();
      CreateObject("kept child", &kept.transform()).AddComponent<Recorder>(trace_, "keptChild");
    });
    engine_.RegisterScene("Game Play", 1, [this] {
      ++runBuilds_;
      CreateObject("run").AddComponent<Manager>();
      CreateObject("run child", &engine_.Find("run")->transform())
          .AddComponent<Recorder>(trace_, "runChild");
    });
  }
  Trace trace_;
  Engine engine_;
  int menuBuilds_ = 0, runBuilds_ = 0;
};

TEST_F(SceneLoad, HappensAtTheStartOfTheNextFrame) {
  SceneManager::LoadScene("Main Menu");
  EXPECT_EQ(menuBuilds_, 0);
  engine_.Step(kFrame);
  EXPECT_EQ(menuBuilds_, 1);
  EXPECT_EQ(SceneManager::activeSceneName(), "Main Menu");
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
  SceneManager::LoadScene(1);
  engine_.Step(kFrame);
  EXPECT_EQ(runBuilds_, 1);
  EXPECT_EQ(SceneManager::activeSceneName(), "Game Play");
}

TEST_F(SceneLoad, DestroysAllButKeptObjectsAndEmptiesTheirReferences) {
  engine_.LoadScene("Main Menu");
  engine_.Step(kFrame);
  Manager* menuManager = Manager::instance;
  ASSERT_NE(menuManager, nullptr);
  Ref<Manager> menuRef(menuManager);
  Ref<GameObject> menuObject(engine_.Find("menu"));
  GameObject* kept = engine_.Find("kept");

  engine_.LoadScene("Game Play");
  engine_.Step(kFrame);
  EXPECT_FALSE(menuRef);
  EXPECT_FALSE(menuObject);
  EXPECT_EQ(engine_.Find("menu"), nullptr);
  // The class-wide field now names the new scene's manager, never the destroyed one.
  ASSERT_NE(Manager::instance, nullptr);
  EXPECT_EQ(&Manager::instance->gameObject(), engine_.Find("run"));
  // The kept root and its child survive, and are not built or awakened again.
  EXPECT_EQ(engine_.Find("kept"), kept);
  EXPECT_NE(engine_.Find("kept child"), nullptr);
  EXPECT_EQ(Keeper::awakes, 1);
  EXPECT_EQ(trace_.Count("keptChild.OnDestroy"), 0);

  // A restart is a reload with fresh components.
  Ref<Manager> runRef(Manager::instance);
  engine_.LoadScene("Game Play");
  engine_.Step(kFrame);
  EXPECT_FALSE(runRef);
  EXPECT_EQ(trace_.Count("runChild.OnDestroy"), 1);
  EXPECT_EQ(trace_.Count("runChild.Awake"), 2);
  EXPECT_EQ(engine_.objects().size(), 4u);  // kept, kept child, run, run child
}

TEST_F(SceneLoad, KeptObjectsKeepTheirCallsTheRestLoseThem) {
  engine_.LoadScene("Main Menu");
  engine_.Step(kFrame);
  auto* kept = engine_.Find("kept child")->GetComponent<Recorder>();
  Recorder& gone = engine_.Find("menu")->AddComponent<Recorder>(trace_, "gone");
  kept->InvokeRepeating("Ping", 0.1f, 0.1f);
  gone.InvokeRepeating("Ping", 0.1f, 0.1f);
  gone.Invoke("Pong", 0.5f);

  engine_.LoadScene("Game Play");
  engine_.Step(kFrame);
  for (int i = 0; i < 60; ++i) engine_.Step(kFrame);  // one second
  EXPECT_GE(trace_.Count("keptChild.Ping"), 9);
  EXPECT_EQ(trace_.Count("gone.Ping"), 0);
  EXPECT_EQ(trace_.Count("gone.Pong"), 0);
  EXPECT_TRUE(kept->IsInvoking("Ping"));
}

TEST_F(SceneLoad, ClearsInstanceWhenTheEngineGoesAway) {
  {
    Engine inner;
    inner.CreateObject("m").AddComponent<Manager>();
    inner.Step(kFrame);
    EXPECT_NE(Manager::instance, nullptr);
  }
  EXPECT_EQ(Manager::instance, nullptr);
}

TEST_F(SceneLoad, UnknownSceneIsLoggedAndIgnored) {
  LogCapture log;
  engine_.LoadScene("Main Menu");
  engine_.LoadScene("Nowhere");
  engine_.LoadScene(7);
  engine_.Step(kFrame);
  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_TRUE(log.Contains("7"));
  EXPECT_EQ(engine_.activeSceneName(), "Main Menu");
}

}  // namespace
}  // namespace ld::engine
