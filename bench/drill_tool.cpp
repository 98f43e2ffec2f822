// Drills of the saved progress and of bad input: each attacks the game many times and prints
// tried / survived / lost, exiting 1 on any loss. The short form (the default) runs in seconds and
// is part of the test suite; --long runs the full drill.
//
//   drill_tool kills|hostile|input|scripts|copies|disk|beside|all [--long] [--tries N]
//              [--game PATH]
//
//   kills    kill -9 of the game at random moments of bot sessions (run after run, so the totals
//            change often) on one store; then an integrity check, a reopen, and totals that
//            never go down
//   hostile  stores with every value random (huge, negative, wrong kind, long text, blobs),
//            random bytes, empty, truncated, a folder, a read-only file, a locked file, a table
//            of another shape: the menu and a bot run are played on each, in a child process
//   input    random pointer and back-key presses in every scene with random frame times within
//            the accepted range
//   scripts  bad input scripts: frame numbers past the range, a folder, /dev/zero, a pipe, a
//            huge file, floods of bad lines, raw bytes; each must be refused quickly, with a
//            short message and exit 2
//   copies   two copies of the game on one store: the one that holds it saves exactly what it
//            would have saved alone, the other says that it does not save
//   disk     a store on a nearly full 1 MiB disk (a tmpfs; skipped with a message where none
//            can be mounted): every session that fits is saved; and sessions that start with
//            too little room to open the store, room freed while they play (2 s in, in the
//            long form): each is saved all the same
//   beside   what the game finds beside the saves: FIFOs, links (to the saves, to a FIFO) and
//            folders at the last run, the name it is written aside under, the kept shader
//            binaries and a screenshot (those two in a window, where there is a display); a
//            start after one that died in the driver's reader; a file whose preferences table
//            has another shape, with leaderboard rows; a lock held by a process that is not
//            the copy that took it, and one a stray child of a dead copy might keep. Nothing
//            may hang, and the saves must stay whole and go on saving
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>

#include "audio/run_sounds.h"
#include "core/my_game.h"
#include "drill_support.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_log.h"
#include "platform/prefs/sqlite_store.h"
#include "scenes/scene_registry.h"
#include "track/autopilot.h"

namespace {

using namespace ld::drill;
using Clock = std::chrono::steady_clock;

struct Options {
  bool longForm = false;
  long tries = -1;  // -1: the form's own count
  std::string game = LD_APP_BINARY;
  std::uint64_t seed = 1;
};

long Tries(const Options& o, long shortCount, long longCount) {
  return o.tries > 0 ? o.tries : o.longForm ? longCount : shortCount;
}

// Totals the game only ever adds to while a bot plays (it buys nothing).
struct Totals {
  std::int32_t gamesPlayed = 0, totalScore = 0, lifetimeCoins = 0, coins = 0;
  static Totals Of(const ld::prefs::Store& s) {
    return {s.GetInt("GP"), s.GetInt("TotalDistance"), s.GetInt("LTC"), s.GetInt("TotalCoins")};
  }
  bool AtLeast(const Totals& o) const {
    return gamesPlayed >= o.gamesPlayed && totalScore >= o.totalScore &&
           lifetimeCoins >= o.lifetimeCoins && coins >= o.coins;
  }
  bool operator==(const Totals&) const = default;
  std::string Text() const {
    return "GP " + std::to_string(gamesPlayed) + ", TotalDistance " + std::to_string(totalScore) +
           ", LTC " + std::to_string(lifetimeCoins) + ", TotalCoins " + std::to_string(coins);
  }
};

std::vector<std::string> BotSession(const Options& o, const fs::path& store, std::uint64_t seed,
                                    int frames) {
  return {o.game,
          "--headless",
          "--scene",
          "Game Play",
          "--bot",
          "--seed",
          std::to_string(seed),
          "--frames",
          std::to_string(frames),
          "--prefs",
          store.string()};
}

// "ok" when the file passes SQLite's own check, else what the check said. Opened for writing, as
// the game's next start opens it: a store killed mid-commit has a write-ahead log to recover, and
// a read-only connection may refuse to do that ("attempt to write a readonly database").
std::string IntegrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      verdict = text ? text : "?";
    } else {
      verdict = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return verdict;
}

int Kills(const Options& o) {
  Tally tally("kills");
  Scratch scratch("kills");
  const fs::path store = scratch.dir() / "prefs.db";
  std::mt19937_64 random(o.seed);
  std::uniform_int_distribution<int> wait(20, o.longForm ? 1500 : 400);
  Totals last;
  ld::prefs::SetLogHandler([](std::string_view) {});
  const long tries = Tries(o, 8, 1000);
  for (long i = 0; i < tries; ++i) {
    ++tally.tried;
    Child game;
    game.Exec(BotSession(o, store, o.seed + static_cast<std::uint64_t>(i), 10'000'000));
    std::this_thread::sleep_for(std::chrono::milliseconds(wait(random)));
    game.Kill();
    const ChildResult ended = game.Wait();
    if (!ended.signaled && !ended.timedOut) {
      tally.Lost("try " + std::to_string(i) + ": the game ended on its own (" + Describe(ended) +
                 ")");
      continue;
    }
    if (!fs::exists(store)) {  // killed before it made the file: nothing to lose yet
      ++tally.survived;
      continue;
    }
    if (const std::string verdict = IntegrityOf(store); verdict != "ok") {
      tally.Lost("try " + std::to_string(i) + ": integrity check says " + verdict);
      continue;
    }
    ld::prefs::SqliteStore reopened(store);
    const Totals now = Totals::Of(reopened);
    if (!reopened.setAsidePath().empty() || !reopened.persistent()) {
      tally.Lost("try " + std::to_string(i) + ": the store was set aside or not reopened");
    } else if (!now.AtLeast(last)) {
      tally.Lost("try " + std::to_string(i) + ": totals went down from " + last.Text() + " to " +
                 now.Text());
    } else {
      ++tally.survived;
    }
    last = now;
  }
  ld::prefs::SetLogHandler({});
  std::printf("         final totals: %s\n", last.Text().c_str());
  return tally.Print();
}

// --- hostile stores -------------------------------------------------------------------------

const char* const kKeys[] = {"TotalCoins",
                             "TotalDiamonds",
                             "TotalDistance",
                             "BestDistance",
                             "HCs",
                             "LTC",
                             "GP",
                             "Best Score",
                             "Santa",
                             "MagnetTime",
                             "Booster",
                             "DoubleCoins",
                             "ValidCoinsToBuyMagnet",
                             "ValidcoinsToBuyFire",
                             "ValidCoinsToBuyDoubleCoins",
                             "SMT",
                             "SFET",
                             "SDCD",
                             "RemoveAds",
                             "Obj_Coins",
                             "Obj_Gems",
                             "Obj_Distance",
                             "Obj_Score",
                             "Obj_MagnetPicks",
                             "Obj_JetPackPick",
                             "Obj_Score_Booster",
                             "Obj_CurrentIndex",
                             "LastDay",
                             "GetCurrentDayChellengedPrefs",
                             "_currentAlphabetIndex",
                             "ScreenShot",
                             "Music",
                             "MusicVolume",
                             "EffectsVolume",
                             "bool:Music",
                             "bool:isChallengeCompletePrefs",
                             "boolArray.length:Owned",
                             "boolArray.length:OwnedDresses",
                             "boolArray.length:IsAlphabetPick",
                             "boolArray.item:Owned0",
                             "boolArray.item:Owned1",
                             "boolArray.item:OwnedDresses0",
                             "boolArray.item:IsAlphabetPick0"};

void Sql(sqlite3* db, const std::string& sql) {
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// One row with a random value of a random type under `key`.
void RandomRow(sqlite3* db, std::mt19937_64& random, const std::string& key) {
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                     &insert, nullptr);
  sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  const int kinds[] = {0, 1, 0, 1, 2, -1, 255};
  sqlite3_bind_int(insert, 2, kinds[random() % std::size(kinds)]);
  const std::int64_t interesting[] = {0,
                                      1,
                                      -1,
                                      2,
                                      7,
                                      4096,
                                      4097,
                                      std::numeric_limits<std::int32_t>::max(),
                                      std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int64_t>::max(),
                                      std::numeric_limits<std::int64_t>::min(),
                                      0x7fc00000,   // a NaN's bits
                                      0x7f800000,   // infinity
                                      0xff800000,   // minus infinity
                                      0x4f000000,   // 2^31 as a float
                                      0xcf000000};  // -2^31 as a float
  switch (random() % 8) {
    case 0:
    case 1:
      sqlite3_bind_int64(insert, 3, interesting[random() % std::size(interesting)]);
      break;
    case 2:
      sqlite3_bind_int64(insert, 3, static_cast<std::int64_t>(random()));
      break;
    case 3:
      sqlite3_bind_double(insert, 3, static_cast<double>(random() % 100000) / 7.0 - 5000.0);
      break;
    case 4: {
      const std::string text(static_cast<std::size_t>(random() % 20000), 'x');
      sqlite3_bind_text(insert, 3, text.c_str(), -1, SQLITE_TRANSIENT);
      break;
    }
    case 5: {
      std::string blob(static_cast<std::size_t>(random() % 512), '\0');
      for (char& c : blob) c = static_cast<char>(random());
      sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      break;
    }
    case 6:
      sqlite3_bind_null(insert, 3);
      break;
    default:
      sqlite3_bind_int(insert, 3, static_cast<int>(random() % 20) - 5);
      break;
  }
  sqlite3_step(insert);
  sqlite3_finalize(insert);
}

// Writes hostile store number `variant` at `file`. Returns what it made, for the report.
std::string MakeHostileStore(const fs::path& file, long variant, std::mt19937_64& random) {
  std::error_code ec;
  fs::remove_all(file, ec);
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(fs::path(file.string() + suffix), ec);
  const auto makeTable = [&](const char* schema, int rows) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    Sql(db, schema);
    Sql(db, "BEGIN");
    for (int r = 0; r < rows; ++r) {
      const bool known = random() % 4 != 0;
      RandomRow(db, random,
                known ? kKeys[random() % std::size(kKeys)] : "junk" + std::to_string(random()));
    }
    Sql(db, "COMMIT");
    sqlite3_close(db);
  };
  const char* kSchema =
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value INTEGER NOT "
      "NULL)";
  const char* kLoose = "CREATE TABLE prefs (key, kind, value)";
  switch (variant % 12) {
    case 0:
    case 1:
    case 2:
      makeTable(kLoose, 1 + static_cast<int>(random() % 200));
      return "random values";
    case 3: {
      std::ofstream out(file, std::ios::binary);
      const std::size_t n = random() % 20000;
      for (std::size_t b = 0; b < n; ++b) out.put(static_cast<char>(random()));
      return "random bytes";
    }
    case 4:
      std::ofstream(file, std::ios::binary).flush();
      return "empty file";
    case 5: {
      makeTable(kSchema, 50);
      fs::resize_file(file, random() % std::max<std::uintmax_t>(1, fs::file_size(file, ec)), ec);
      return "truncated";
    }
    case 6: {
      makeTable(kSchema, 50);
      // Random bytes over part of a sound file.
      std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
      const auto size = static_cast<std::streamoff>(fs::file_size(file, ec));
      for (int k = 0; k < 16 && size > 0; ++k) {
        f.seekp(static_cast<std::streamoff>(random() % static_cast<std::uint64_t>(size)));
        f.put(static_cast<char>(random()));
      }
      return "damaged pages";
    }
    case 7:
      fs::create_directories(file, ec);
      return "a folder";
    case 8:
      makeTable(kSchema, 40);
      fs::permissions(file, fs::perms::owner_read | fs::perms::group_read, ec);
      return "read-only file";
    case 9:
      makeTable("CREATE TABLE old (key, kind, value)", 0);
      {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        Sql(db, "CREATE VIEW prefs AS SELECT 'TotalCoins' AS key, 0 AS kind, 5 AS value");
        sqlite3_close(db);
      }
      return "a view";
    case 10: {
      const char* shapes[] = {"CREATE TABLE prefs (key TEXT, kind INTEGER, value INTEGER)",
                              "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind, value, extra)",
                              "CREATE TABLE prefs (name TEXT)", "CREATE TABLE prefs (key, value)",
                              "CREATE TABLE prefs (key BLOB PRIMARY KEY, kind TEXT, value REAL)"};
      const char* shape = shapes[random() % std::size(shapes)];
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      Sql(db, shape);
      Sql(db, "INSERT INTO prefs VALUES ('TotalCoins', 0, 5, 1)");
      Sql(db, "INSERT INTO prefs VALUES ('TotalCoins', 0, 5)");
      Sql(db, "INSERT INTO prefs VALUES ('TotalCoins', 5)");
      sqlite3_close(db);
      return std::string("another shape: ") + shape;
    }
    default:
      makeTable(kSchema, 30);
      return "locked";  // the parent holds it locked while the child plays
  }
}

// Plays the menu and a bot run on the store at `file`; 0 when it ran to the end.
int PlayOn(const fs::path& file, int frames) {
  ld::engine::LogSilencer quiet;
  ld::prefs::SetLogHandler([](std::string_view) {});
  ld::prefs::SqliteStore store(file);
  ld::prefs::PlayerPrefs::SetStore(&store);
  ld::MyGame::gameState = ld::MyGame::GameState::None;
  {
    ld::engine::Engine engine;
    engine.AddEndOfFrameHook([&store] { store.Commit(); });
    ld::sounds::RegisterAll(engine);
    ld::scenes::RegisterScenes(engine);
    engine.LoadScene("Main Menu");
    for (int i = 0; i < frames / 4; ++i) engine.Step(1.0f / 60.0f);
    engine.LoadScene("Game Play");
    ld::engine::GameObject& bot = engine.CreateObject("Autopilot");
    bot.AddComponent<ld::Autopilot>();
    engine.DontDestroyOnLoad(bot);
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
  }
  ld::prefs::PlayerPrefs::SetStore(nullptr);
  return 0;
}

// The game's sounds are the same clips in every child: made once here, before the forks, each
// child finds them made (under a sanitizer, making the music took a sixth of every try).
void MakeSoundsBeforeForking() {
  ld::engine::LogSilencer quiet;
  ld::engine::Engine engine;
  ld::sounds::RegisterAll(engine);
}

int Hostile(const Options& o) {
  Tally tally("hostile");
  MakeSoundsBeforeForking();
  Scratch scratch("hostile");
  const fs::path file = scratch.dir() / "prefs.db";
  std::mt19937_64 random(o.seed);
  std::map<std::string, int> kinds;
  const long tries = Tries(o, 36, 10000);
  const int frames = o.longForm ? 240 : 120;
  for (long i = 0; i < tries; ++i) {
    ++tally.tried;
    const std::string made = MakeHostileStore(file, i, random);
    ++kinds[made.substr(0, made.find(':'))];
    // A locked file: another process in the middle of a write.
    sqlite3* locker = nullptr;
    if (made == "locked") {
      sqlite3_open(file.c_str(), &locker);
      Sql(locker, "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO prefs VALUES ('GP', 0, 1)");
    }
    Child child;
    child.Fork([&] { return PlayOn(file, frames); });
    const ChildResult r = child.Wait(std::chrono::milliseconds(120000));
    if (locker) {
      Sql(locker, "ROLLBACK");
      sqlite3_close(locker);
    }
    std::error_code ec;
    fs::permissions(file, fs::perms::owner_all, ec);
    if (r.exitCode == 0)
      ++tally.survived;
    else
      tally.Lost("try " + std::to_string(i) + " (" + made + "): " + Describe(r));
  }
  std::printf("         stores:");
  for (const auto& [kind, n] : kinds) std::printf(" %s %d;", kind.c_str(), n);
  std::printf("\n");
  return tally.Print();
}

// --- random input ---------------------------------------------------------------------------

int RandomInput(const Options& o) {
  Tally tally("input");
  const long framesPerScene = Tries(o, 3000, 100000);
  for (const char* scene : {"Main Menu", "Game Play", "sample"}) {
    ++tally.tried;
    Child child;
    child.Fork([&] {
      ld::engine::LogSilencer quiet;
      ld::prefs::MemoryStore store;
      ld::prefs::PlayerPrefs::SetStore(&store);
      ld::MyGame::gameState = ld::MyGame::GameState::None;
      ld::engine::Engine engine;
      ld::sounds::RegisterAll(engine);
      ld::scenes::RegisterScenes(engine);
      engine.LoadScene(scene);
      std::mt19937_64 random(o.seed);
      std::uniform_real_distribution<float> x(-200.0f, 920.0f), y(-200.0f, 1480.0f);
      // Frame times as a script may give them: 0 to 10 s (the engine clamps long ones).
      std::uniform_real_distribution<float> dt(0.0f, 0.25f), longDt(0.25f, 10.0f);
      auto& input = engine.input();
      int away = 0, reloads = 0;
      for (long f = 0; f < framesPerScene; ++f) {
        switch (random() % 10) {
          case 0:
            input.PressPrimary({x(random), y(random)});
            break;
          case 1:
            input.ReleasePrimary({x(random), y(random)});
            break;
          case 2:
          case 3:
            input.MovePrimary({x(random), y(random)});
            break;
          case 4:
            if (random() % 20 == 0) input.PressBack();
            break;
          case 5:
            input.PressPrimary({x(random), y(random)});
            input.ReleasePrimary({x(random), y(random)});  // both edges in one frame
            break;
          default:
            break;
        }
        // Mostly steady frames, some long ones, some of no time at all.
        const float step = random() % 8 == 0     ? dt(random)
                           : random() % 200 == 0 ? longDt(random)
                           : random() % 50 == 0  ? 0.0f
                                                 : 1 / 60.0f;
        engine.Step(step);  // presses may lead to other scenes: those get the input too
        // Back in the drill's scene after a while elsewhere (the back key leaves a run).
        away = engine.activeSceneName() == scene ? 0 : away + 1;
        if (away > 600) {
          engine.LoadScene(scene);
          away = 0;
          ++reloads;
        }
      }
      std::fprintf(stderr, "%s: %d reloads\n", scene, reloads);
      ld::prefs::PlayerPrefs::SetStore(nullptr);
      return 0;
    });
    const ChildResult r = child.Wait(std::chrono::milliseconds(30 * 60 * 1000));
    if (r.exitCode == 0)
      ++tally.survived;
    else
      tally.Lost(std::string(scene) + ": " + Describe(r));
  }
  std::printf("         %ld frames of random input in each scene\n", framesPerScene);
  return tally.Print();
}

// --- bad input scripts ----------------------------------------------------------------------

int Scripts(const Options& o) {
  Tally tally("scripts");
  Scratch scratch("scripts");
  const fs::path& dir = scratch.dir();
  std::mt19937_64 random(o.seed);
  struct Case {
    std::string name;
    fs::path path;
    int exitCode;  // what the game must exit with
  };
  std::vector<Case> cases;
  const auto write = [&](const std::string& name, const std::string& text, int code) {
    const fs::path p = dir / (name + ".txt");
    std::ofstream(p, std::ios::binary) << text;
    cases.push_back({name, p, code});
  };
  write("frame 2147483647", "2147483647 back\n", 2);
  write("frame past the range", "99999999999 down 1 1\n", 2);
  write("last allowed frame", "10000000 back\n", -1);  // valid, but ten million frames: not run
  std::string flood;
  for (int i = 0; i < 200000; ++i) flood += "bad line " + std::to_string(i) + "\n";
  write("flood of bad lines", flood, 2);
  std::string raw;
  for (int i = 0; i < 100000; ++i) raw += static_cast<char>(random() % 256);
  write("raw bytes", raw, 2);
  write("byte-order mark",
        "\xEF\xBB\xBF"
        "5 down 360 640\n7 up 360 640\n",
        0);
  write("empty", "", 0);
  cases.push_back({"a folder", dir, 2});
  cases.push_back({"/dev/zero", "/dev/zero", 2});
  const fs::path pipe = dir / "pipe";
  ::mkfifo(pipe.c_str(), 0600);
  cases.push_back({"a pipe with no writer", pipe, 2});
  const fs::path huge = dir / "huge.txt";
  std::ofstream(huge) << "1 back\n";
  std::error_code ec;
  fs::resize_file(huge, 100u << 20, ec);
  cases.push_back({"100 MB file", huge, 2});
  const long randomScripts = Tries(o, 20, 1000);
  for (long i = 0; i < randomScripts; ++i) {
    // Lines of words from the script's own vocabulary and numbers of every size.
    const char* words[] = {"down",       "up",  "move", "back", "dt",  "seed", "size",
                           "-1",         "0",   "1e40", "nan",  "inf", "360",  "640",
                           "2147483648", "0.5", "#",    "\t",   "x"};
    std::string text;
    const int lines = 1 + static_cast<int>(random() % 40);
    for (int l = 0; l < lines; ++l) {
      text += std::to_string(random() % 3 == 0 ? random() : random() % 400);
      const int n = static_cast<int>(random() % 5);
      for (int w = 0; w < n; ++w) text += std::string(" ") + words[random() % std::size(words)];
      text += random() % 10 == 0 ? "\r\n" : "\n";
    }
    write("random " + std::to_string(i), text, -2);  // 0 or 2, never anything else
  }
  for (const Case& c : cases) {
    ++tally.tried;
    const fs::path err = dir / "stderr.txt";
    Child game;
    // Every case runs a few frames only: what is tested is the reading of the script.
    game.Exec({o.game, "--headless", "--frames", "30", "--input", c.path.string(), "--prefs",
               (dir / "prefs.db").string()},
              err);
    const ChildResult r = game.Wait(std::chrono::milliseconds(20000));
    const bool codeOk = c.exitCode == -2   ? (r.exitCode == 0 || r.exitCode == 2)
                        : c.exitCode == -1 ? r.exitCode == 0
                                           : r.exitCode == c.exitCode;
    std::size_t ownLines = 0;
    for (std::size_t at = r.err.find("lanedash:"); at != std::string::npos;
         at = r.err.find("lanedash:", at + 1))
      ++ownLines;
    if (!codeOk || r.signaled || r.timedOut)
      tally.Lost(c.name + ": " + Describe(r));
    else if (ownLines > 12 || r.err.size() > 4096)
      tally.Lost(c.name + ": " + std::to_string(r.err.size()) + " bytes of messages");
    else
      ++tally.survived;
  }
  return tally.Print();
}

// --- two copies on one store --------------------------------------------------------------

int Copies(const Options& o) {
  Tally tally("copies");
  Scratch scratch("copies");
  const fs::path& dir = scratch.dir();
  std::mt19937_64 random(o.seed);
  ld::prefs::SetLogHandler([](std::string_view) {});
  const long tries = Tries(o, 2, 50);
  for (long i = 0; i < tries; ++i) {
    ++tally.tried;
    const fs::path shared = dir / "shared.db", alone = dir / "alone.db";
    for (const fs::path& f : {shared, alone}) {
      std::error_code ec;
      for (const char* suffix : {"", "-wal", "-shm", ".lock"})
        fs::remove(fs::path(f.string() + suffix), ec);
    }
    const std::uint64_t seedA = o.seed + 2 * static_cast<std::uint64_t>(i), seedB = seedA + 1;
    const int frames = 2500 + static_cast<int>(random() % 2500);
    // A starts first and holds the store, as a rule; B starts while A plays.
    Child a, b;
    a.Exec(BotSession(o, shared, seedA, frames), dir / "a.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(60 + random() % 60));
    b.Exec(BotSession(o, shared, seedB, frames), dir / "b.txt");
    const ChildResult ra = a.Wait(), rb = b.Wait();
    if (ra.exitCode != 0 || rb.exitCode != 0) {
      tally.Lost("try " + std::to_string(i) + ": " + Describe(ra) + " / " + Describe(rb));
      continue;
    }
    // Whichever copy took the store first saves; the other must say that it does not. (A
    // usually, but on a busy machine B may open the store before A gets to it.)
    const bool aSaid = ra.err.find("another copy") != std::string::npos;
    const bool bSaid = rb.err.find("another copy") != std::string::npos;
    if (aSaid == bSaid) {
      tally.Lost("try " + std::to_string(i) + (aSaid ? ": both copies" : ": neither copy") +
                 " said it does not save");
      continue;
    }
    // What the saving copy saves when it runs alone, the same way.
    Child solo;
    solo.Exec(BotSession(o, alone, bSaid ? seedA : seedB, frames));
    const ChildResult rs = solo.Wait();
    if (rs.exitCode != 0) {
      tally.Lost("try " + std::to_string(i) + ": the lone run: " + Describe(rs));
      continue;
    }
    Totals together, expected;
    {
      ld::prefs::SqliteStore s(shared), e(alone);
      together = Totals::Of(s);
      expected = Totals::Of(e);
    }
    if (!(together == expected))
      tally.Lost("try " + std::to_string(i) + ": saved " + together.Text() + ", alone " +
                 expected.Text());
    else
      ++tally.survived;
  }
  ld::prefs::SetLogHandler({});
  return tally.Print();
}

// --- nearly full disk -------------------------------------------------------------------------

std::uintmax_t FreeBytes(const fs::path& folder) {
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0) return 0;
  return static_cast<std::uintmax_t>(info.f_bavail) * info.f_frsize;
}

// Sessions that start with too little room to open the store (its shared-memory file cannot
// grow), room freed while they play: each must be saved, as the same session on an ordinary
// disk is.
void StartWithoutRoom(const Options& o, Tally& tally, const fs::path& mount,
                      const fs::path& scratch) {
  const fs::path store = mount / "start-full.db", reference = scratch / "start-full-reference.db";
  const long sessions = Tries(o, 2, 20);
  const auto freedAfter = std::chrono::milliseconds(o.longForm ? 2000 : 300);
  long reopened = 0, saved = 0;
  for (long i = 0; i < sessions; ++i) {
    ++tally.tried;
    std::error_code ec;
    for (const fs::path& f : {store, reference})
      for (const char* suffix : {"", "-wal", "-shm", ".lock"})
        fs::remove(fs::path(f.string() + suffix), ec);
    fs::remove(mount / "filler", ec);
    fs::remove(mount / "last-run.txt", ec);
    // A store of an earlier session, on both disks.
    const std::uint64_t seed = o.seed + 100 + static_cast<std::uint64_t>(i);
    Child first, firstReference;
    first.Exec(BotSession(o, store, seed, 600));
    firstReference.Exec(BotSession(o, reference, seed, 600));
    if (first.Wait().exitCode != 0 || firstReference.Wait().exitCode != 0) {
      tally.Lost("start-full " + std::to_string(i) + ": the first session failed");
      continue;
    }
    // All but 24 KiB of the disk taken before the session starts.
    {
      const std::uintmax_t keep = 24 * 1024, free = FreeBytes(mount);
      std::ofstream filler(mount / "filler", std::ios::binary);
      const std::string block(1024, 'f');
      for (std::uintmax_t n = 0; n + keep + block.size() <= free; n += block.size())
        filler << block;
    }
    // Long enough to be playing when the room comes back; the same frames on the ordinary disk.
    const int frames = o.longForm ? 200000 : 40000;
    Child full, ordinary;
    full.Exec(BotSession(o, store, seed + 1, frames), scratch / "start-full.txt");
    ordinary.Exec(BotSession(o, reference, seed + 1, frames));
    std::this_thread::sleep_for(freedAfter);
    fs::remove(mount / "filler", ec);
    const ChildResult rf = full.Wait(std::chrono::milliseconds(600000)), ro = ordinary.Wait();
    if (rf.err.find("there is room to open") != std::string::npos) ++reopened;
    // (A store that opened after all, the disk freed first, must be saved just the same.)
    const bool drilled = rf.err.find("no room to open") != std::string::npos;
    Totals onFull, onOrdinary;
    {
      ld::prefs::SqliteStore f(store), r(reference);
      onFull = Totals::Of(f);
      onOrdinary = Totals::Of(r);
    }
    if (rf.exitCode != 0 || ro.exitCode != 0)
      tally.Lost("start-full " + std::to_string(i) + ": " + Describe(rf));
    else if (!(onFull == onOrdinary))
      tally.Lost("start-full " + std::to_string(i) + ": saved " + onFull.Text() + ", expected " +
                 onOrdinary.Text() + "; " + rf.err.substr(0, 300));
    else
      ++tally.survived, saved += drilled;
  }
  std::printf(
      "         %ld of %ld sessions started without room to open the store (24 KiB free, "
      "freed %lld ms in) and were saved; %ld of them while playing\n",
      saved, sessions, static_cast<long long>(freedAfter.count()), reopened);
}

int Disk(const Options& o) {
  Tally tally("disk");
  Scratch scratch("disk");
  const fs::path mount = scratch.dir() / "disk";
  fs::create_directories(mount);
  if (::mount("lanedash-drill", mount.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0) {
    std::printf("disk     skipped: cannot mount a 1 MiB tmpfs here (%s); run as root\n",
                std::strerror(errno));
    return 0;
  }
  const fs::path store = mount / "prefs.db", reference = scratch.dir() / "reference.db";
  // The disk is filled but for a little room: the store and a small log must fit in it.
  {
    std::ofstream filler(mount / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    for (int i = 0; i < (1024 - 96) / 4; ++i) filler << block;
  }
  ld::prefs::SetLogHandler([](std::string_view) {});
  const long sessions = Tries(o, 6, 2000);
  long sawFailures = 0;  // sessions in which saving failed for a while (and was retried)
  for (long i = 0; i < sessions; ++i) {
    ++tally.tried;
    // The same session on the full disk and on an ordinary one must leave the same totals.
    const std::uint64_t seed = o.seed + static_cast<std::uint64_t>(i);
    const int frames = 900 + static_cast<int>(i % 7) * 300;
    Child full, ordinary;
    full.Exec(BotSession(o, store, seed, frames), scratch.dir() / "full.txt");
    ordinary.Exec(BotSession(o, reference, seed, frames));
    const ChildResult rf = full.Wait(), ro = ordinary.Wait();
    Totals onFull, onOrdinary;
    {
      ld::prefs::SqliteStore f(store), r(reference);
      onFull = Totals::Of(f);
      onOrdinary = Totals::Of(r);
    }
    if (rf.err.find("saving the preferences failed") != std::string::npos) ++sawFailures;
    if (rf.exitCode != 0 || ro.exitCode != 0)
      tally.Lost("session " + std::to_string(i) + ": " + Describe(rf));
    else if (!(onFull == onOrdinary))
      tally.Lost("session " + std::to_string(i) + ": saved " + onFull.Text() + ", expected " +
                 onOrdinary.Text() + "; " + rf.err.substr(0, 300));
    else
      ++tally.survived;
  }
  ld::prefs::SetLogHandler({});
  std::error_code ec;
  std::uintmax_t wal = fs::file_size(fs::path(store.string() + "-wal"), ec);
  if (ec) wal = 0;
  std::printf("         store %ju bytes, log %ju bytes, disk 1 MiB with %d KiB free at start\n",
              static_cast<std::uintmax_t>(fs::file_size(store, ec)), wal, 96);
  std::printf("         %ld sessions saw saving fail for a while and retried\n", sawFailures);
  StartWithoutRoom(o, tally, mount, scratch.dir());
  ::umount(mount.c_str());
  return tally.Print();
}

// --- beside the saves ---------------------------------------------------------------------------

// What is left at a path beside the saves.
enum class Thing { Fifo, LinkToSaves, LinkToFifo, Folder };
const char* Name(Thing t) {
  switch (t) {
    case Thing::Fifo:
      return "a FIFO";
    case Thing::LinkToSaves:
      return "a link to the saves";
    case Thing::LinkToFifo:
      return "a link to a FIFO";
    case Thing::Folder:
      return "a folder";
  }
  return "?";
}

void Make(Thing t, const fs::path& at, const fs::path& saves) {
  std::error_code ec;
  fs::remove_all(at, ec);
  fs::create_directories(at.parent_path(), ec);
  switch (t) {
    case Thing::Fifo:
      ::mkfifo(at.c_str(), 0600);
      break;
    case Thing::LinkToSaves:
      fs::create_symlink(saves, at, ec);
      break;
    case Thing::LinkToFifo: {
      const fs::path fifo = at.parent_path() / ("fifo-" + at.filename().string());
      fs::remove(fifo, ec);
      ::mkfifo(fifo.c_str(), 0600);
      fs::create_symlink(fifo, at, ec);
      break;
    }
    case Thing::Folder:
      fs::create_directories(at / "inside", ec);
      break;
  }
}

// A launch of the game on `saves` that must end by itself in time with its saves whole and
// added to (`ran` says what was tried, for the report).
bool EndsWithSavesWhole(Tally& tally, const std::vector<std::string>& argv, const fs::path& saves,
                        const std::string& ran, const fs::path& err, std::string* log = nullptr) {
  ++tally.tried;
  Totals before;
  {
    ld::prefs::SqliteStore s(saves);
    before = Totals::Of(s);
  }
  Child game;
  game.Exec(argv, err);
  const ChildResult r = game.Wait(std::chrono::milliseconds(60000));
  if (log) *log = r.err;
  std::string verdict = IntegrityOf(saves);
  if (r.timedOut || r.signaled || r.exitCode != 0) {
    tally.Lost(ran + ": " + Describe(r));
    return false;
  }
  if (verdict != "ok") {
    tally.Lost(ran + ": the saves' integrity check says " + verdict);
    return false;
  }
  ld::prefs::SqliteStore after(saves);
  if (!after.persistent() || after.secondCopy() || !Totals::Of(after).AtLeast(before)) {
    tally.Lost(ran + ": the saves were not reopened whole, or went down");
    return false;
  }
  ++tally.survived;
  return true;
}

int Beside(const Options& o) {
  Tally tally("beside");
  Scratch scratch("beside");
  const fs::path& dir = scratch.dir();
  const fs::path saves = dir / "prefs.db", err = dir / "stderr.txt";
  ld::prefs::SetLogHandler([](std::string_view) {});
  std::vector<Thing> things = {Thing::Fifo, Thing::LinkToSaves};
  if (o.longForm) things = {Thing::Fifo, Thing::LinkToSaves, Thing::LinkToFifo, Thing::Folder};
  const long rounds = Tries(o, 1, 5);
  const auto bot = [&](std::uint64_t seed) { return BotSession(o, saves, seed, 700); };
  if (!EndsWithSavesWhole(tally, bot(o.seed), saves, "a first session", err)) return tally.Print();

  // The last run and the names it is written aside under, in a headless session.
  const fs::path lastRun = dir / "last-run.txt";
  const std::vector<fs::path> runPaths = {lastRun, dir / "last-run.txt.part"};
  for (long round = 0; round < rounds; ++round)
    for (const fs::path& at : runPaths)
      for (const Thing t : things) {
        Make(t, at, saves);
        EndsWithSavesWhole(tally, bot(o.seed + 1 + static_cast<std::uint64_t>(round)), saves,
                           std::string(Name(t)) + " at " + at.filename().string(), err);
      }
  std::error_code ec;
  for (const fs::path& at : runPaths) fs::remove_all(at, ec);

  // The kept shader binaries and a screenshot, in a window.
  const char* display = std::getenv("DISPLAY");
  long windowed = 0;
  if (!display || !*display) {
    std::printf("beside   window cases skipped: no display (run under xvfb-run)\n");
  } else {
    // As the window tests run it: no sound device, and no leak check (the GL driver is unloaded
    // before it runs, and what it keeps cannot be told from the game's own).
    const std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    ::setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path shot = dir / "screenshots" / "level ScreenShot0.png";
    const auto window = [&](bool screenshot) {
      std::vector<std::string> argv = {o.game,    "--frames", "20",          "--size",
                                       "270x480", "--prefs",  saves.string()};
      if (screenshot) argv.insert(argv.end(), {"--screenshot", shot.string()});
      return argv;
    };
    fs::create_directories(shot.parent_path(), ec);
    EndsWithSavesWhole(tally, window(false), saves, "a window start", err);
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(dir / "gl-programs", ec))
      if (e.path().extension() == ".bin") kept.push_back(e.path());
    if (kept.empty()) std::printf("beside   no kept shader binaries here: only the screenshot\n");
    for (long round = 0; round < rounds; ++round)
      for (const Thing t : things) {
        for (const fs::path& bin : kept) Make(t, bin, saves);
        // (A folder given as --screenshot is refused on the command line, before anything runs.)
        const bool shotToo = t != Thing::Folder;
        if (shotToo) Make(t, shot, saves);
        windowed += EndsWithSavesWhole(
            tally, window(shotToo), saves,
            std::string(Name(t)) + " at the kept binaries" + (shotToo ? " and the screenshot" : ""),
            err);
        for (const fs::path& bin : kept) fs::remove_all(bin, ec);
        EndsWithSavesWhole(tally, window(false), saves, "keeping the binaries again", err);
      }
    // A start that died while the driver read a kept binary left its mark.
    if (!kept.empty()) {
      std::ofstream(dir / "gl-programs" / "loading") << "1\n";
      std::string log;
      if (EndsWithSavesWhole(tally, window(false), saves, "the mark of a crashed start", err,
                             &log) &&
          log.find("kept binaries were deleted") == std::string::npos)
        tally.Lost("the mark of a crashed start: not said, nor the binaries deleted");
      ++windowed;
    }
    ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
  }

  // A file whose preferences table has another shape, with leaderboard rows beside it.
  {
    ++tally.tried;
    const fs::path shaped = dir / "shaped.db";
    sqlite3* db = nullptr;
    sqlite3_open(shaped.c_str(), &db);
    Sql(db,
        "CREATE TABLE prefs (key TEXT, kind INTEGER, value INTEGER);"
        "INSERT INTO prefs VALUES ('GP', 0, 40), ('TotalCoins', 0, 321);"
        "CREATE TABLE leaderboard (board, score, day);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
        "INSERT INTO leaderboard SELECT 'CgkIlaneDashEAIQAQ', i, '2026-12-24' FROM n;"
        "INSERT INTO leaderboard VALUES ('CgkIlaneDashEAIQAQ', 'text', 'x'), "
        "(x'00ff', 99999, 'blob'), ('CgkIlaneDashEAIQAQ', -4, 'negative');");
    sqlite3_close(db);
    Child game;
    game.Exec(BotSession(o, shaped, o.seed, 300));
    const ChildResult r = game.Wait();
    sqlite3_open(shaped.c_str(), &db);
    sqlite3_stmt* q = nullptr;
    int rows = -1, best = -1;
    if (sqlite3_prepare_v2(db,
                           "SELECT count(*), max(score) FROM leaderboard WHERE score BETWEEN 1 "
                           "AND 1500 AND day = '2026-12-24'",
                           -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW) {
      rows = sqlite3_column_int(q, 0);
      best = sqlite3_column_int(q, 1);
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    ld::prefs::SqliteStore carried(shaped);
    if (r.exitCode != 0)
      tally.Lost("another shape: " + Describe(r));
    else if (rows != 1000 || best != 1500 || carried.GetInt("GP") < 40)
      tally.Lost("another shape: " + std::to_string(rows) + " leaderboard rows carried (best " +
                 std::to_string(best) + "), GP " + std::to_string(carried.GetInt("GP")));
    else
      ++tally.survived;
  }

  // A lock held by a process that is not the copy that took it, that copy gone; then a copy of
  // the game that dies leaving a stray child (forked, hung before exec).
  {
    ++tally.tried;
    const fs::path lockFile = saves.string() + ".lock";
    int ready[2];
    [[maybe_unused]] const int piped = ::pipe(ready);
    Child holder;
    holder.Fork([&] {
      const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      if (fd < 0 || ::fcntl(fd, F_SETLK, &lock) != 0) return 1;
      const char gone[] = "999999999\n";
      [[maybe_unused]] const ssize_t w = ::pwrite(fd, gone, sizeof gone - 1, 0);
      [[maybe_unused]] const ssize_t n = ::write(ready[1], "x", 1);
      ::pause();
      return 0;
    });
    ::close(ready[1]);
    char byte = 0;
    [[maybe_unused]] const ssize_t heard = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    Child game;
    game.Exec(bot(o.seed + 7), err);
    const ChildResult r = game.Wait();
    holder.Kill();
    holder.Wait();
    if (r.exitCode != 0 || r.err.find("is no longer running") == std::string::npos)
      tally.Lost("a lock whose copy is gone: not said plainly (" + Describe(r) + ")");
    else
      ++tally.survived;
  }
  {
    int strayPipe[2];
    [[maybe_unused]] const int piped = ::pipe(strayPipe);
    Child dying;
    dying.Fork([&] {
      ld::prefs::SqliteStore store(saves);
      if (store.secondCopy()) return 1;
      const pid_t stray = ::fork();
      if (stray == 0) {
        ::pause();
        _exit(0);
      }
      [[maybe_unused]] const ssize_t n = ::write(strayPipe[1], &stray, sizeof stray);
      ::raise(SIGKILL);
      return 0;
    });
    ::close(strayPipe[1]);
    pid_t stray = 0;
    [[maybe_unused]] const ssize_t heard = ::read(strayPipe[0], &stray, sizeof stray);
    ::close(strayPipe[0]);
    dying.Wait();
    std::string log;
    if (EndsWithSavesWhole(tally, bot(o.seed + 8), saves, "after a copy died leaving a child", err,
                           &log) &&
        log.find("another copy") != std::string::npos)
      tally.Lost("after a copy died leaving a child: the next start was a second copy");
    if (stray > 0) ::kill(stray, SIGKILL);
  }
  ld::prefs::SetLogHandler({});
  std::printf(
      "         %zu kinds of thing at %zu paths of the last run, %ld window starts with "
      "them at the kept binaries and a screenshot\n",
      things.size(), runPaths.size(), windowed);
  return tally.Print();
}

int Usage() {
  std::fputs(
      "usage: drill_tool kills|hostile|input|scripts|copies|disk|beside|all [--long] [--tries N] "
      "[--seed S] [--game PATH]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  Options o;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--long") {
      o.longForm = true;
    } else if (a == "--tries" && i + 1 < argc) {
      o.tries = std::atol(argv[++i]);
    } else if (a == "--seed" && i + 1 < argc) {
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--game" && i + 1 < argc) {
      o.game = argv[++i];
    } else {
      return Usage();
    }
  }
  const std::pair<const char*, int (*)(const Options&)> drills[] = {
      {"kills", Kills},   {"hostile", Hostile}, {"input", RandomInput}, {"scripts", Scripts},
      {"copies", Copies}, {"disk", Disk},       {"beside", Beside}};
  int failed = 0;
  bool known = false;
  for (const auto& [name, run] : drills) {
    if (mode != name && mode != "all") continue;
    known = true;
    const auto start = Clock::now();
    failed |= run(o);
    std::printf("         (%.1f s)\n", std::chrono::duration<double>(Clock::now() - start).count());
  }
  return known ? failed : Usage();
}
