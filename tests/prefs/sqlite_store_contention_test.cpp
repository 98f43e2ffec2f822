// The store under pressure: a second copy of the game on the same file, a crash while holding it,
// another process holding the write lock, a file that cannot grow, and a table of another shape.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/prefs/sqlite_store.h"
#include "prefs_log_capture.h"

namespace ld::prefs {
namespace {

namespace fs = std::filesystem;

class StoreContention : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("lanedash-contention-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = dir / "prefs.db";
  }
  void TearDown() override { fs::remove_all(dir); }

  int LinesWith(std::string_view text) const {
    return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(), [&](const auto& l) {
      return l.find(text) != std::string::npos;
    }));
  }

  void SaveCoins(int coins) const {
    SqliteStore store(path);
    store.SetInt("TotalCoins", coins);
    ASSERT_TRUE(store.Commit());
  }
  // In a child: files may not grow past 8 KiB, which leaves the shared-memory file no room.
  // Returns the limit as it was, to give the room back.
  static rlimit LeaveNoRoom() {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the process
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    rlimit tight = limit;
    tight.rlim_cur = 8 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    return limit;
  }

  static std::uintmax_t SizeOf(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return ec ? 0 : size;
  }

  fs::path dir;
  fs::path path;
  testing::PrefsLogCapture log;
};

TEST_F(StoreContention, ASecondCopyReadsButNeverWrites) {
  SqliteStore first(path);
  first.SetInt("TotalCoins", 10);
  ASSERT_TRUE(first.Commit());
  {
    SqliteStore second(path);
    EXPECT_TRUE(second.secondCopy());
    EXPECT_EQ(second.saveState(), SaveState::SecondCopy);
    EXPECT_EQ(second.GetInt("TotalCoins"), 10);  // what the first copy had saved
    EXPECT_TRUE(log.Contains("another copy of the game (process " + std::to_string(::getpid())));
    second.SetInt("TotalCoins", 999);
    EXPECT_EQ(second.GetInt("TotalCoins"), 999);  // it plays on with its own values
    EXPECT_FALSE(second.Commit());
    first.SetInt("TotalCoins", 20);
    EXPECT_TRUE(first.Commit());
  }
  EXPECT_TRUE(log.Contains("not saved at close (another copy of the game holds"));
  EXPECT_EQ(first.saveState(), SaveState::Saving);
  first.SetInt("GP", 1);
  EXPECT_TRUE(first.Commit());
  SqliteStore after(path);  // in the same process, while the first is open: still a second copy
  EXPECT_TRUE(after.secondCopy());
  EXPECT_EQ(after.GetInt("TotalCoins"), 20);
  EXPECT_EQ(after.GetInt("GP"), 1);
}

TEST_F(StoreContention, TheLockDiesWithItsProcess) {
  const pid_t child = ::fork();
  if (child == 0) {
    SqliteStore store(path);
    store.SetInt("TotalCoins", 7);
    const bool committed = store.Commit() && !store.secondCopy();
    if (committed) ::raise(SIGKILL);  // no destructor, no unlock: as a crash leaves it
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not open and commit";
  SqliteStore store(path);
  EXPECT_FALSE(store.secondCopy());
  EXPECT_EQ(store.GetInt("TotalCoins"), 7);
  store.SetInt("TotalCoins", 8);
  EXPECT_TRUE(store.Commit());
}

// A library's helper started with fork() while the game runs (SDL's video start does this) may
// hang before it runs its program, holding copies of the game's descriptors. The store's lock
// must not pass to it: once the game has ended, the next start saves.
TEST_F(StoreContention, AChildThatTheGameForkedNeverKeepsTheLock) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t game = ::fork();
  if (game == 0) {
    SqliteStore store(path);
    if (store.secondCopy() || !store.persistent()) _exit(1);
    const pid_t stray = ::fork();
    if (stray == 0) {
      ::pause();  // hung before exec, holding every descriptor of the game
      _exit(0);
    }
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &stray, sizeof stray);
    ::raise(SIGKILL);  // the game ends; its stray child lives on
  }
  ::close(pipeFds[1]);
  pid_t stray = 0;
  const bool heard = ::read(pipeFds[0], &stray, sizeof stray) == sizeof stray;
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(game, &status, 0), game);
  ASSERT_TRUE(heard && stray > 0) << "the game could not open the store";
  {
    SqliteStore next(path);
    EXPECT_FALSE(next.secondCopy()) << "the stray child kept the lock";
    next.SetInt("TotalCoins", 3);
    EXPECT_TRUE(next.Commit());
  }
  ::kill(stray, SIGKILL);
}

// The lock's file names the copy that took it; when the process that holds the lock is not that
// copy and that copy no longer runs, the second copy says so plainly.
TEST_F(StoreContention, ALockHeldAfterItsCopyEndedIsSaidPlainly) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const fs::path lockFile = path.string() + ".lock";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fd < 0 || ::fcntl(fd, F_SETLK, &lock) != 0) _exit(1);
    const char gone[] = "999999999\n";  // a copy of the game that has ended
    [[maybe_unused]] const ssize_t w = ::pwrite(fd, gone, sizeof gone - 1, 0);
    [[maybe_unused]] const ssize_t n = ::write(ready[1], "x", 1);
    ::pause();
    _exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  {
    SqliteStore second(path);
    EXPECT_TRUE(second.secondCopy());
    EXPECT_TRUE(log.Contains("(process " + std::to_string(holder) +
                             ", though the copy that took the lock, process 999999999, is no "
                             "longer running)"))
        << (log.lines.empty() ? "" : log.lines.front());
  }
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  SqliteStore after(path);
  EXPECT_FALSE(after.secondCopy());
}

// Another process holds the file's write lock (a backup tool, a database browser): commits fail
// at once, keep their writes, log once, and land whole once the lock is gone.
TEST_F(StoreContention, ABusyFileFailsCommitsAtOnceAndTheyLandLater) {
  SqliteStore store(path);
  store.SetInt("TotalCoins", 1);
  ASSERT_TRUE(store.Commit());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('Other', 0, 5)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The lock is let go a little later. A commit that waited for it (as a busy timeout does) would
  // then succeed; one that does not wait fails while the lock is held.
  std::atomic<bool> released{false};
  std::thread holder([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    released = true;
  });
  store.SetInt("TotalCoins", 2);  // one frame's writes, a summary say
  store.SetInt("TotalDiamonds", 3);
  const bool landed = store.Commit();
  const bool wasHeld = !released;
  holder.join();
  sqlite3_close(other);
  ASSERT_TRUE(wasHeld) << "the lock went before the commit was tried; nothing was tested";
  EXPECT_FALSE(landed) << "the commit waited for the other process";
  EXPECT_EQ(store.saveState(), SaveState::Retrying);
  EXPECT_EQ(store.pendingWrites(), 2u);
  EXPECT_NE(store.failure().find("locked"), std::string::npos) << store.failure();
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(store.saveState(), SaveState::Saving);
  EXPECT_TRUE(log.Contains("works again"));
  SqliteStore after(dir / "other-name.db");  // (a second store must not disturb the first)
  EXPECT_EQ(after.GetInt("TotalCoins"), 0);
}

TEST_F(StoreContention, AFailingCommitIsLoggedOnceAndCountedAtClose) {
  {
    SqliteStore store(path);
    store.SetInt("TotalCoins", 1);
    ASSERT_TRUE(store.Commit());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int frame = 0; frame < 500; ++frame) {
      store.SetInt("TotalCoins", 2 + frame);
      EXPECT_FALSE(store.Commit());
    }
    EXPECT_EQ(LinesWith("saving the preferences failed"), 1) << log.lines.size() << " lines";
    EXPECT_EQ(store.failedCommits(), 500);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Commit());
    EXPECT_TRUE(log.Contains("works again (after 500 failed tries)"));
    EXPECT_LT(log.lines.size(), 5u);
  }
  EXPECT_TRUE(log.Contains("failed 500 times in this session; everything was saved in the end"));
  SqliteStore reopened(path);
  EXPECT_EQ(reopened.GetInt("TotalCoins"), 501);
}

TEST_F(StoreContention, WritesStillPendingAtCloseGetAPatientTryAndAreNeverDroppedSilently) {
  sqlite3* other = nullptr;
  {
    SqliteStore store(path);
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("TotalCoins", 40);
    EXPECT_FALSE(store.Commit());
    // Held on; let go while the store closes.
    std::thread holder([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    holder.detach();
  }
  sqlite3_close(other);
  EXPECT_FALSE(log.Contains("not saved at close"));
  SqliteStore reopened(path);
  EXPECT_EQ(reopened.GetInt("TotalCoins"), 40);
}

TEST_F(StoreContention, TheWriteAheadLogStaysSmall) {
  SqliteStore store(path);
  fs::path wal = path;
  wal += "-wal";
  std::uintmax_t largest = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    // A run's summary writes a handful of keys; other frames write one or two. Frames this fast
    // outrun the folds, and some commits are put off to the next frame.
    for (int k = 0; k < 6; ++k) store.SetInt("Key" + std::to_string((frame * 7 + k) % 200), frame);
    store.Commit();
    largest = std::max(largest, SizeOf(wal));
  }
  EXPECT_EQ(store.failedCommits(), 0);
  EXPECT_LT(largest, 256u * 1024u) << "the log grew to " << largest << " bytes";
  EXPECT_TRUE(store.Checkpoint());
  // Cut back to the log's header and the one page that starts it over.
  EXPECT_LE(SizeOf(wal), 32u + 24u + 4096u);
}

// A disk with little room: here a file-size limit on the process, in a child. Writes that do not
// fit are kept and retried, and land once there is room again.
TEST_F(StoreContention, AFileThatCannotGrowKeepsItsWritesUntilThereIsRoom) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the process
    int failed = 0;
    {
      SqliteStore store(path);
      store.SetInt("TotalCoins", 1);
      if (!store.Commit()) _exit(10);
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      rlimit tight = limit;
      tight.rlim_cur = 96 * 1024;
      ::setrlimit(RLIMIT_FSIZE, &tight);
      // Many small frames fit in a small log (frames this fast outrun the folds: some commits
      // are put off, none fails)...
      for (int frame = 0; frame < 2000; ++frame) {
        store.SetInt("TotalCoins", frame);
        store.Commit();
      }
      failed = static_cast<int>(store.failedCommits());
      if (failed > 0) _exit(11);
      // ...but one frame of thousands of new keys does not fit in the file (tried once the folds
      // of the small frames have ended, so that its commits are tried rather than put off).
      store.Checkpoint();
      for (int k = 0; k < 6000; ++k) store.SetInt("Big" + std::to_string(k), k);
      for (int frame = 0; frame < 20; ++frame)
        if (store.Commit()) _exit(12);
      if (store.saveState() != SaveState::Retrying || store.pendingWrites() < 6000) _exit(13);
      ::setrlimit(RLIMIT_FSIZE, &limit);  // room again
      store.Checkpoint();                 // (the fold the full disk asked for ends first)
      if (!store.Commit()) _exit(14);
    }
    SqliteStore reopened(path);
    _exit(reopened.GetInt("Big5999") == 5999 && reopened.GetInt("TotalCoins") == 1999 ? 0 : 15);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 first commit, 11 small frames did not fit, 12 the big "
                                       "frame fitted, 13 not kept, 14 not saved with room, 15 "
                                       "lost on reopen";
}

// A session that starts on a disk without room to open the file (its shared-memory file cannot
// grow; here a file-size limit on a child, LeaveNoRoom) plays from what the file holds, keeps its
// writes, and saves them once there is room, instead of never saving.
TEST_F(StoreContention, AStartWithoutRoomSavesOnceThereIsRoom) {
  SaveCoins(5);
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit limit = LeaveNoRoom();
    {
      SqliteStore store(path);
      if (store.persistent() || !store.reopenPending()) _exit(10);
      if (store.GetInt("TotalCoins") != 5 || store.saveState() != SaveState::Retrying) _exit(11);
      store.SetInt("TotalCoins", 6);
      store.SetInt("GP", 1);
      for (int frame = 0; frame < 5; ++frame)
        if (store.Commit()) _exit(12);
      ::setrlimit(RLIMIT_FSIZE, &limit);  // room again
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
      while (!store.Commit() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (!store.persistent() || store.pendingWrites() != 0) _exit(13);
      store.SetInt("GP", 2);
      if (!store.Commit()) _exit(14);
    }
    SqliteStore reopened(path);
    _exit(reopened.GetInt("TotalCoins") == 6 && reopened.GetInt("GP") == 2 ? 0 : 15);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 opened or not retried, 11 not read, 12 saved without "
                                       "room, 13 not saved with room, 14 later commit, 15 lost";
}

// The session ends before there is room: its writes get one last try at close.
TEST_F(StoreContention, AStartWithoutRoomTriesOnceMoreAtClose) {
  SaveCoins(5);
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit limit = LeaveNoRoom();
    {
      SqliteStore store(path);
      if (!store.reopenPending()) _exit(10);
      store.SetInt("TotalCoins", 7);
      if (store.Commit()) _exit(12);
      ::setrlimit(RLIMIT_FSIZE, &limit);  // room again, with no frame left to see it
    }
    SqliteStore reopened(path);
    _exit(reopened.GetInt("TotalCoins") == 7 ? 0 : 15);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 not retried, 12 saved without room, 15 lost at close";
}

TEST_F(StoreContention, ATableOfAnotherShapeHasItsValuesCarriedIntoAFreshFile) {
  const struct {
    const char* what;
    const char* sql;
    const char* reason;
  } cases[] = {
      {"lost its key",
       "CREATE TABLE prefs (key TEXT, kind INTEGER, value INTEGER);"
       "INSERT INTO prefs VALUES ('TotalCoins', 0, 321), ('Booster', 1, 1065353216);",
       "ON CONFLICT"},
      {"became a view",
       "CREATE TABLE old (key TEXT, kind INTEGER, value INTEGER);"
       "INSERT INTO old VALUES ('TotalCoins', 0, 321), ('Booster', 1, 1065353216);"
       "CREATE VIEW prefs AS SELECT * FROM old;",
       "view"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    log.lines.clear();
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
      // The leaderboard beside it: more good rows than are carried, and hostile ones.
      ASSERT_EQ(sqlite3_exec(db,
                             "CREATE TABLE leaderboard (board, score, day);"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 1200) INSERT INTO leaderboard SELECT 'Board', i, "
                             "'2026-12-24' FROM n;"
                             "INSERT INTO leaderboard VALUES ('Board', '99999', 'text score'),"
                             "(x'426f617264', 99998, 'blob board'), ('Board', -5, 'negative'),"
                             "('Board', 99997, '2026-12-24 and then a day far too long'),"
                             "('Board', 99996.5, 'real'), ('Board', 99995, NULL),"
                             "(printf('%.100c', 'B'), 99994, 'long board');",
                             nullptr, nullptr, nullptr),
                SQLITE_OK);
      sqlite3_close(db);
    }
    {
      SqliteStore store(path);
      EXPECT_TRUE(store.persistent());
      EXPECT_EQ(store.GetInt("TotalCoins"), 321);
      EXPECT_EQ(store.GetFloat("Booster"), 1.0f);
      ASSERT_FALSE(store.setAsidePath().empty());
      EXPECT_TRUE(fs::exists(store.setAsidePath()));
      EXPECT_TRUE(log.Contains("another shape")) << (log.lines.empty() ? "" : log.lines.back());
      EXPECT_TRUE(log.Contains(c.reason)) << (log.lines.empty() ? "" : log.lines.back());
      EXPECT_TRUE(log.Contains("2 values and 1000 leaderboard scores were carried"));
    }
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
      sqlite3_stmt* q = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db,
                                   "SELECT count(*), min(score), max(score), count(DISTINCT day) "
                                   "FROM leaderboard",
                                   -1, &q, nullptr),
                SQLITE_OK);
      ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
      EXPECT_EQ(sqlite3_column_int(q, 0), 1000);  // the best thousand, none of the hostile rows
      EXPECT_EQ(sqlite3_column_int(q, 1), 201);
      EXPECT_EQ(sqlite3_column_int(q, 2), 1200);
      EXPECT_EQ(sqlite3_column_int(q, 3), 1);
      sqlite3_finalize(q);
      sqlite3_close(db);
    }
    SqliteStore reopened(path);
    EXPECT_TRUE(reopened.setAsidePath().empty());
    EXPECT_EQ(reopened.GetInt("TotalCoins"), 321);
    reopened.SetInt("TotalCoins", 322);
    EXPECT_TRUE(reopened.Commit());
  }
}

}  // namespace
}  // namespace ld::prefs
