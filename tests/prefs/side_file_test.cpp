// Files beside the saves: whatever is found at their paths (a FIFO, a link, a folder, a device),
// a read never waits and takes only a regular file, and a write never goes through a link.
#include "platform/prefs/side_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/ends_in_time.h"

namespace ld::prefs {
namespace {

namespace fs = std::filesystem;

// Exercises reading and writing a file at a path where something unexpected may already sit. The
// fixture gives each test its own temporary folder, named from the process id and the test name,
// with a `prefs.db` of known text in it. The read and write cases that could block run inside
// `EndsInTime`, which hands back an int, so a hang, a wrong result and a success arrive as
// different codes. The write cases then look at the folder itself: what the path holds now,
// whether the `prefs.db` text is unchanged, and what was left beside it.
class SideFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("lanedash-side-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same process id can come round again, so a folder left by a killed run is emptied first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    victim = dir / "prefs.db";
    std::ofstream(victim) << "the player's progress";
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir;
  fs::path victim;
};

TEST_F(SideFile, AReadNeverWaitsAndTakesOnlyARegularFile) {
  const fs::path fifo = dir / "fifo", big = dir / "big", good = dir / "good", link = dir / "link";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no writer: a blocking open waits for ever
  std::ofstream(big) << std::string(100, 'b');
  std::ofstream(good) << "bytes";
  fs::create_symlink(good, link);
  const struct {
    fs::path path;
    // A non-empty text must occur in the reason given; the empty text, used for the missing file,
    // means no reason may be given at all.
    const char* why;  // nullptr: read
  } cases[] = {
      {fifo, "a FIFO"},      {"/dev/zero", "a device"}, {dir, "a folder"}, {big, "too large"},
      {dir / "missing", ""}, {good, nullptr},           {link, nullptr},  // a link to a regular
                                                                          // file is read: only
                                                                          // writes refuse links
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    const int code = testing::EndsInTime(10, [&] {
      std::string why;
      // The limit of 50 lies between the 5 bytes of `good` and the 100 of `big`, so only the
      // latter is too large.
      const auto bytes = ReadSideFile(c.path, 50, why);
      if (!c.why) return bytes && *bytes == "bytes" ? 0 : 1;
      // Searching for "" succeeds in any string, so the missing file needs the extra `why.empty()`
      // check.
      return !bytes && why.find(c.why) != std::string::npos && (*c.why || why.empty()) ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << "-1: it hung; 1: not read; 2: read, or another reason";
  }
  std::string why;
  EXPECT_EQ(ReadSideFile(big, 10, why, true), std::string(10, 'b'));  // the head of a large file
}

TEST_F(SideFile, AWriteReplacesWhatIsAtThePathAndNeverWritesThroughALink) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"nothing", [](const fs::path&) {}},
      {"a file", [](const fs::path& p) { std::ofstream(p) << "older and longer"; }},
      {"a link to the saves", [this](const fs::path& p) { fs::create_symlink(victim, p); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to a FIFO",
       [this](const fs::path& p) {
         ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
         fs::create_symlink(dir / "fifo", p);
       }},
      // What the game wrote through before: a fixed temporary name beside the file.
      {"links at the names written aside",
       [this](const fs::path& p) {
         const std::string pid = std::to_string(::getpid());
         for (const std::string& suffix :
              {std::string(".part"), std::string(".tmp"), ".tmp" + pid, ".part-" + pid + "-0"})
           fs::create_symlink(victim, p.string() + suffix);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir / "last-run.txt";
    // Leftovers of the previous case go, or `mkfifo` and `create_symlink` would fail on names
    // already taken. Removing a link leaves its target alone.
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path() != victim) fs::remove(e.path());
    c.make(file);
    const int code = testing::EndsInTime(10, [&] {
      std::string why;
      return WriteSideFile(file, "new", why) ? 0 : 1;
    });
    ASSERT_EQ(code, 0) << "-1: it hung; 1: not written";
    EXPECT_EQ(NotARegularFile(file), "");
    // Writing in place without truncating would turn "older and longer" into "newer and longer".
    EXPECT_EQ(Bytes(file), "new");
    // `Bytes` follows links, so a write through the link to the saves would still read "new"
    // above; only this check shows it.
    EXPECT_EQ(Bytes(victim), "the player's progress");
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      // The planted `.part-` link may stay, but a regular file of such a name is a leftover.
      // `symlink_status` looks at the link itself, where `status` would report its target.
      EXPECT_TRUE(name.find(".part-") == std::string::npos ||
                  fs::is_symlink(fs::symlink_status(e.path())))
          << "left behind: " << name;
    }
  }
}

TEST_F(SideFile, AFolderInTheWayIsNamedAndLeftAlone) {
  const fs::path file = dir / "0123.bin";
  // The inner folder makes the obstacle non-empty, so its survival shows that nothing was cleared
  // to make room.
  fs::create_directories(file / "inside");
  std::string why;
  EXPECT_FALSE(WriteSideFile(file, "x", why));
  EXPECT_EQ(why, "a folder is in the way");
  EXPECT_TRUE(fs::is_directory(file / "inside"));
  EXPECT_FALSE(WriteSideFile(dir / "no-such-folder" / "x", "x", why));
  EXPECT_FALSE(why.empty());
  // The two entries are `prefs.db` and `0123.bin`: neither failed write left a temporary file or
  // created the absent parent folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace ld::prefs
