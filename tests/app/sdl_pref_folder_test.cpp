// SDL's folder for the app's files is, on Linux, the very folder the store has always used, so
// installing it as the platform's folder moves nobody's saves.
#include "platform/sdl/sdl_pref_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/prefs/sqlite_store.h"
#include "support/scoped_env.h"

namespace {

namespace fs = std::filesystem;

TEST(SdlPrefFolder, IsTheXdgFolderOfTheStoreOnLinux) {
  const fs::path data = fs::path(::testing::TempDir()) / "sdl_pref_folder_test";
  fs::remove_all(data);
  ld::testing::ScopedEnv xdg("XDG_DATA_HOME", data.c_str());
  const fs::path folder = ld::sdl::SdlPrefFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::equivalent(folder, ld::prefs::DefaultPrefsPath().parent_path()));
  fs::remove_all(data);
}

}  // namespace
