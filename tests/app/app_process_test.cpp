// The game binary end to end: a window under a virtual X server draws a real picture, no display
// gives a clear hint, headless runs finish, and a bad command line is refused.
#include <gtest/gtest.h>

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_store.h"
#include "png_reader.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string err;
};

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

fs::path TempDir() {
  const fs::path dir =
      fs::temp_directory_path() / ("lanedash_app_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

// The home folder every run of the game sees: the player's own saves are never in reach, even when
// a run is not given --prefs.
fs::path TestHome() {
  return TempDir() / "home";
}

// Runs the game with `args` (already quoted) behind an environment prefix, capturing stderr.
RunResult RunGame(const std::string& envPrefix, const std::string& args) {
  static int counter = 0;
  const fs::path err = TempDir() / ("stderr_" + std::to_string(counter++) + ".txt");
  fs::create_directories(TestHome());
  const std::string command =
      "env -u XDG_DATA_HOME -u LANEDASH_PREFS HOME=" + Quote(TestHome().string()) + " " +
      envPrefix + " " + Quote(LD_APP_BINARY) + " " + args + " >/dev/null 2>" + Quote(err.string());
  const int status = std::system(command.c_str());
  RunResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  result.err = text.str();
  return result;
}

std::string PrefsArg(const std::string& name) {
  return "--prefs " + Quote((TempDir() / name).string());
}

// A display for the window tests: the one given (xvfb-run), else an Xvfb of our own.
class Display {
 public:
  Display() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
      name_ = d;
      return;
    }
    for (const char* xvfb : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
      if (!fs::exists(xvfb)) continue;
      const int number = 150 + static_cast<int>(::getpid() % 500);
      const std::string display = ":" + std::to_string(number);
      const char* argv[] = {xvfb,           display.c_str(), "-screen", "0",
                            "1280x1024x24", "-nolisten",     "tcp",     nullptr};
      if (posix_spawn(&pid_, xvfb, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return;
      const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
      for (int i = 0; i < 100 && !fs::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (fs::exists(socket)) name_ = display;
      return;
    }
  }
  ~Display() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  pid_t pid_ = -1;
};

Display& SharedDisplay() {
  static Display display;
  return display;
}

// Leak reports from the GL driver and the X libraries are not ours to fix.
std::string SanitizerEnv() {
  return "LSAN_OPTIONS=" + Quote("suppressions=" + std::string(LD_SOURCE_DIR) +
                                 "/tests/app/lsan.supp:print_suppressions=0");
}

// A window on `display` with no sound device. The GL driver is unloaded before the leak check
// runs, so what it keeps shows up from an unknown module that no suppression can name: leak
// checking stays on for the headless runs, which run the same game code, and is off here.
std::string WindowEnv(const std::string& display) {
  return "DISPLAY=" + Quote(display) + " SDL_AUDIODRIVER=dummy " + SanitizerEnv() +
         " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";
}

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, rows top down
};

bool LoadPicture(const fs::path& path, Picture& out) {
  ld::test::PngPicture png;
  if (!ld::test::ReadPng(path.string(), png)) return false;
  out.width = png.width;
  out.height = png.height;
  out.rgb.resize(static_cast<size_t>(png.width * png.height));
  for (size_t i = 0; i < out.rgb.size(); ++i) {
    const std::uint8_t* p = &png.rgba[i * 4];
    out.rgb[i] = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
  }
  return true;
}

TEST(AppWindow, SampleSceneScreenshotIsARealPicture) {
  const std::string& display = SharedDisplay().name();
  if (display.empty()) GTEST_SKIP() << "no X display and no Xvfb to start one";
  const fs::path shot = TempDir() / "sample.png";
  fs::remove(shot);
  const RunResult run =
      RunGame(WindowEnv(display), "--scene sample --frames 120 --screenshot " +
                                      Quote(shot.string()) + " " + PrefsArg("window.db"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Picture picture;
  ASSERT_TRUE(LoadPicture(shot, picture)) << "not a PNG the game writes: " << shot;
  EXPECT_EQ(picture.width, 450);
  EXPECT_EQ(picture.height, 800);

  std::map<std::uint32_t, int> counts;
  for (std::uint32_t c : picture.rgb) ++counts[c];
  EXPECT_GE(counts.size(), 300u) << "a flat or nearly empty frame";
  int most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  EXPECT_LT(most, static_cast<int>(picture.rgb.size() * 6 / 10)) << "one colour covers the frame";

  // The title "开始" is drawn in warm yellow near the top: text rendering works.
  int yellow = 0;
  for (int y = 0; y < picture.height / 4; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t c = picture.rgb[static_cast<size_t>(y * picture.width + x)];
      const int r = c >> 16, g = (c >> 8) & 0xff, b = c & 0xff;
      if (r > 220 && g > 170 && g < 235 && b < 140) ++yellow;
    }
  EXPECT_GT(yellow, 400) << "the title text is missing";
}

// The game's own lines on stderr (SDL's drivers may add theirs).
std::vector<std::string> OwnLines(const std::string& err) {
  std::vector<std::string> out;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("lanedash:", 0) == 0) out.push_back(line);
  return out;
}

TEST(AppWindow, NoDisplayGivesOneLineHintAboutHeadless) {
  const struct {
    const char* what;
    std::string env;
  } cases[] = {
      {"no display set", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= "},
      // A display named but with no X server behind it.
      {"display unreachable", "env -u WAYLAND_DISPLAY DISPLAY=:4093 SDL_VIDEODRIVER= "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult run = RunGame(c.env + SanitizerEnv(), "--frames 5 " + PrefsArg("nodisplay.db"));
    EXPECT_NE(run.exitCode, 0);
    const std::vector<std::string> ours = OwnLines(run.err);
    ASSERT_EQ(ours.size(), 1u) << run.err;
    EXPECT_NE(ours[0].find("--headless"), std::string::npos) << ours[0];
  }
}

TEST(AppWindow, MissingFontNamesThePackageAndTheFlagAndKeepsRunning) {
  const std::string& display = SharedDisplay().name();
  if (display.empty()) GTEST_SKIP() << "no X display and no Xvfb to start one";
  const RunResult run =
      RunGame(WindowEnv(display), "--scene sample --frames 20 --font " +
                                      Quote((TempDir() / "no-such.ttf").string()) + " " +
                                      PrefsArg("nofont.db"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> ours = OwnLines(run.err);
  ASSERT_EQ(ours.size(), 1u) << run.err;
  EXPECT_NE(ours[0].find("fonts-wqy-microhei"), std::string::npos) << ours[0];
  EXPECT_NE(ours[0].find("--font"), std::string::npos) << ours[0];
}

TEST(AppWindow, NoAudioDeviceLeavesTheGameRunningSilently) {
  const std::string& display = SharedDisplay().name();
  if (display.empty()) GTEST_SKIP() << "no X display and no Xvfb to start one";
  const RunResult run =
      RunGame(WindowEnv(display) + " SDL_AUDIODRIVER=no-such-driver",  // the later one wins
              "--scene 'Main Menu' --frames 30 " + PrefsArg("noaudio.db"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("playing silently"), std::string::npos) << run.err;
  EXPECT_TRUE(OwnLines(run.err).empty()) << run.err;
}

TEST(AppHeadless, EverySceneRunsAndExitsCleanly) {
  for (const char* scene : {"Main Menu", "Game Play", "sample"}) {
    const RunResult run = RunGame(SanitizerEnv(), "--headless --frames 120 --seed 7 --scene " +
                                                      Quote(scene) + " " + PrefsArg("headless.db"));
    EXPECT_EQ(run.exitCode, 0) << scene << "\n" << run.err;
  }
  const RunResult tenFrames =
      RunGame(SanitizerEnv(), "--headless --frames 10 " + PrefsArg("ten.db"));
  EXPECT_EQ(tenFrames.exitCode, 0) << tenFrames.err;
}

TEST(AppHeadless, ProgressIsSavedAcrossLaunches) {
  // Every run scene start counts a game played ("GP"); the count must reach the file each launch.
  const fs::path file = TempDir() / "progress.db";
  fs::remove(file);
  for (int launch = 0; launch < 2; ++launch) {
    const RunResult run =
        RunGame(SanitizerEnv(),
                "--headless --frames 30 --scene 'Game Play' --prefs " + Quote(file.string()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  ld::prefs::SqliteStore store(file);
  ASSERT_TRUE(store.persistent());
  EXPECT_EQ(store.GetInt("GP"), 2);
}

TEST(AppHeadless, RecordedSessionReplaysToTheSameSavedTotals) {
  // A tap, a few swipes, then straight on into whatever comes: the run ends in a crash.
  const fs::path script = TempDir() / "swipes.txt";
  std::ofstream(script) << "# start, left, jump, right, roll\n"
                           "10 down 360 640\n12 up 360 640\n"
                           "80 down 360 640\n83 up 200 640\n"
                           "150 down 360 640\n153 up 360 800\n"
                           "220 down 360 640\n223 up 520 640\n"
                           "290 down 360 640\n293 up 360 480\n";
  const fs::path recording = TempDir() / "recording.txt";
  const fs::path live = TempDir() / "live.db", again = TempDir() / "again.db";
  fs::remove(live);
  fs::remove(again);
  const std::string common = "--headless --scene 'Game Play' --seed 5 --frames 2400 ";
  const RunResult first =
      RunGame(SanitizerEnv(), common + "--input " + Quote(script.string()) + " --record " +
                                  Quote(recording.string()) + " --prefs " + Quote(live.string()));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // The recording alone (its seed and screen inside) plays the same session again.
  const RunResult second =
      RunGame(SanitizerEnv(), "--headless --scene 'Game Play' --input " +
                                  Quote(recording.string()) + " --prefs " + Quote(again.string()));
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ld::prefs::SqliteStore a(live), b(again);
  ASSERT_GT(a.GetInt("TotalDistance"), 0) << "the recorded run should have ended and been saved";
  for (const char* key : {"TotalCoins", "TotalDistance", "BestDistance", "TotalDiamonds", "GP"})
    EXPECT_EQ(a.GetInt(key), b.GetInt(key)) << key;
}

// The pause screen driven as a player does, by presses where its buttons show on a 720x1280
// screen: pause, resume (and its countdown), lose and regain the focus, pause, restart, pause, main
// menu. The log says what happened, in order; the store counts the two runs.
TEST(AppHeadless, PauseResumeRestartAndMainMenuByPressesOnTheButtons) {
  // Button centres at 720x1280 (y up): the HUD's pause button at the top centre, and on the pause
  // panel's card resume, restart and main menu, one under the other.
  const std::string pause = " 360 1206\n", resume = " 360 777\n", restart = " 360 630\n",
                    mainMenu = " 360 494\n";
  const auto click = [](int frame, const std::string& at) {
    return std::to_string(frame) + " down" + at + std::to_string(frame + 2) + " up" + at;
  };
  const fs::path script = TempDir() / "pause_paths.txt";
  std::ofstream(script) << click(10, " 360 300\n")                   // tap to start
                        << click(70, pause) << click(100, resume)    // the countdown: 180 frames
                        << "320 focus-lost\n330 focus-gained\n"      // paused, counted down again
                        << click(560, pause) << click(580, restart)  // a fresh run
                        << click(600, " 360 300\n") << click(660, pause) << click(680, mainMenu);
  const fs::path prefs = TempDir() / "pause_paths.db";
  fs::remove(prefs);
  const RunResult run = RunGame(SanitizerEnv(),
                                "--headless --scene 'Game Play' --seed 1 --size "
                                "720x1280 --frames 700 --input " +
                                    Quote(script.string()) + " --prefs " + Quote(prefs.string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const char* expected[] = {
      "[AdvertisingSystem] ADShowNative",    "design event \"Game Pause \"",
      "[PauseScreenScript] the run goes on", "the app is not in front: the run pauses",
      "[PauseScreenScript] the run goes on", "[AdvertisingSystem] ADShowNative",
      "design event \"Game Pause \"",        "[AdvertisingSystem] ADShowTable",
      "design event \"Game Restart \"",      "loading scene 'Game Play'",
      "[AdvertisingSystem] ADShowNative",    "design event \"Game Pause \"",
      "[AdvertisingSystem] ADShowNative",    "loading scene 'Main Menu'",
  };
  std::size_t at = run.err.find("loading scene 'Game Play'");
  ASSERT_NE(at, std::string::npos) << run.err;
  for (const char* line : expected) {
    const std::size_t next = run.err.find(line, at + 1);
    ASSERT_NE(next, std::string::npos) << "missing, or out of order: " << line << "\n" << run.err;
    at = next;
  }
  ld::prefs::SqliteStore store(prefs);
  EXPECT_EQ(store.GetInt("GP"), 2) << "the restart played a second run";
}

TEST(AppCommandLine, UnreadableScriptLinesAreReportedWithTheirNumbers) {
  const fs::path script = TempDir() / "broken.txt";
  std::ofstream(script) << "10 down 1 2\n# fine\n12 sideways 3 4\n14 up 1\n";
  const RunResult run = RunGame(
      SanitizerEnv(), "--headless --input " + Quote(script.string()) + " " + PrefsArg("broken.db"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 4"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("line 1:"), std::string::npos) << run.err;
  const RunResult missing =
      RunGame(SanitizerEnv(), "--headless --input /nonexistent/script.txt " + PrefsArg("m.db"));
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;
  // A folder is no script: refused, not played as an empty one.
  const RunResult folder = RunGame(
      SanitizerEnv(), "--headless --input " + Quote(TempDir().string()) + " " + PrefsArg("f.db"));
  EXPECT_EQ(folder.exitCode, 2);
  EXPECT_NE(folder.err.find("folder"), std::string::npos) << folder.err;
  // A flood of bad lines: the first few, then a count.
  const fs::path flood = TempDir() / "flood.txt";
  {
    std::ofstream out(flood);
    for (int i = 0; i < 20000; ++i) out << "nonsense line " << i << "\n";
  }
  const RunResult many = RunGame(
      SanitizerEnv(), "--headless --input " + Quote(flood.string()) + " " + PrefsArg("fl.db"));
  EXPECT_EQ(many.exitCode, 2);
  EXPECT_LE(OwnLines(many.err).size(), 12u);
  EXPECT_NE(many.err.find("19990 more bad lines"), std::string::npos) << many.err;
}

TEST(AppCommandLine, BadArgumentsPrintUsageAndExit2) {
  const std::string cases[] = {
      "--bogus",
      "--frames",
      "--frames -3",
      "--frames ten",
      "--size 10",
      "--size 0x800",
      "--scene Nowhere --headless",
      "--headless --frames 5 --screenshot out.png",
      "--screenshot out.png",
      "--now 2026-13-01T00:00:00",
      "--antialias 8x",
      "--fps -1",
      "--fps 1001",
      "--fps fast",
      // Outputs that could not be written are refused at the start, not after the session.
      "--frames 5 --screenshot /nonexistent/folder/shot.png",
      "--frames 5 --screenshot /",
      "--headless --frames 5 --record /nonexistent/folder/session.txt",
  };
  fs::remove_all(TestHome());
  for (const std::string& args : cases) {
    const RunResult run = RunGame(SanitizerEnv(), args);
    EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.err;
    EXPECT_NE(run.err.find("usage: lanedash"), std::string::npos) << args;
    // A refused command line opens nothing: no saves appear in the (test's) home folder.
    EXPECT_TRUE(fs::is_empty(TestHome())) << args << " made files in the home folder";
    fs::remove_all(TestHome());
  }
  // Numbers out of range say so and give the range, rather than call the number malformed.
  const struct {
    const char* args;
    const char* says;
  } ranges[] = {
      {"--headless --seed -1",
       "--seed is too small: it takes a whole number from 0 to "
       "18446744073709551615, not '-1'"},
      {"--headless --frames 99999999999999999999", "--frames is too large"},
      {"--headless --frames ten", "--frames needs a whole number from 0 to 2147483647"},
  };
  for (const auto& c : ranges) {
    const RunResult run = RunGame(SanitizerEnv(), c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << "\n" << run.err;
  }
  const RunResult help = RunGame(SanitizerEnv(), "--help");
  EXPECT_EQ(help.exitCode, 0);
}

}  // namespace

namespace {

// Holds a store file as a running copy of the game would.
struct RunningCopy {
  explicit RunningCopy(const fs::path& file) : store(file) {}
  ld::prefs::SqliteStore store;
};

TEST(AppHeadless, ASecondCopyPlaysWithoutSavingAndSaysSo) {
  const fs::path file = TempDir() / "two-copies.db";
  fs::remove(file);
  {
    RunningCopy first(file);
    first.store.SetInt("GP", 40);
    ASSERT_TRUE(first.store.Commit());
    const RunResult second = RunGame(SanitizerEnv(),
                                     "--headless --frames 30 --scene 'Game Play' "
                                     "--prefs " +
                                         Quote(file.string()));
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.err.find("another copy of the game"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("plays without saving"), std::string::npos) << second.err;
    // Nor does it write its run over the first copy's last run; it says why, plainly.
    EXPECT_NE(second.err.find("runs are kept for watching in this session only: another copy"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(second.err.find("could not keep the run"), std::string::npos) << second.err;
    first.store.SetInt("GP", first.store.GetInt("GP") + 1);  // the first copy plays on
    ASSERT_TRUE(first.store.Commit());
  }
  // Alone, the game saves again.
  const RunResult alone = RunGame(SanitizerEnv(),
                                  "--headless --frames 30 --scene 'Game Play' "
                                  "--prefs " +
                                      Quote(file.string()));
  EXPECT_EQ(alone.exitCode, 0) << alone.err;
  EXPECT_EQ(alone.err.find("another copy"), std::string::npos) << alone.err;
  ld::prefs::SqliteStore store(file);
  EXPECT_EQ(store.GetInt("GP"), 42) << "41 from the first copy, one more from the lone launch";
}

TEST(AppWindow, ASecondCopySaysSoInItsWindow) {
  const std::string& display = SharedDisplay().name();
  if (display.empty()) GTEST_SKIP() << "no X display and no Xvfb to start one";
  const fs::path file = TempDir() / "window-two.db";
  const fs::path shot = TempDir() / "second-copy.png";
  fs::remove(shot);
  RunningCopy first(file);
  const RunResult run =
      RunGame(WindowEnv(display), "--scene 'Main Menu' --frames 30 --screenshot " +
                                      Quote(shot.string()) + " --prefs " + Quote(file.string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Picture picture;
  ASSERT_TRUE(LoadPicture(shot, picture)) << "not a PNG the game writes: " << shot;
  // The notice is a dark red band across the bottom of the window.
  int red = 0, area = 0;
  for (int y = picture.height - 14; y < picture.height - 2; ++y)
    for (int x = 0; x < picture.width; ++x, ++area) {
      const std::uint32_t c = picture.rgb[static_cast<size_t>(y * picture.width + x)];
      const int r = c >> 16, g = (c >> 8) & 0xff, b = c & 0xff;
      if (r > 100 && r < 190 && g < 70 && b < 70) ++red;
    }
  EXPECT_GT(red, area / 2) << "no notice band at the bottom of the window";
}

}  // namespace

namespace {

// Runs the game with stdout captured too.
struct Output {
  int exitCode = -1;
  std::string out, err;
};

// envPrefix: more of the environment (a window's, say); the sanitizers' by default.
Output RunGameWithOutput(const std::string& args, const std::string& envPrefix = SanitizerEnv()) {
  static int counter = 0;
  const int n = counter++;
  const fs::path out = TempDir() / ("stdout_" + std::to_string(n) + ".txt");
  const fs::path err = TempDir() / ("stderr_" + std::to_string(n) + ".txt");
  const std::string command =
      "env -u XDG_DATA_HOME -u LANEDASH_PREFS HOME=" + Quote(TestHome().string()) + " " +
      envPrefix + " " + Quote(LD_APP_BINARY) + " " + args + " >" + Quote(out.string()) + " 2>" +
      Quote(err.string());
  const int status = std::system(command.c_str());
  Output result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const auto read = [](const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  result.out = read(out);
  result.err = read(err);
  return result;
}

TEST(AppHeadless, EndsWithOneLineSayingWhatHappened) {
  const Output run =
      RunGameWithOutput("--headless --frames 90 --scene 'Game Play' " + PrefsArg("line.db"));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "lanedash: 90 frames, run Start, distance 0, score 0, coins 0, gems 0\n");
  const Output menu =
      RunGameWithOutput("--headless --frames 5 --scene 'Main Menu' " + PrefsArg("line.db"));
  EXPECT_EQ(menu.out, "lanedash: 5 frames, no run in this scene\n");
}

TEST(AppHeadless, ABotStartedOnTheMainMenuPressesPlayAndRuns) {
  // The main menu is the default scene: the bot starts a run there as a player would.
  const Output run = RunGameWithOutput("--headless --bot --frames 900 " + PrefsArg("menu-bot.db"));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("run Playing, distance "), std::string::npos) << run.out;
}

// The autopilot presses during the frame, on the physics tick: its recording must hold those
// presses, and play the same run (through game over and the restart button) without the bot. It
// tires after 40 s of each run, so that runs end.
TEST(AppHeadless, ABotSessionReplaysToTheSameStoreAndTheSameEnd) {
  const fs::path recording = TempDir() / "bot-recording.txt";
  const fs::path live = TempDir() / "bot-live.db", again = TempDir() / "bot-again.db";
  for (const fs::path& f : {live, again}) fs::remove(f);
  const Output first = RunGameWithOutput(
      "--headless --scene 'Game Play' --bot-tires 40 --seed 7 --frames 7000 --record " +
      Quote(recording.string()) + " --prefs " + Quote(live.string()));
  ASSERT_EQ(first.exitCode, 0);
  const Output second =
      RunGameWithOutput("--headless --scene 'Game Play' --input " + Quote(recording.string()) +
                        " --prefs " + Quote(again.string()));
  ASSERT_EQ(second.exitCode, 0);
  EXPECT_EQ(first.out, second.out);
  EXPECT_NE(first.out.find("7000 frames, run"), std::string::npos) << first.out;
  ld::prefs::SqliteStore a(live), b(again);
  EXPECT_GE(a.GetInt("GP"), 2) << "the bot should have restarted from the game-over panel";
  for (const char* key : {"TotalCoins", "TotalDistance", "BestDistance", "TotalDiamonds", "GP"})
    EXPECT_EQ(a.GetInt(key), b.GetInt(key)) << key;
}

TEST(AppHeadless, ScriptedShopSessionBuysACharacterAndAnOutfitAndRunsWithThem) {
  // A store with gems to spend; then, on the character screen at 450 x 800: next, buy Juno (250),
  // try on and buy her "Candy" (40), press 开始 and run a little.
  const fs::path file = TempDir() / "shop.db";
  fs::remove(file);
  {
    ld::prefs::SqliteStore seed(file);
    seed.SetInt("TotalDiamonds", 400);
    ASSERT_TRUE(seed.Commit());
  }
  const fs::path script = TempDir() / "shop.txt";
  {
    std::ofstream out(script);
    out << "10 down 326 217\n12 up 326 217\n"   // the characters button of the main screen
           "30 down 402 425\n32 up 402 425\n"   // next character
           "50 down 225 76\n52 up 225 76\n"     // buy her
           "70 down 125 161\n72 up 125 161\n"   // her second outfit
           "90 down 225 76\n92 up 225 76\n"     // buy it
           "110 down 225 76\n112 up 225 76\n";  // 开始
  }
  const RunResult run =
      RunGame(SanitizerEnv(), "--headless --frames 200 --size 450x800 --input " +
                                  Quote(script.string()) + " --prefs " + Quote(file.string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ld::prefs::SqliteStore store(file);
  ASSERT_TRUE(store.persistent());
  ld::prefs::PlayerPrefs::SetStore(&store);
  EXPECT_EQ(store.GetInt("Santa", -1), 1);
  EXPECT_EQ(store.GetInt("TotalDiamonds"), 110);
  EXPECT_EQ(store.GetInt("GP"), 1) << "the run started";
  EXPECT_EQ(ld::prefs::PlayerPrefsX::GetBoolArray("Owned"), (std::vector<bool>{true, true, false}));
  const std::vector<bool> dresses = ld::prefs::PlayerPrefsX::GetBoolArray("OwnedDresses");
  ASSERT_GE(dresses.size(), 8u);
  EXPECT_TRUE(dresses[7]);
  EXPECT_FALSE(dresses[8]);
  ld::prefs::PlayerPrefs::SetStore(nullptr);
}

// The menu driven headless by a script of presses at the buttons' screen positions (720x1280,
// y up): the start button leads into a run that a tap starts; the back key opens the exit panel,
// whose QUIT ends the session there and then.
// The games service's sign-in is remembered across starts once answered, and so is a sign-out.
TEST(AppHeadless, TheSignInIsRememberedAcrossStarts) {
  const fs::path dir = TempDir() / "sign-in";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string prefs = "--prefs " + Quote((dir / "prefs.db").string());
  // LEADERBOARD (720x1280, y up), then SIGN IN on the question it asks.
  const fs::path ask = dir / "ask.txt";
  std::ofstream(ask) << "10 down 522 234\n12 up 522 234\n40 down 228 524\n42 up 228 524\n";
  const fs::path open = dir / "open.txt";
  std::ofstream(open) << "10 down 522 234\n12 up 522 234\n";
  const auto menu = [&](const fs::path& script) {
    return RunGame(SanitizerEnv(), "--headless --size 720x1280 --frames 60 --input " +
                                       Quote(script.string()) + " " + prefs);
  };
  const RunResult first = menu(ask);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.err.find("sign-in accepted"), std::string::npos) << first.err;
  const RunResult second = menu(open);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.err.find("asking the player to sign in"), std::string::npos)
      << "signed in from the last start: " << second.err;
  EXPECT_NE(second.err.find("showing leaderboard"), std::string::npos) << second.err;
}

// The menu's WATCH LAST RUN button plays the last run headless as it does in a window.
TEST(AppHeadless, TheMenusWatchLastRunButtonWorksHeadless) {
  const fs::path dir = TempDir() / "watch-headless";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string prefs = "--prefs " + Quote((dir / "prefs.db").string());
  const RunResult run =
      RunGame(SanitizerEnv(), "--headless --scene 'Game Play' --bot --frames 400 " + prefs);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(fs::is_regular_file(dir / "last-run.txt")) << run.err;
  // The button's centre at 720x1280 (y up), at the right of the store links' row.
  const fs::path script = dir / "watch.txt";
  std::ofstream(script) << "10 down 590 100\n12 up 590 100\n";
  const RunResult watch =
      RunGame(SanitizerEnv(), "--headless --size 720x1280 --frames 60 --input " +
                                  Quote(script.string()) + " " + prefs);
  ASSERT_EQ(watch.exitCode, 0) << watch.err;
  EXPECT_NE(watch.err.find("[Replay] watching " + (dir / "last-run.txt").string()),
            std::string::npos)
      << watch.err;
  fs::remove_all(dir);
}

TEST(AppHeadless, AMenuScriptStartsARunOrLeavesThroughTheExitPanel) {
  const fs::path start = TempDir() / "menu-start.txt";
  std::ofstream(start) << "# start, then a tap in the run\n"
                          "10 down 360 467\n12 up 360 467\n"
                          "60 down 360 640\n62 up 360 640\n";
  const Output run = RunGameWithOutput("--headless --size 720x1280 --frames 200 --input " +
                                       Quote(start.string()) + " " + PrefsArg("menu-start.db"));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("200 frames, run Playing"), std::string::npos) << run.out;

  const fs::path leave = TempDir() / "menu-exit.txt";
  std::ofstream(leave) << "# the back key, then QUIT on the exit panel\n"
                          "10 back\n"
                          "70 down 492 571\n72 up 492 571\n";
  const Output quit = RunGameWithOutput("--headless --size 720x1280 --frames 600 --input " +
                                        Quote(leave.string()) + " " + PrefsArg("menu-exit.db"));
  ASSERT_EQ(quit.exitCode, 0);
  EXPECT_NE(quit.out.find("lanedash: 73 frames"), std::string::npos)
      << "quit on the frame after the release: " << quit.out;
}

// The first frame's texts are rendered before the window opens, while the GL driver loads: drawing
// that frame finds every one of them made, in the menu and in a run, at a phone's size and a
// small window's.
TEST(AppWindow, TheFirstFramesTextsAreMadeBeforeTheWindow) {
  const std::string& display = SharedDisplay().name();
  if (display.empty()) GTEST_SKIP() << "no X display and no Xvfb to start one";
  int n = 0;
  for (const char* args :
       {"--scene 'Main Menu' --size 720x1280", "--scene 'Main Menu' --size 450x800",
        "--scene 'Game Play' --size 540x960"}) {
    const Output run = RunGameWithOutput(std::string(args) + " --frames 3 --stats " +
                                             PrefsArg("texts-" + std::to_string(n++) + ".db"),
                                         WindowEnv(display));
    ASSERT_EQ(run.exitCode, 0) << args;
    int before = -1, drawing = -1;
    const std::size_t at = run.out.find("first frame texts: ");
    ASSERT_NE(at, std::string::npos) << args << "\n" << run.out;
    ASSERT_EQ(std::sscanf(run.out.c_str() + at,
                          "first frame texts: %d made before the window, %d while drawing", &before,
                          &drawing),
              2)
        << run.out;
    EXPECT_GT(before, 0) << args;
    EXPECT_EQ(drawing, 0) << args;
  }
}

// Shader programs are kept beside the saves and loaded on the next start instead of compiled; the
// picture is the same either way. A kept file that is damaged is compiled again and kept anew.
TEST(AppWindow, ShadersKeptFromAnEarlierStartDrawTheSamePicture) {
  const std::string& display = SharedDisplay().name();
  if (display.empty()) GTEST_SKIP() << "no X display and no Xvfb to start one";
  const fs::path dir = TempDir() / "kept-programs";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto start = [&](int n, Picture& picture) {
    const fs::path shot = dir / ("shot-" + std::to_string(n) + ".png");
    const Output run = RunGameWithOutput(
        "--scene 'Main Menu' --size 450x800 --frames 20 --stats --prefs " +
            Quote((dir / "saves.db").string()) + " --screenshot " + Quote(shot.string()),
        WindowEnv(display));
    EXPECT_EQ(run.exitCode, 0) << "start " << n << ":\n" << run.err;
    EXPECT_TRUE(LoadPicture(shot, picture)) << shot;
    int loaded = -1;
    const std::size_t at = run.out.find("shader programs: ");
    if (at != std::string::npos)
      std::sscanf(run.out.c_str() + at, "shader programs: %d from kept binaries", &loaded);
    return loaded;
  };
  const auto kept = [&] {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir / "gl-programs"))
      files.push_back(entry.path());
    return files;
  };
  Picture compiled, loaded, again;
  EXPECT_EQ(start(1, compiled), 0);
  if (!fs::exists(dir / "gl-programs")) GTEST_SKIP() << "this GL driver offers no program binaries";
  const std::vector<fs::path> files = kept();
  ASSERT_GE(files.size(), 2u);
  EXPECT_EQ(start(2, loaded), static_cast<int>(files.size()));
  EXPECT_EQ(loaded.rgb, compiled.rgb);

  std::fstream damaged(files.front(), std::ios::binary | std::ios::in | std::ios::out);
  damaged.seekg(-1, std::ios::end);
  const char last = static_cast<char>(damaged.get());
  damaged.seekp(-1, std::ios::end);
  damaged.put(static_cast<char>(last ^ 0x5a));
  damaged.close();
  EXPECT_EQ(start(3, again), static_cast<int>(files.size()) - 1);
  EXPECT_EQ(again.rgb, compiled.rgb);
  EXPECT_EQ(start(4, again), static_cast<int>(files.size())) << "the damaged one was kept anew";
  EXPECT_EQ(kept().size(), files.size());
}

}  // namespace
