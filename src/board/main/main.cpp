// lanedash-board: the world leaderboard server. Every submitted run is replayed with the game's
// own code, and only the score the replay computes is kept.
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "board/board_server.h"
#include "board/board_store.h"
#include "board/replay_pool.h"
#include "core/build_id.h"

namespace {

constexpr const char* kUsage =
    "usage: lanedash-board [--listen HOST:PORT] [--store sqlite:FILE|postgresql://...]\n"
    "                      [--allow-origin ORIGIN]... [--workers N] [--queue N]\n"
    "                      [--replay-ms MS] [--max-frames N] [--memory-mib MIB]\n"
    "                      [--player-rate PER_MINUTE] [--address-rate PER_MINUTE]\n"
    "  --listen        where to listen (default 127.0.0.1:8090; port 0 picks a free one)\n"
    "  --store         where runs are kept (default sqlite:board.db)\n"
    "  --allow-origin  a web origin whose pages may call the server (CORS); * for any\n"
    "  --workers       replays checked at once (default: the cores)\n"
    "  --queue         replays waiting at most before the server answers 503 (default 256)\n"
    "  --replay-ms     time limit of one replay (default 10000)\n"
    "  --max-frames    frame limit of one replay (default 72000, 20 minutes)\n"
    "  --memory-mib    memory limit of one replay (default 512)\n"
    "  --player-rate   runs a minute one player may post (default 20)\n"
    "  --address-rate  runs a minute one address may post (default 120)\n";

// Reads the whole text as one number: "72x" fails because parsing stops before the end, and an
// empty or overflowing text fails too. `out` is written before it is compared with `min`, so after
// a false it may hold a value below the minimum; the callers here give up at once.
template <class T>
bool Number(const std::string& text, T& out, T min) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && out >= min;
}

// The 2 becomes the exit status of a bad command line. A store that does not open or an address
// that cannot be bound ends with 1 and without the usage text.
int Fail(const std::string& message) {
  std::fprintf(stderr, "lanedash-board: %s\n%s", message.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string listen = "127.0.0.1:8090", where = "sqlite:board.db";
  ld::board::ServerOptions server;
  ld::board::ReplayLimits limits;
  // hardware_concurrency() may return 0 when the number of cores is unknown; the pool still needs
  // one worker.
  int workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::size_t queue = 256;
  bool checkRun = false, checkRuns = false;
  // Used by the two child modes only. A ReplayPool passes its own figure to its children with
  // --cpu-seconds.
  int cpuSeconds = 11;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    const std::string value = hasValue ? args[i + 1] : std::string();
    // Accepts the option's value and steps over it. The check in its argument runs first, on an
    // empty string when there is no value, so a missing value and a bad one end in the same
    // message.
    const auto need = [&](bool ok) {
      if (!hasValue || !ok) return false;
      ++i;
      return true;
    };
    long ms = 0;
    double rate = 0;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--check-run") {
      checkRun = true;
    } else if (a == "--check-runs") {
      checkRuns = true;
    } else if (a == "--listen") {
      // Only the colon is checked here. The host and the port are judged after the loop, once it
      // is known that this is no replay child.
      if (!need(value.rfind(':') != std::string::npos)) return Fail("--listen needs HOST:PORT");
      listen = value;
    } else if (a == "--store") {
      if (!need(!value.empty())) return Fail("--store needs a store");
      where = value;
    } else if (a == "--allow-origin") {
      if (!need(!value.empty())) return Fail("--allow-origin needs an origin");
      server.allowedOrigins.push_back(value);
    } else if (a == "--workers") {
      if (!need(Number(value, workers, 1))) return Fail("--workers needs a number from 1");
    } else if (a == "--queue") {
      if (!need(Number<std::size_t>(value, queue, 1))) return Fail("--queue needs a number from 1");
    } else if (a == "--replay-ms") {
      if (!need(Number(value, ms, 1L))) return Fail("--replay-ms needs a number from 1");
      limits.time = std::chrono::milliseconds(ms);
    } else if (a == "--max-frames") {
      if (!need(Number(value, limits.maxFrames, 1))) return Fail("--max-frames needs a number");
    } else if (a == "--memory-mib") {
      // A replay child gets this option from the pool and parses it here again, so a limit the
      // server accepts is one its children accept.
      if (!need(Number<std::size_t>(value, limits.memoryMiB, 64)))
        return Fail("--memory-mib needs a number from 64");
    } else if (a == "--cpu-seconds") {
      if (!need(Number(value, cpuSeconds, 1))) return Fail("--cpu-seconds needs a number");
    } else if (a == "--player-rate" || a == "--address-rate") {
      const auto r = std::from_chars(value.data(), value.data() + value.size(), rate);
      if (!need(r.ec == std::errc() && rate > 0)) return Fail(a + " needs a positive number");
      (a == "--player-rate" ? server.runsPerMinutePerPlayer : server.runsPerMinutePerAddress) =
          rate;
    } else {
      return Fail("unknown option " + a);
    }
  }
  // The server's replay children: one run from standard input, or run after run.
  if (checkRun)
    return ld::board::ReplayPool::RunChild(limits.maxFrames, limits.memoryMiB, cpuSeconds);
  // Child::Child builds a command line with --check-runs, --max-frames, --memory-mib and
  // --cpu-seconds, so those names must stay in step with it. Both child modes leave here, before a
  // store is opened, a socket bound or a thread started.
  if (checkRuns)
    return ld::board::ReplayPool::RunChildLoop(limits.maxFrames, limits.memoryMiB, cpuSeconds);

  const std::size_t colon = listen.rfind(':');
  const std::string host = listen.substr(0, colon);
  int port = 0;
  if (host.empty() || !Number(listen.substr(colon + 1), port, 0) || port > 65535)
    return Fail("--listen needs HOST:PORT");

  // A client that goes away mid-answer must not end the server.
  signal(SIGPIPE, SIG_IGN);
  std::error_code ec;
  // The pool hands this path to posix_spawn, which does not search PATH, so argv[0] would not do:
  // it may be a bare name.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return Fail("cannot find this program's own file to run replays with");

  std::unique_ptr<ld::board::BoardStore> store;
  try {
    store = ld::board::OpenBoardStore(where);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lanedash-board: %s\n", e.what());
    return 1;
  }
  // SIGINT and SIGTERM stop the server cleanly: the replays under way are finished first. They
  // are blocked before any thread starts, so only the stopper below takes them.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  // Threads inherit the mask of the thread that starts them, and the pool's constructor on the
  // next line already starts some.
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  ld::board::ReplayPool replays(self.string(), workers, queue, limits);
  // The board keeps references to the store and the pool, so it is declared last and destroyed
  // first.
  ld::board::BoardServer board(server, *store, replays);
  const int bound = board.Bind(host, port);
  if (bound < 0) {
    std::fprintf(stderr, "lanedash-board: cannot listen on %s\n", listen.c_str());
    return 1;
  }
  // Started only after Bind has succeeded: the early return above would otherwise destroy a thread
  // that was never joined.
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stops, &signal);
    board.Stop();
  });
  std::printf("listening on %s:%d\n", host.c_str(), bound);
  std::printf("replaying runs of build %s with %d workers\n", std::string(ld::BuildId()).c_str(),
              workers);
  // Into a pipe or a file stdout is buffered in full, and whoever started the server with port 0
  // waits for this line to learn the port.
  std::fflush(stdout);
  board.Serve();
  // If Serve() returned by itself, the stopper still sits in sigwait and join() would hang.
  // SIGTERM is blocked in that thread, so it wakes sigwait instead of ending the process.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return 0;
}
