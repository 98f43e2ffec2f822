/*
 * Runs the SQLite store on real database files, in a temporary folder named after the process and
 * the test. The usual path is to open a store in an inner block, write, commit and let it close,
 * then open another on the same path to see what reached the disk. The first must be gone by then,
 * since a store opened beside a living one is treated as a second copy of the game. Raw sqlite3
 * connections inspect, damage or lock the file behind the store's back, and the captured log shows
 * what the store reported. The last test covers how the file's path is chosen.
 */
#include "platform/prefs/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/prefs/player_prefs.h"
#include "prefs_log_capture.h"
#include "support/scoped_env.h"

namespace ld::prefs {
namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("lanedash-prefs-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left.
    fs::remove_all(dir);
    // Neither folder is created here, so opening the store has to do it.
    path = dir / "nested" / "prefs.db";
  }
  void TearDown() override { fs::remove_all(dir); }

  // Finds the copies by name next to the database. That folder must exist, or the iterator throws.
  std::vector<fs::path> SetAsideFiles() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(path.parent_path()))
      if (e.path().filename().string().starts_with("prefs.db.corrupt-")) out.push_back(e.path());
    return out;
  }

  // Writes raw SQL into a database file, bypassing the store.
  void RawSql(const fs::path& file, const char* sql) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  fs::path dir;
  fs::path path;
  // As a fixture member it outlives the stores made in test bodies, so it also catches the lines
  // they log while closing.
  testing::PrefsLogCapture log;
};

TEST_F(SqliteStoreTest, ValuesSurviveAReopen) {
  {
    SqliteStore store(path);  // creates the folders
    ASSERT_TRUE(store.persistent());
    EXPECT_FALSE(store.HasKey("TotalCoins"));
    store.SetInt("TotalCoins", 1234);
    store.SetInt("GetCurrentDayChellengedPrefs", -1);
    store.SetInt("min", std::numeric_limits<std::int32_t>::min());
    store.SetFloat("MagnetTime", 12.75f);
    // NaN is not equal to itself, which is why the read after the reopen uses isnan.
    store.SetFloat("odd", std::nanf(""));
    store.SetInt("Booster", 1);
    store.SetFloat("Booster", 0.1f);              // the later kind wins
    EXPECT_EQ(store.GetInt("TotalCoins"), 1234);  // seen at once, before any commit
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(store.pendingWrites(), 0u);
  }
  SqliteStore store(path);
  EXPECT_EQ(store.GetInt("TotalCoins"), 1234);
  EXPECT_EQ(store.GetInt("GetCurrentDayChellengedPrefs", 0), -1);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetFloat("MagnetTime"), 12.75f);
  EXPECT_TRUE(std::isnan(store.GetFloat("odd")));
  EXPECT_EQ(store.GetFloat("Booster"), 0.1f);
  // The entry is now a float, so an integer read gives the default and not the earlier 1.
  EXPECT_EQ(store.GetInt("Booster", -7), -7);
  EXPECT_TRUE(store.setAsidePath().empty());
}

TEST_F(SqliteStoreTest, FileIsInWalMode) {
  { SqliteStore store(path); }
  // The journal mode is recorded in the file itself, so a fresh connection reports what the store
  // set.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // The text belongs to the statement and must be read before it is finalized.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// Closing does not save writes for which no commit was tried: the 99 and the 5 vanish together and
// the committed 10 stays. The same two writes followed by a commit both survive.
TEST_F(SqliteStoreTest, AFramesWritesLandTogetherOrNotAtAll) {
  {
    SqliteStore store(path);
    store.SetInt("TotalCoins", 10);
    ASSERT_TRUE(store.Commit());
    store.SetInt("TotalCoins", 99);  // the frame the crash interrupts
    store.SetInt("TotalDiamonds", 5);
    // Closed without a commit, as a crash would leave it.
  }
  {
    SqliteStore store(path);
    EXPECT_EQ(store.GetInt("TotalCoins"), 10);
    EXPECT_FALSE(store.HasKey("TotalDiamonds"));
    store.SetInt("TotalCoins", 99);
    store.SetInt("TotalDiamonds", 5);
    ASSERT_TRUE(store.Commit());
  }
  SqliteStore store(path);
  EXPECT_EQ(store.GetInt("TotalCoins"), 99);
  EXPECT_EQ(store.GetInt("TotalDiamonds"), 5);
}

TEST_F(SqliteStoreTest, DamagedFilesAreKeptAsideAndReplaced) {
  const struct {
    const char* name;
    // The header case holds zero bytes, at which a plain C string would stop. Its 15 characters,
    // one zero and two more bytes make the length of 18 given with it.
    std::string garbage;
  } cases[] = {
      {"random bytes", std::string(4096, '\x5a') + "not a database"},
      {"truncated header", std::string("SQLite format 3\0\x10\x00", 18)},
      {"empty-named table of another shape", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts in an empty folder, so exactly one set-aside file is expected below.
    fs::remove_all(dir);
    fs::create_directories(path.parent_path());
    // A case without bytes gets a valid database instead, whose prefs table lacks the columns the
    // store needs.
    if (c.garbage.empty()) {
      RawSql(path, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x');");
    } else {
      std::ofstream(path, std::ios::binary) << c.garbage;
    }
    {
      SqliteStore store(path);
      ASSERT_TRUE(store.persistent());
      ASSERT_FALSE(store.setAsidePath().empty());
      EXPECT_TRUE(log.Contains(store.setAsidePath().filename().string()));
      EXPECT_EQ(SetAsideFiles().size(), 1u);
      if (!c.garbage.empty()) {
        // The set-aside file must hold the damaged bytes unchanged, so it is compared in binary.
        std::ifstream kept(store.setAsidePath(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.garbage);
      }
      EXPECT_FALSE(store.HasKey("x"));
      store.SetInt("TotalCoins", 7);
      ASSERT_TRUE(store.Commit());
    }
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetInt("TotalCoins"), 7);
    // The replacement is a sound file, so opening it again sets nothing aside.
    EXPECT_TRUE(reopened.setAsidePath().empty());
  }
}

TEST_F(SqliteStoreTest, DamagedRowsAreSkippedAndGoodOnesKept) {
  { SqliteStore store(path); }
  // SQLite lets a column hold text or a real number where integers are expected, so all six rows
  // go in. Five are bad: an unknown kind 9, 4294967296 (one past the largest 32-bit pattern), a
  // text, a real, and a negative number where a float's bits are kept.
  RawSql(path,
         "INSERT INTO prefs VALUES ('good', 0, 42);"
         "INSERT INTO prefs VALUES ('kind', 9, 1);"
         "INSERT INTO prefs VALUES ('big', 0, 4294967296);"
         "INSERT INTO prefs VALUES ('text', 0, 'seven');"
         "INSERT INTO prefs VALUES ('real', 0, 1.5);"
         "INSERT INTO prefs VALUES ('floatbits', 1, -5);");
  SqliteStore store(path);
  EXPECT_EQ(store.GetInt("good"), 42);
  for (const char* key : {"kind", "big", "text", "real", "floatbits"})
    EXPECT_FALSE(store.HasKey(key)) << key;
  EXPECT_TRUE(log.Contains("skipped 5"));
  // Bad rows alone do not condemn the file; only they are dropped.
  EXPECT_TRUE(store.setAsidePath().empty());
}

TEST_F(SqliteStoreTest, UnusableLocationKeepsWorkingInMemory) {
  fs::create_directories(dir);
  // A regular file where a folder is needed makes the open fail for root too, which a permission
  // would not.
  std::ofstream(dir / "file") << "x";
  SqliteStore store(dir / "file" / "prefs.db");  // a folder that cannot exist
  EXPECT_FALSE(store.persistent());
  store.SetInt("TotalCoins", 3);
  EXPECT_EQ(store.GetInt("TotalCoins"), 3);
  EXPECT_FALSE(store.Commit());
  EXPECT_TRUE(log.Contains("not be saved"));
}

// What a store on a file it may not write must give: the saved values, writes seen in memory, no
// commit and no copy set aside. Returns the first check that failed, or an empty text.
std::string ReadOnlyChecks(const fs::path& path) {
  // Failures are returned as text because this may run in a child process, where a failed EXPECT
  // would not reach the parent's test result. The caller must have saved TotalCoins as 12.
  SqliteStore store(path);
  if (store.persistent()) return "opened for writing";
  if (store.GetInt("TotalCoins") != 12) return "saved value not read";
  store.SetInt("TotalCoins", 13);
  if (store.GetInt("TotalCoins") != 13) return "write not seen";
  if (store.Commit()) return "commit claimed to succeed";
  if (!store.setAsidePath().empty()) return "file set aside";
  return {};
}

// Whether a child process can become the unprivileged user and read `path` (no such user, no
// right to switch, or a private temporary folder all say no).
bool UnprivilegedCanRead(const fs::path& path) {
  // Giving up root cannot be undone, so it is tried in a child.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first: once the user is switched, the process may no longer change its group.
    const bool ok =
        ::setgid(65534) == 0 && ::setuid(65534) == 0 && ::access(path.c_str(), R_OK) == 0;
    // Unlike exit, this skips the exit handlers and stream buffers the child inherited from the
    // test program.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  // A failed fork gives -1 and counts as no.
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

TEST_F(SqliteStoreTest, ReadOnlyFileIsReadButLeftAlone) {
  using fs::perms;
  const struct {
    const char* what;
    perms folder;
  } cases[] = {
      {"folder writable", perms::all},
      // No room for the shared-memory file a write-ahead-logged database is read through.
      {"folder read-only", perms::owner_read | perms::owner_exec | perms::group_read |
                               perms::group_exec | perms::others_read | perms::others_exec},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(path.parent_path());
    {
      SqliteStore store(path);
      store.SetInt("TotalCoins", 12);
      ASSERT_TRUE(store.Commit());
    }
    // The closed store has folded its log into the main file, so nothing is lost here. The suffix
    // is added to a temporary copy, leaving path unchanged. This must come before the folder loses
    // its write permission, which deleting needs.
    fs::remove(fs::path(path) += "-wal");
    fs::remove(fs::path(path) += "-shm");
    fs::permissions(path, perms::owner_read | perms::group_read | perms::others_read);
    fs::permissions(path.parent_path(), c.folder);
    if (::geteuid() != 0) {
      EXPECT_EQ(ReadOnlyChecks(path), "");
    } else {
      // File permissions do not bind root: the checks run in a child as an unprivileged user.
      if (!UnprivilegedCanRead(path)) GTEST_SKIP() << "cannot run as an unprivileged user here";
      // The statement runs in a child process, so switching users there leaves this one as root.
      // Exit code 3 means the switch failed, 1 that a check did.
      EXPECT_EXIT(
          {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(3);
            const std::string failed = ReadOnlyChecks(path);
            if (!failed.empty()) {
              std::fprintf(stderr, "%s\n", failed.c_str());
              for (const auto& line : log.lines) std::fprintf(stderr, "log: %s\n", line.c_str());
            }
            _exit(failed.empty() ? 0 : 1);
          },
          ::testing::ExitedWithCode(0), "");
    }
    EXPECT_TRUE(SetAsideFiles().empty());
    // Without its write permission back, the next round's remove_all and TearDown could not delete
    // the files inside.
    fs::permissions(path.parent_path(), perms::owner_all);
    SqliteStore reopened(path);  // by its owner: the file still holds what it held
    EXPECT_EQ(reopened.GetInt("TotalCoins"), 12);
  }
}

TEST_F(SqliteStoreTest, AFileHeldByAnotherCopyIsLeftAlone) {
  {
    SqliteStore store(path);
    store.SetInt("TotalCoins", 12);
    ASSERT_TRUE(store.Commit());
  }
  // Another running copy of the game holding the file locked.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // The update stays uncommitted, so the lock is held for as long as the store below is open.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "UPDATE prefs SET value = 13 WHERE key = 'TotalCoins';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(other);
  {
    // A locked file is not a damaged one: the store goes on in memory and must not move the file
    // away.
    SqliteStore store(path);
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.setAsidePath().empty());
    EXPECT_TRUE(SetAsideFiles().empty());
    store.SetInt("TotalCoins", 1);
    EXPECT_FALSE(store.Commit());
  }
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  // In exclusive locking mode the lock outlasts the COMMIT, so the connection has to close before
  // the store can read the file.
  sqlite3_close(other);
  SqliteStore store(path);
  EXPECT_EQ(store.GetInt("TotalCoins"), 13);  // the other copy's save, untouched by this one
}

TEST_F(SqliteStoreTest, TypedLayerOnTheSqliteStore) {
  {
    SqliteStore store(path);
    PlayerPrefs::SetStore(&store);
    PlayerPrefsX::SetBoolArray("Owned", {true, false, true});
    PlayerPrefsX::SetBool("Music", true);
    // The typed layer only hands its values to the store; this commit is what puts them on disk.
    ASSERT_TRUE(store.Commit());
    // Detached before the block ends and destroys the store the pointer refers to.
    PlayerPrefs::SetStore(nullptr);
  }
  SqliteStore store(path);
  PlayerPrefs::SetStore(&store);
  EXPECT_EQ(PlayerPrefsX::GetBoolArray("Owned"), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(PlayerPrefsX::GetBool("Music", false));
  EXPECT_EQ(PlayerPrefs::GetInt("Music", 1), 1);
  PlayerPrefs::SetStore(nullptr);
}

using ld::testing::ScopedEnv;

TEST(PrefsPath, OverrideThenEnvironmentThenDefault) {
  ScopedEnv home("HOME", "/home/runner");
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv env("LANEDASH_PREFS", nullptr);
    EXPECT_EQ(ResolvePrefsPath(), fs::path("/home/runner/.local/share/lanedash/prefs.db"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data");
    ScopedEnv env("LANEDASH_PREFS", "");
    EXPECT_EQ(ResolvePrefsPath(), fs::path("/data/lanedash/prefs.db"));
  }
  {
    // A relative XDG_DATA_HOME is ignored, so the path falls back to the one under HOME.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    ScopedEnv env("LANEDASH_PREFS", "/tmp/from-env.db");
    // DefaultPrefsPath does not look at LANEDASH_PREFS; only ResolvePrefsPath does, and there an
    // explicit argument beats the variable.
    EXPECT_EQ(DefaultPrefsPath(), fs::path("/home/runner/.local/share/lanedash/prefs.db"));
    EXPECT_EQ(ResolvePrefsPath(), fs::path("/tmp/from-env.db"));
    EXPECT_EQ(ResolvePrefsPath("/tmp/flag.db"), fs::path("/tmp/flag.db"));
  }
}

}  // namespace
}  // namespace ld::prefs
