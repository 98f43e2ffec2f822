// The game binary end to end, headless, on a date given with --now: a player with coins buys a
// magnet level on the upgrades screen, plays a run, and the store holds the new duration and
// balance; the next day's start brings the next daily word.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/prefs/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

fs::path Folder() {
  const fs::path dir =
      fs::temp_directory_path() / ("lanedash_upgrade_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

// Runs the game headless with `args`; returns the exit code, stderr in `err`.
int Game(const std::string& args, std::string& err) {
  const fs::path errFile = Folder() / "stderr.txt";
  const std::string env = "LSAN_OPTIONS=" + Quote("suppressions=" + std::string(LD_SOURCE_DIR) +
                                                  "/tests/app/lsan.supp:print_suppressions=0");
  const std::string command = env + " " + Quote(LD_APP_BINARY) + " --headless " + args +
                              " >/dev/null 2>" + Quote(errFile.string());
  const int status = std::system(command.c_str());
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  err = text.str();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppHeadless, AMagnetLevelBoughtInTheMenuLastsFromTheNextRunAndTheNextDayBringsTheNextWord) {
  const fs::path prefs = Folder() / "progress.db";
  fs::remove(prefs);
  {
    // The coins of earlier runs.
    ld::prefs::SqliteStore store(prefs);
    ASSERT_TRUE(store.persistent());
    store.SetInt("TotalCoins", 600);
    store.Commit();
  }
  // Taps on the 720 x 1280 screen (y up): UPGRADES, the magnet's BUY, BACK, then the start button;
  // the autopilot plays the run.
  const fs::path script = Folder() / "buy.txt";
  std::ofstream(script) << "10 down 198 348\n12 up 198 348\n"
                           "30 down 559 806\n32 up 559 806\n"
                           "50 down 109 1208\n52 up 109 1208\n"
                           "70 down 360 467\n72 up 360 467\n";
  std::string err;
  ASSERT_EQ(Game("--now 2026-12-24T18:30:00 --frames 1500 --bot --input " + Quote(script.string()) +
                     " --prefs " + Quote(prefs.string()),
                 err),
            0)
      << err;
  {
    ld::prefs::SqliteStore store(prefs);
    EXPECT_FLOAT_EQ(store.GetFloat("MagnetTime"), 12.0f) << err;
    EXPECT_EQ(store.GetInt("ValidCoinsToBuyMagnet"), 1000);
    EXPECT_FLOAT_EQ(store.GetFloat("SMT"), 0.2f);
    EXPECT_FLOAT_EQ(store.GetFloat("Booster"), 7.0f);
    EXPECT_GE(store.GetInt("TotalCoins"), 100) << "600 less the 500 paid, and the run's coins";
    EXPECT_EQ(store.GetInt("GP"), 1) << "a run was played";
    EXPECT_EQ(store.GetInt("LastDay"), 358);
    EXPECT_EQ(store.GetInt("GetCurrentDayChellengedPrefs", -1), 0);
  }
  EXPECT_NE(err.find("Current Index\t-1"), std::string::npos) << "the first daily word";

  ASSERT_EQ(Game("--now 2026-12-25T08:00:00 --frames 10 --prefs " + Quote(prefs.string()), err), 0)
      << err;
  ld::prefs::SqliteStore store(prefs);
  EXPECT_EQ(store.GetInt("LastDay"), 359);
  EXPECT_EQ(store.GetInt("GetCurrentDayChellengedPrefs", -1), 1) << "the next word";
  EXPECT_FLOAT_EQ(store.GetFloat("MagnetTime"), 12.0f);
  fs::remove_all(Folder());
}

}  // namespace
