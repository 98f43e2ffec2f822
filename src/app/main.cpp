// Lane Dash: parses the command line and runs a session in a window or headless.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/argument_checks.h"
#include "app/command_line.h"
#include "app/page_probe.h"
#include "app/run_summary.h"
#include "app/session.h"
#include "app/system_locales.h"
#include "app/window_memory.h"
#include "app/world_board_posting.h"
#include "core/game_settings.h"
#include "core/game_version.h"
#include "core/input_script.h"
#include "core/run_recording.h"
#include "core/run_replays.h"
#include "platform/prefs/platform_data_folder.h"
#ifdef LD_HAVE_WORLD_BOARD
#include "platform/net/http_world_board.h"
#endif
#ifdef LD_HAVE_SDL
#include "platform/sdl/android_host.h"
#include "platform/sdl/browser_page.h"
#include "platform/sdl/graphics_settings.h"
#include "platform/sdl/memory_policy.h"
#include "platform/sdl/preferred_locales.h"
#include "platform/sdl/sdl_front_end.h"
#include "platform/sdl/sdl_pref_folder.h"
#include "platform/sdl/startup_timeline.h"
#endif

namespace {

constexpr int kHeadlessDefaultFrames = 600;
#ifdef LD_HAVE_WORLD_BOARD
// How long the end of a session waits for the runs it handed to the world leaderboard.
constexpr std::chrono::milliseconds kBoardFlush{8000};
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef LD_HAVE_SDL
  ld::sdl::StartupTimeline::Mark("libraries");
  ld::sdl::ApplyMemoryPolicy();
  if (ld::sdl::browser::InPage()) ld::sdl::browser::SendLogToConsole();
#endif
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ld::app::ParseResult parsed = ld::app::ParseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "lanedash: %s\n%s", parsed.error.c_str(), ld::app::Usage().c_str());
    return 2;
  }
  const ld::app::CommandLine& options = *parsed.options;
  if (options.help) {
    std::fputs(ld::app::Usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("lanedash %.*s\n", static_cast<int>(ld::kGameVersion.size()),
                ld::kGameVersion.data());
    return 0;
  }
  // Everything is checked before anything is opened: a refused command line leaves no trace.
  if (const std::string problem = ld::app::CheckArguments(options); !problem.empty()) {
    std::fprintf(stderr, "lanedash: %s\n%s", problem.c_str(), ld::app::Usage().c_str());
    return 2;
  }

  // --input and --record: a script played into the input, and the session written as one. A
  // recorded run (the game keeps the last one as last-run.txt beside the saves) is watched instead.
  const bool watchRun = ld::RunRecording::IsRunRecordingFile(options.inputPath);
  const std::string scriptPath = watchRun ? std::string() : options.inputPath;
  ld::InputScriptDriver driver;
  const bool scripted = !scriptPath.empty() || !options.recordPath.empty();
  if (scripted) {
    std::vector<ld::InputScriptError> errors;
    if (!driver.Open(scriptPath, options.recordPath, errors)) {
      for (const ld::InputScriptError& e : errors) {
        if (e.line > 0)
          std::fprintf(stderr, "lanedash: %s line %d: %s\n", options.inputPath.c_str(), e.line,
                       e.message.c_str());
        else
          std::fprintf(stderr, "lanedash: %s\n", e.message.c_str());
      }
      if (const int more = driver.script().badLines - static_cast<int>(errors.size()); more > 0)
        std::fprintf(stderr, "lanedash: %s: %d more bad lines\n", options.inputPath.c_str(), more);
      return 2;
    }
  }
  // A played script brings the seed and screen it was recorded with, unless the flags say others.
  std::uint64_t seed = options.seed;
  int width = options.width;
  int height = options.height;
  bool sizeGiven = options.sizeGiven;
  if (driver.playing()) {
    if (const auto s = driver.script().seed(); s && !options.seedGiven) seed = *s;
    if (const auto z = driver.script().size(); z && !options.sizeGiven) {
      width = z->x;
      height = z->y;
      sizeGiven = true;
    }
  }

#ifdef LD_HAVE_SDL
  // Where no XDG folder is (a phone), the saves go to the folder SDL knows for the app.
  ld::prefs::SetPlatformDataFolder(&ld::sdl::SdlPrefFolder);
  // On a phone the real host activity takes the requests; it must outlive the session.
  const std::unique_ptr<ld::services::HostActivity> phoneHost = ld::sdl::MakeAndroidHost();
#endif
  ld::app::SessionOptions sessionOptions;
  sessionOptions.seed = seed;
  sessionOptions.prefsPath = options.prefsPath;
  sessionOptions.now = options.now;
  if (options.headless && sizeGiven) {
    sessionOptions.screenWidth = width;
    sessionOptions.screenHeight = height;
  }
  ld::app::Session session(sessionOptions);
#ifdef LD_HAVE_SDL
  if (phoneHost) ld::services::SetCurrentHost(phoneHost.get());
#endif
    // A first start speaks the system's language; after that the setting stays as the player left
    // it.
#ifdef LD_HAVE_SDL
  const std::vector<std::string> platformLocales = ld::sdl::PreferredLocales();
#else
  const std::vector<std::string> platformLocales;
#endif
  ld::GameSettings::ChooseLanguageOnFirstStart(
      ld::app::SystemLocales([](const char* name) { return std::getenv(name); }, platformLocales));
  if (!session.Start(options.scene)) {
    std::fprintf(stderr, "lanedash: unknown scene '%s'\n%s", options.scene.c_str(),
                 ld::app::Usage().c_str());
    return 2;
  }
  if (options.bot) session.EnableBot(options.botTiresAfter);
  ld::app::OfferPageProbe(session);
#ifdef LD_HAVE_SDL
  ld::sdl::StartupTimeline::Mark("saves");
#endif
  // Every run is recorded, to be watched again; a session without a file of saves keeps none.
  const auto savesFolder = session.savesFolder();
  const std::filesystem::path lastRun =
      savesFolder ? *savesFolder / ld::RunReplays::kLastRunFileName : std::filesystem::path();
  ld::RunReplays replays(session.engine(), session.store(), lastRun);
  if (session.secondCopy())
    replays.KeepRunsInMemory("another copy of the game is running on " + session.prefsPath() +
                             " and keeps its own last run there");
  if (watchRun) {
    std::string error;
    if (!replays.Watch(options.inputPath, error)) {
      std::fprintf(stderr, "lanedash: %s: %s\n", options.inputPath.c_str(), error.c_str());
      return 2;
    }
  }
  // The world leaderboard: finished runs are posted on the client's own thread.
#ifdef LD_HAVE_WORLD_BOARD
  std::unique_ptr<ld::net::HttpWorldBoard> worldBoard;
  if (session.savesPath())
    worldBoard = ld::net::HttpWorldBoard::Open(*session.savesPath(), options.board.value_or(""));
  else if (options.board && *options.board != "off")
    worldBoard = ld::net::HttpWorldBoard::Open({}, *options.board);
  std::optional<ld::app::WorldBoardPosting> posting;
  // The game reads the client only while it lives.
  struct ForgetBoard {
    ~ForgetBoard() { ld::services::SetCurrentWorldBoard(nullptr); }
  } forgetBoard;
  if (worldBoard) {
    ld::services::SetCurrentWorldBoard(worldBoard.get());
    posting.emplace(session.engine(), replays, *worldBoard);
  }
  // Before the session ends, the runs handed over get a moment to reach the server (what does
  // not stays with the saves for the next session).
  const auto flushBoard = [&] {
    if (!worldBoard) return;
    if (!worldBoard->Flush(kBoardFlush))
      std::fprintf(stderr, "lanedash: %d runs wait to be posted to %s\n", worldBoard->pending(),
                   worldBoard->server().c_str());
  };
#else
  if (options.board && *options.board != "off")
    std::fputs("lanedash: built without the world leaderboard's client; --board ignored\n", stderr);
  const auto flushBoard = [] {};
#endif
  // A frame is recorded once it has been stepped: the autopilot's presses are made during it.
  if (driver.recording())
    session.engine().AddEndOfFrameHook([&] { driver.AfterStep(session.engine().input()); });
#ifdef LD_HAVE_SDL
  // Picture choices from the command line are the player's choices: kept for later sessions.
  if (options.antiAliasing) ld::sdl::SaveAntiAliasing(*options.antiAliasing);
  if (options.renderScale) ld::sdl::SaveRenderScale(*options.renderScale);
#endif
  const auto finishRecording = [&](int code) {
    if (!driver.Finish()) {
      std::fprintf(stderr, "lanedash: could not write the recording %s\n",
                   options.recordPath.c_str());
      return code == 0 ? 1 : code;
    }
    return code;
  };

  if (options.headless) {
    const glm::ivec2 screen = session.engine().screenSize();
    driver.BeginSession(seed, screen);
    int frames = options.frames;
    if (frames < 0)
      frames = driver.playing() ? driver.script().lastFrame() + 1 : kHeadlessDefaultFrames;
    // The recorded frames and no more: the summary is of the run watched.
    if (watchRun && options.frames < 0) frames = replays.replayFrames();
    // As in a window: the script's input first, then the replays (the menu's WATCH LAST RUN
    // button works headless too).
    const int stepped = session.RunHeadless(frames, [&](int frame, float dt) {
      if (scripted) dt = driver.BeforeStep(frame, session.engine().input(), dt);
      return replays.BeforeStep(session.engine().input(), dt);
    });
    std::printf("%s\n", ld::app::RunSummaryLine(stepped).c_str());
    flushBoard();
    return finishRecording(0);
  }

#ifdef LD_HAVE_SDL
  ld::sdl::FrontEndOptions window;
  window.width = width;
  window.height = height;
  window.fontPath = options.fontPath;
  window.frames = options.frames;
  // A counted run steps fixed frames so that it, and its screenshot, are repeatable.
  window.fixedStep = options.frames >= 0 || driver.playing();
  window.finalScreenshot = options.screenshot;
  window.stats = options.stats;
  // A player's session keeps to the display's rate; a counted run or a script (tests, screenshots)
  // goes as fast as it draws, unless --fps says otherwise.
  window.framesPerSecond = options.fps                               ? *options.fps
                           : options.frames >= 0 || driver.playing() ? 0
                                                                     : -1;
  // Compiled shaders are kept beside the saves; a session without a file of saves keeps none.
  if (savesFolder) window.programFolder = (*savesFolder / "gl-programs").string();
  window.onBackground = [&session] { session.OnBackground(); };
  window.overlayText = [&session] { return session.OverlayText(); };
  // A player's own window comes back where it was; a given size, a counted run or a script keeps
  // to the command line and remembers nothing.
  // In a browser the page sizes the canvas.
  if (!sizeGiven && options.frames < 0 && !scripted && !ld::sdl::browser::InPage()) {
    window.placement = ld::app::LoadWindowPlacement();
    window.onPlacement = [](const ld::sdl::WindowPlacement& p) { ld::app::SaveWindowPlacement(p); };
  }
  if (scripted) driver.BeginSession(seed, {width, height});
  window.beforeStep = [&](int frame, float dt) {
    if (scripted) dt = driver.BeforeStep(frame, session.engine().input(), dt);
    return replays.BeforeStep(session.engine().input(), dt);
  };
  const int code = ld::sdl::RunWindowed(session.engine(), window);
  // A page has no window to close: it says the game has ended (once the saves are written, below).
  if (ld::sdl::browser::InPage()) ld::sdl::browser::ShowClosed();
  if (options.bot)
    std::printf("%s\n", ld::app::RunSummaryLine(session.engine().time().frameCount).c_str());
  flushBoard();
  return finishRecording(code);
#else
  std::fputs("lanedash: built without a window (LD_BUILD_SDL=OFF); run with --headless\n", stderr);
  return 1;
#endif
}
