// Folding the write-ahead log happens on the store's own thread: the frame's commits make no
// disk sync, go on while a fold is slow, are put off (never failed, never waiting) once the log
// reaches its bound, and what was put off lands, whole, by the time the store closes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/prefs/sqlite_store.h"
#include "prefs_log_capture.h"
#include "sync_counting_vfs.h"

namespace ld::prefs {
namespace {

namespace fs = std::filesystem;

class LogFolding : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("lanedash-folding-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = dir / "prefs.db";
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  fs::path path;
  testing::PrefsLogCapture log;
};

TEST_F(LogFolding, TheFramesCommitsMakeNoDiskSync) {
  testing::SyncCountingVfs vfs;
  {
    SqliteStore store(path);
    ASSERT_TRUE(store.persistent());
    store.FinishFolds();
    vfs.Reset();  // opening a store syncs, before the first frame
    for (int frame = 0; frame < 200; ++frame) {
      store.SetInt("TotalCoins", frame);
      if (frame % 40 == 39)  // a run's summary: a fold is asked for after it
        for (int k = 0; k < 8; ++k) store.SetInt("Summary" + std::to_string(k), frame);
      ASSERT_TRUE(store.Commit()) << "frame " << frame;
      ASSERT_EQ(vfs.syncsHere(), 0) << "frame " << frame << " synced the disk in its commit";
      store.FinishFolds();  // the time between two frames, in which a fold ends
    }
    EXPECT_GE(store.folds(), 5);
    EXPECT_GT(vfs.syncsElsewhere(), 0);
    // Going to the background folds the log whole, on the folding thread too.
    EXPECT_TRUE(store.Checkpoint());
    store.SetInt("TotalCoins", 500);
    EXPECT_TRUE(store.Commit());
    EXPECT_EQ(vfs.syncsHere(), 0);
    EXPECT_EQ(store.deferredCommits(), 0);
  }
  SqliteStore reopened(path);
  EXPECT_EQ(reopened.GetInt("TotalCoins"), 500);
  EXPECT_EQ(reopened.GetInt("Summary7"), 199);
}

// The disk is slow (other programs keep it busy): the fold's sync does not end. Commits go on
// until the log reaches its bound, then are put off, frame after frame, with nothing failed and
// nothing lost; once the disk answers they land, and at close what is still put off goes too.
TEST_F(LogFolding, ASlowFoldPutsCommitsOffAndNothingIsLost) {
  testing::SyncCountingVfs vfs;
  // Frames that each add a page to the log; a run's summary with the first of a run of frames
  // (a fold is asked for after it).
  const auto play = [](SqliteStore& store, int first, int last, int& landed, int& putOff) {
    if (first % 60 == 0)
      for (int k = 0; k < 8; ++k) store.SetInt("Summary" + std::to_string(k), first);
    for (int frame = first; frame < last; ++frame) {
      store.SetInt("TotalCoins", frame);
      store.SetInt("Frame" + std::to_string(frame), frame);
      (store.Commit() ? landed : putOff) += 1;
    }
  };
  {
    SqliteStore store(path);
    vfs.Hold(true);
    int landed = 0, putOff = 0;
    play(store, 0, 1, landed, putOff);
    ASSERT_EQ(landed, 1);
    vfs.WaitUntilHeld();  // the fold is in its first sync
    play(store, 1, 60, landed, putOff);
    EXPECT_GT(landed, 1) << "commits waited for the fold";
    EXPECT_GT(putOff, 0) << "the log outgrew its bound";
    EXPECT_EQ(store.deferredCommits(), putOff);
    EXPECT_EQ(store.failedCommits(), 0);
    EXPECT_EQ(store.saveState(), SaveState::Saving);
    EXPECT_GT(store.pendingWrites(), 0u);
    // Going to the background saves at once, fold or not.
    vfs.Hold(false);
    EXPECT_TRUE(store.SaveNow());
    EXPECT_EQ(store.pendingWrites(), 0u);

    // Put off again, and the store closes before another commit.
    vfs.Hold(true);
    play(store, 60, 61, landed, putOff);
    vfs.WaitUntilHeld();
    play(store, 61, 120, landed, putOff);
    ASSERT_GT(store.pendingWrites(), 0u);
    vfs.Hold(false);
  }
  EXPECT_FALSE(log.Contains("not saved at close"));
  SqliteStore reopened(path);
  EXPECT_EQ(reopened.GetInt("TotalCoins"), 119);
  EXPECT_EQ(reopened.GetInt("Summary0"), 60);
  for (int frame = 0; frame < 120; ++frame)
    ASSERT_EQ(reopened.GetInt("Frame" + std::to_string(frame), -1), frame) << frame;
}

}  // namespace
}  // namespace ld::prefs
