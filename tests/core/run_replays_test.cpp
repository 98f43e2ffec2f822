// Watching the last run: a run played from the menu is recorded, and its recording, played in a
// fresh session from a different seed, is the same run: the same final score and the same store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "core/game_play_gui.h"
#include "core/game_settings.h"
#include "core/my_game.h"
#include "core/run_replays.h"
#include "platform/engine/engine.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/scene_registry.h"
#include "support/ends_in_time.h"

namespace ld {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// Past the crash and the summary a second later: the balances are written.
constexpr int kRunFrames = 400;

std::filesystem::path TempFile(const char* name) {
  return std::filesystem::temp_directory_path() /
         (std::string("lanedash-") + name + "-" + std::to_string(::getpid()) + ".txt");
}

prefs::MemoryStore keysOf(const std::map<std::string, double>& values,
                          const prefs::MemoryStore& kinds) {
  prefs::MemoryStore out;
  for (const auto& [key, value] : values) {
    const prefs::Entry* e = kinds.Find(key);
    if (e) out.Put(key, *e);
  }
  return out;
}

// A session of the game with runs recorded into `file`.
struct Game {
  explicit Game(std::uint64_t seed, const std::filesystem::path& file,
                glm::ivec2 screen = {720, 1280})
      : engine(
            engine::EngineConfig{.seed = seed, .screenWidth = screen.x, .screenHeight = screen.y}) {
    prefs::PlayerPrefs::SetStore(&store);
    MyGame::gameState = MyGame::GameState::None;
    MyGame::bestScore = 0;
    scenes::RegisterScenes(engine);
    replays = std::make_unique<RunReplays>(engine, store, file);
  }
  ~Game() {
    replays.reset();
    prefs::PlayerPrefs::SetStore(nullptr);
  }
  void Frame() { engine.Step(replays->BeforeStep(engine.input(), kDt)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The value every key of `keys` reads as through the store the game plays against now.
  std::map<std::string, double> Values(const prefs::MemoryStore& keys) const {
    std::map<std::string, double> out;
    const prefs::Store* now = prefs::PlayerPrefs::store();
    for (const auto& [key, entry] : keys.entries())
      out[key] = entry.kind == prefs::EntryKind::Int ? double(now->GetInt(key, -7))
                                                     : double(now->GetFloat(key, -7.0f));
    return out;
  }

  prefs::MemoryStore store;
  engine::Engine engine;
  std::unique_ptr<RunReplays> replays;
};

TEST(RunReplays, ARecordedRunReplaysToTheSameScoreAndStoreAndPaysNothing) {
  const std::filesystem::path file = TempFile("last-run");
  std::filesystem::remove(file);
  int score = 0;
  std::map<std::string, double> after;
  prefs::MemoryStore kinds;  // the keys the run left, with their kinds
  {
    Game game(1, file);
    game.engine.LoadScene("Main Menu");
    game.Frames(30);
    ASSERT_FALSE(engine::Application::lastRunAvailable());
    game.engine.LoadScene("Game Play");  // as the start button does
    auto& in = game.engine.input();
    for (int f = 0; f < kRunFrames; ++f) {
      // Tap to start, then one swipe right into the first block's train.
      if (f == 10 || f == 20) in.PressPrimary({360, 500});
      if (f == 12) in.ReleasePrimary({360, 500});
      if (f == 24) in.ReleasePrimary({480, 500});
      game.Frame();
    }
    ASSERT_EQ(MyGame::gameState, MyGame::GameState::GameOver);
    score = GamePlayGUI::instance->score;
    after = game.Values(game.store);
    kinds = game.store;
    ASSERT_GT(after.count("TotalCoins") + after.count("TotalDiamondsPick"), 0u);
    game.engine.LoadScene("Main Menu");
    game.Frame();
    ASSERT_TRUE(std::filesystem::exists(file)) << "the run is kept once another scene loads";
  }
  {
    // Another seed and an empty store, as on another machine: the recording brings what matters.
    Game game(99, file);
    std::string error;
    ASSERT_TRUE(game.replays->Watch(file, error)) << error;
    game.Frames(kRunFrames);
    ASSERT_TRUE(game.replays->replaying());
    EXPECT_TRUE(engine::Application::replaying());
    EXPECT_EQ(MyGame::gameState, MyGame::GameState::GameOver);
    EXPECT_EQ(GamePlayGUI::instance->score, score);
    // Key by key, through the store the replay plays against.
    EXPECT_EQ(game.Values(keysOf(after, kinds)), after);
    EXPECT_TRUE(game.store.entries().empty()) << "watching a run writes nothing of it";
    // The recording's end (it was kept as the menu loaded) takes the replay back to the menu.
    game.Frames(5);
    EXPECT_FALSE(game.replays->replaying());
    EXPECT_EQ(game.engine.activeSceneName(), "Main Menu");
    EXPECT_FALSE(engine::Application::replaying());
  }
  std::filesystem::remove(file);
}

// Whether two shown interface elements overlap on screen.
bool Overlap(const char* a, const char* b) {
  const engine::GameObject* x = engine::GameObject::Find(a);
  const engine::GameObject* y = engine::GameObject::Find(b);
  EXPECT_NE(x, nullptr) << a;
  EXPECT_NE(y, nullptr) << b;
  if (!x || !y) return false;
  const engine::UIRect r = x->GetComponent<engine::RectTransform>()->screenRect();
  const engine::UIRect q = y->GetComponent<engine::RectTransform>()->screenRect();
  return r.x < q.x + q.width && q.x < r.x + r.width && r.y < q.y + q.height && q.y < r.y + r.height;
}

TEST(RunReplays, TheReplayMarkCoversNothingAndGoesWithTheRunsEnd) {
  const std::filesystem::path file = TempFile("mark");
  std::filesystem::remove(file);
  Game game(3, file);
  game.engine.LoadScene("Game Play");
  auto& in = game.engine.input();
  for (int f = 0; f < 300; ++f) {
    if (f == 10 || f == 20) in.PressPrimary({360, 500});
    if (f == 12) in.ReleasePrimary({360, 500});
    if (f == 24) in.ReleasePrimary({480, 500});
    game.Frame();
  }
  ASSERT_EQ(MyGame::gameState, MyGame::GameState::GameOver);
  engine::Application::WatchLastRun();
  game.Frames(5);  // the start card and "GET READY", before the recorded tap
  ASSERT_TRUE(game.replays->replaying());
  for (const char* other : {"Loading", "Tap To Start", "Replay Skip Hint"})
    EXPECT_FALSE(Overlap("Replay Mark", other)) << other;
  EXPECT_FALSE(Overlap("Replay Skip Hint", "Loading"));
  game.Frames(200);  // the run's end: the game-over panel grows in
  ASSERT_EQ(MyGame::gameState, MyGame::GameState::GameOver);
  EXPECT_EQ(engine::GameObject::Find("Replay Mark"), nullptr) << "gone from over the buttons";
  EXPECT_EQ(engine::GameObject::Find("Replay Skip Hint"), nullptr);
  std::filesystem::remove(file);
}

TEST(RunReplays, WatchingFromTheGameOverPanelPlaysTheRunJustPlayedAndAPressSkipsIt) {
  const std::filesystem::path file = TempFile("watch");
  std::filesystem::remove(file);
  Game game(3, file);
  game.engine.LoadScene("Game Play");
  auto& in = game.engine.input();
  for (int f = 0; f < 300; ++f) {
    if (f == 10 || f == 20) in.PressPrimary({360, 500});
    if (f == 12) in.ReleasePrimary({360, 500});
    if (f == 24) in.ReleasePrimary({480, 500});
    game.Frame();
  }
  ASSERT_EQ(MyGame::gameState, MyGame::GameState::GameOver);
  const std::int32_t coins = game.store.GetInt("TotalCoins", 0);
  EXPECT_TRUE(engine::Application::lastRunAvailable()) << "the run on screen can be watched";
  engine::Application::WatchLastRun();  // the panel's button
  game.Frames(2);
  EXPECT_TRUE(game.replays->replaying());
  EXPECT_EQ(game.engine.activeSceneName(), "Game Play");
  game.Frames(12);
  EXPECT_EQ(MyGame::gameState, MyGame::GameState::Playing) << "the run again, from its start";
  in.PressPrimary({10, 10});  // the player's press skips
  game.Frames(2);
  EXPECT_FALSE(game.replays->replaying());
  EXPECT_EQ(game.engine.activeSceneName(), "Main Menu");
  game.Frames(2);
  EXPECT_EQ(game.store.GetInt("TotalCoins", 0), coins) << "the run's coins are paid once";
  std::filesystem::remove(file);
}

// The middle of a shown interface element, in screen pixels.
glm::vec2 CenterOfShown(const char* name) {
  engine::GameObject* object = engine::GameObject::Find(name);
  EXPECT_NE(object, nullptr) << name;
  if (!object) return {};
  const engine::UIRect r = object->GetComponent<engine::RectTransform>()->screenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// How a recorded run ended: its score and what the store held, key by key with their kinds.
struct RunEnd {
  int score = 0;
  std::map<std::string, double> values;
  prefs::MemoryStore kinds;
};

// Notes how the run just played ended, then leaves for the menu, which keeps the recording.
RunEnd EndOfRun(Game& game) {
  EXPECT_EQ(MyGame::gameState, MyGame::GameState::GameOver);
  RunEnd end{GamePlayGUI::instance->score, game.Values(game.store), game.store};
  game.engine.LoadScene("Main Menu");
  game.Frame();
  return end;
}

// A replay ends as `end` did, through the store it plays against.
void ExpectSameEnd(Game& game, const RunEnd& end) {
  EXPECT_EQ(MyGame::gameState, MyGame::GameState::GameOver);
  EXPECT_EQ(GamePlayGUI::instance->score, end.score);
  EXPECT_EQ(game.Values(keysOf(end.values, end.kinds)), end.values);
}

TEST(RunReplays, ARunRecordedInOneWindowSizeReplaysTheSameInAnother) {
  const std::filesystem::path file = TempFile("sizes");
  std::filesystem::remove(file);
  constexpr int kFrames = 700;  // past the pause, the countdown, the crash and the summary
  RunEnd end;
  {
    Game game(5, file);  // 720 x 1280
    game.engine.LoadScene("Game Play");
    auto& in = game.engine.input();
    glm::vec2 pause{}, resume{};
    for (int f = 0; f < kFrames; ++f) {
      if (f == 10) in.PressPrimary({360, 500});
      if (f == 12) in.ReleasePrimary({360, 500});
      // A short swipe right, 24 pixels: 15 in a window of 450, under the 20 a swipe needs there.
      if (f == 20) in.PressPrimary({360, 500});
      if (f == 24) in.ReleasePrimary({384, 500});
      // The HUD's pause button, then the pause panel's resume button, where they show.
      if (f == 30) pause = CenterOfShown("Pause");
      if (f == 30) in.PressPrimary(pause);
      if (f == 31) in.ReleasePrimary(pause);
      if (f == 40) resume = CenterOfShown("Resume");
      if (f == 40) in.PressPrimary(resume);
      if (f == 41) in.ReleasePrimary(resume);
      game.Frame();
    }
    end = EndOfRun(game);
  }
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_NE(text.find("0 size 720 1280\n"), std::string::npos) << "the size goes with the pointer";
  // A recording from before sizes were kept: no size lines, played as it was.
  const std::filesystem::path old = TempFile("sizes-old");
  {
    std::string without;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.find(" size ") == std::string::npos) without += line + "\n";
    std::ofstream(old, std::ios::binary) << without;
  }
  const struct {
    glm::ivec2 screen;
    const std::filesystem::path* recording;
  } cases[] = {{{450, 800}, &file}, {{1080, 1920}, &file}, {{720, 1280}, &old}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y));
    Game game(99, TempFile("unused"), c.screen);
    std::string error;
    ASSERT_TRUE(game.replays->Watch(*c.recording, error)) << error;
    game.Frames(kFrames);
    ASSERT_TRUE(game.replays->replaying());
    ExpectSameEnd(game, end);
  }
  std::filesystem::remove(file);
  std::filesystem::remove(old);
}

TEST(RunReplays, ASettingSwitchedOnThePauseCardMidRunIsSwitchedAgainInTheReplay) {
  const std::filesystem::path file = TempFile("mid-run-setting");
  std::filesystem::remove(file);
  constexpr int kFrames = 800;
  // Presses on the pause panel and its settings card, where the buttons show, then a run on.
  const struct {
    int frame;
    const char* name;
  } presses[] = {{30, "Pause"},
                 {40, "Pause Settings Button"},
                 {50, "Reduced Motion Switch"},
                 {60, "Pause Settings Back"},
                 {70, "Resume"}};
  RunEnd end;
  {
    Game game(8, file);
    game.engine.LoadScene("Game Play");
    auto& in = game.engine.input();
    glm::vec2 at{};
    for (int f = 0; f < kFrames; ++f) {
      if (f == 10) in.PressPrimary({360, 500});
      if (f == 12) in.ReleasePrimary({360, 500});
      for (const auto& p : presses) {
        if (f == p.frame) in.PressPrimary(at = CenterOfShown(p.name));
        if (f == p.frame + 1) in.ReleasePrimary(at);
      }
      if (f == 300) in.PressPrimary({360, 500});
      if (f == 304) in.ReleasePrimary({480, 500});
      game.Frame();
    }
    ASSERT_EQ(game.store.GetInt(GameSettings::kReducedMotion, 0), 1);
    end = EndOfRun(game);
  }
  Game game(99, TempFile("unused"), {450, 800});
  std::string error;
  ASSERT_TRUE(game.replays->Watch(file, error)) << error;
  game.Frames(kFrames);
  ExpectSameEnd(game, end);  // the switch, pressed again, among the values
  EXPECT_TRUE(game.store.entries().empty()) << "and the watcher's own settings are left alone";
  std::filesystem::remove(file);
}

TEST(RunReplays, AFileThatIsNotARecordedRunIsRefused) {
  const std::filesystem::path file = TempFile("bad");
  const struct {
    const char* text;
  } cases[] = {{"10 down 1 2\n"},
               {"#run scene Game Play\n#run random 1 2\n"},
               {"#run scene Game Play\n#run random 1 x\n#run clock 0 0 0 0 1 0\n"},
               {"#run scene Game Play\n#run random 1 2\n#run clock nan 0 0 0 1 0\n"},
               {"#run scene Game Play\n#run random 1 2\n#run clock 0 0 0 0 1 0\n#run int 5\n"},
               {"#run scene Game Play\n#run random 1 2\n#run clock 0 0 0 0 1 0\n3 sideways\n"}};
  Game game(1, TempFile("unused"));
  for (const auto& c : cases) {
    {
      std::FILE* f = std::fopen(file.c_str(), "wb");
      std::fputs(c.text, f);
      std::fclose(f);
    }
    std::string error;
    EXPECT_FALSE(game.replays->Watch(file, error)) << c.text;
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(game.replays->replaying());
  }
  std::string error;
  EXPECT_FALSE(game.replays->Watch(TempFile("missing"), error));
  std::filesystem::remove(file);
}

// What is found beside the saves at the last run's paths is never written through or waited on:
// a link at the name written aside (to the saves themselves) and FIFOs there or at the file.
TEST(RunReplays, TheLastRunIsNeverWrittenThroughALinkNorWaitedOnAtAFifo) {
  namespace fs = std::filesystem;
  const fs::path dir = TempFile("beside");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path saves = dir / "prefs.db", file = dir / RunReplays::kLastRunFileName;
  const fs::path part = file.string() + ".part";
  const std::string progress = "the player's progress";
  std::ofstream(saves) << progress;
  RunRecording run;
  run.input = InputScript::Parse("0 down 10 10\n1 up 10 10\n");
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a link to the saves at the name written aside", [&] { fs::create_symlink(saves, part); }},
      {"a FIFO at the name written aside", [&] { ASSERT_EQ(::mkfifo(part.c_str(), 0600), 0); }},
      {"a FIFO at the file", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(part);
    fs::remove(file);
    c.make();
    // A FIFO at the file is passed over when read (no run to watch), then replaced by the run.
    const int code = testing::EndsInTime(10, [&] {
      std::string error;
      if (fs::is_fifo(file) &&
          (RunRecording::Load(file.string(), error) || error.find("FIFO") == std::string::npos ||
           RunRecording::IsRunRecordingFile(file.string())))
        return 1;
      if (!run.Save(file.string(), error)) return 2;
      return RunRecording::Load(file.string(), error) ? 0 : 3;
    });
    EXPECT_EQ(code, 0) << "-1: it hung; 1: a FIFO was read; 2: not saved; 3: not read back";
    std::ifstream in(saves);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), progress);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ld
