// The store's default folder: today's XDG order first on Linux, the platform's own folder (SDL's,
// on a phone the app's internal storage) where there is no XDG folder, the working folder last.
#include "platform/prefs/platform_data_folder.h"

#include <gtest/gtest.h>

#include "platform/prefs/sqlite_store.h"
#include "prefs_log_capture.h"
#include "support/scoped_env.h"

namespace ld::prefs {
namespace {

namespace fs = std::filesystem;
using ld::testing::ScopedEnv;

class PlatformDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetPlatformDataFolder([this] {
      ++asked;
      return folder;
    });
  }
  void TearDown() override { SetPlatformDataFolder(previous_); }

  fs::path folder = "/data/user/0/org.lanedash.game/files/";
  int asked = 0;

 private:
  DataFolderFinder previous_;
};

TEST_F(PlatformDataFolderTest, XdgFoldersComeFirstAndThePlatformIsNotAskedThen) {
  ScopedEnv env("LANEDASH_PREFS", nullptr);
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data");
    ScopedEnv home("HOME", "/home/runner");
    EXPECT_EQ(ResolvePrefsPath(), fs::path("/data/lanedash/prefs.db"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/runner");
    EXPECT_EQ(ResolvePrefsPath(), fs::path("/home/runner/.local/share/lanedash/prefs.db"));
  }
  // Asking would have SDL create its folder in the player's home for nothing.
  EXPECT_EQ(asked, 0);
}

TEST_F(PlatformDataFolderTest, WithoutAnXdgFolderThePlatformFolderHoldsTheStore) {
  ScopedEnv env("LANEDASH_PREFS", nullptr);
  ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
  ScopedEnv home("HOME", nullptr);
  EXPECT_EQ(ResolvePrefsPath(), folder / "prefs.db");
  EXPECT_EQ(ResolvePrefsPath("/tmp/flag.db"), fs::path("/tmp/flag.db")) << "the flag still wins";

  // The platform knows no folder either: the working folder, said in the log.
  folder.clear();
  testing::PrefsLogCapture log;
  EXPECT_EQ(ResolvePrefsPath(), fs::path("prefs.db"));
  EXPECT_TRUE(log.Contains("working folder"));
  SetPlatformDataFolder({});
  EXPECT_EQ(ResolvePrefsPath(), fs::path("prefs.db"));
}

}  // namespace
}  // namespace ld::prefs
