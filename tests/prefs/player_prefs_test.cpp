/*
 * Checks the typed preference layer against a store held in memory, writing through PlayerPrefs or
 * PlayerPrefsX and reading back through them and from the store itself. Both classes work on one
 * static store pointer, which the fixture sets before a test and clears after it. Some tests
 * change the integer behind a boolean or an array length directly in the store, to pin down how
 * reads treat damaged entries. The last test runs with no store at all.
 */
#include "platform/prefs/player_prefs.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/prefs/memory_store.h"
#include "prefs_log_capture.h"

namespace ld::prefs {
namespace {

// The store is a member, so each test starts with an empty one.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::SetStore(&store); }
  // The store is destroyed with the fixture after this, so the static pointer must not be left on
  // it.
  void TearDown() override { PlayerPrefs::SetStore(nullptr); }
  MemoryStore store;
};

TEST_F(PlayerPrefsTest, BooleansReadTrueOnlyForOne) {
  PlayerPrefsX::SetBool("probe", true);
  EXPECT_TRUE(PlayerPrefsX::GetBool("probe", false));
  EXPECT_TRUE(PlayerPrefsX::GetBool("never", true));
  EXPECT_FALSE(PlayerPrefsX::GetBool("never", false));
  PlayerPrefsX::SetBool("probe", false);
  EXPECT_FALSE(PlayerPrefsX::GetBool("probe", true));
}

TEST_F(PlayerPrefsTest, StoredIntegerOtherThanOneOrTwoIsFalse) {
  PlayerPrefsX::SetBool("probe", true);
  const std::string backingKey = "bool:probe";  // damage the integer behind the boolean
  // If the prefix changed, the writes below would land in an entry that GetBool does not read.
  ASSERT_TRUE(store.HasKey(backingKey)) << "boolean prefix changed; update the test";
  for (const std::int32_t stored : {7, -1, 0}) {
    store.SetInt(backingKey, stored);
    // The default is true, so a false can only come from the stored integer.
    EXPECT_FALSE(PlayerPrefsX::GetBool("probe", true)) << stored;
  }
  store.SetInt(backingKey, 2);  // the "no entry" value, even when stored
  EXPECT_TRUE(PlayerPrefsX::GetBool("probe", true));
  EXPECT_FALSE(PlayerPrefsX::GetBool("probe", false));
  store.SetFloat(backingKey, 1.0f);  // the wrong kind reads as absent
  EXPECT_TRUE(PlayerPrefsX::GetBool("probe", true));
  EXPECT_FALSE(PlayerPrefsX::GetBool("probe", false));
}

TEST_F(PlayerPrefsTest, ArraysRoundTripAndShrink) {
  EXPECT_TRUE(PlayerPrefsX::GetBoolArray("Owned").empty());

  PlayerPrefsX::SetBoolArray("Owned", {true, false, true});
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(PlayerPrefsX::GetBoolArray("Owned"), (std::vector<bool>{true, false, true}));
  PlayerPrefsX::SetBoolArray("Owned", {true});
  EXPECT_EQ(PlayerPrefsX::GetBoolArray("Owned"), (std::vector<bool>{true}));
  // Growing again does not resurrect the stale third element's meaning: it is rewritten.
  PlayerPrefsX::SetBoolArray("Owned", {false, false, false});
  EXPECT_EQ(PlayerPrefsX::GetBoolArray("Owned"), (std::vector<bool>{false, false, false}));
  PlayerPrefsX::SetBoolArray("Owned", {});
  EXPECT_TRUE(PlayerPrefsX::GetBoolArray("Owned").empty());
}

TEST_F(PlayerPrefsTest, TypedEntriesNeverTouchPlainKeys) {
  PlayerPrefsX::SetBool("Music", true);
  PlayerPrefsX::SetBoolArray("Owned", {true, true});
  EXPECT_FALSE(store.HasKey("Music"));
  EXPECT_FALSE(store.HasKey("Owned"));
  EXPECT_EQ(PlayerPrefs::GetInt("Music", 1), 1);

  PlayerPrefs::SetInt("Music", 0);
  EXPECT_TRUE(PlayerPrefsX::GetBool("Music", false));
  // Boolean, array length and array element of one name are three different entries.
  PlayerPrefsX::SetBool("Owned", false);
  // "Owned0" is what joining the array's name and index 0 would give. Both elements still reading
  // true below shows that element entries are kept apart from such a name.
  PlayerPrefsX::SetBool("Owned0", false);
  EXPECT_EQ(PlayerPrefsX::GetBoolArray("Owned"), (std::vector<bool>{true, true}));
}

TEST_F(PlayerPrefsTest, AbsurdStoredLengthsAreCapped) {
  // Only one element is written, so a length of 4096 covers 4095 elements without an entry.
  PlayerPrefsX::SetBoolArray("IsAlphabetPick", {true});
  const std::string lengthKey = "boolArray.length:IsAlphabetPick";
  ASSERT_TRUE(store.HasKey(lengthKey)) << "length prefix changed; update the test";

  testing::PrefsLogCapture log;
  // Negative lengths read as empty and lengths above 4096 as 4096; 4097 and 4096 sit on either
  // side of that limit.
  const struct {
    std::int32_t stored;
    std::size_t expected;
  } cases[] = {
      {-1, 0},
      {std::numeric_limits<std::int32_t>::min(), 0},
      {std::numeric_limits<std::int32_t>::max(), 4096},
      {4097, 4096},
      {4096, 4096},
  };
  for (const auto& c : cases) {
    store.SetInt(lengthKey, c.stored);
    const std::vector<bool> read = PlayerPrefsX::GetBoolArray("IsAlphabetPick");
    EXPECT_EQ(read.size(), c.expected) << c.stored;
    if (!read.empty()) {
      // Damaging the length leaves the element entries alone, so the first one keeps its value.
      EXPECT_TRUE(read[0]);
    }
  }
  EXPECT_TRUE(log.Contains("IsAlphabetPick"));
  // Reading the same damage again does not repeat the line.
  const std::size_t lines = log.lines.size();
  // The first case above already read -1, so this damage has been logged.
  store.SetInt(lengthKey, -1);
  PlayerPrefsX::GetBoolArray("IsAlphabetPick");
  EXPECT_EQ(log.lines.size(), lines);

  store.SetFloat(lengthKey, 3.0f);  // a length of the wrong kind is no length
  EXPECT_TRUE(PlayerPrefsX::GetBoolArray("IsAlphabetPick").empty());
}

TEST_F(PlayerPrefsTest, ValuesOfTheWrongKindReadAsTheDefault) {
  PlayerPrefs::SetFloat("MagnetTime", 12.5f);
  PlayerPrefs::SetInt("TotalCoins", 40);
  // The stored 12.5 is not cut to 12: a kind mismatch gives the caller's default, with no
  // conversion.
  EXPECT_EQ(PlayerPrefs::GetInt("MagnetTime", -3), -3);
  EXPECT_EQ(PlayerPrefs::GetFloat("TotalCoins", 0.5f), 0.5f);
  EXPECT_TRUE(PlayerPrefs::HasKey("MagnetTime"));
  // A write of the other kind replaces the entry.
  PlayerPrefs::SetInt("MagnetTime", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("MagnetTime"), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("MagnetTime", -1.0f), -1.0f);
}

// A plain TEST, because the fixture's SetUp would install a store.
TEST(PlayerPrefsWithoutStore, ReadsDefaultsAndDropsWrites) {
  PlayerPrefs::SetStore(nullptr);
  testing::PrefsLogCapture log;
  PlayerPrefs::SetInt("TotalCoins", 5);
  PlayerPrefsX::SetBoolArray("Owned", {true});
  EXPECT_FALSE(PlayerPrefs::HasKey("TotalCoins"));
  EXPECT_EQ(PlayerPrefs::GetInt("GetCurrentDayChellengedPrefs", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("Booster", 0.0f), 0.0f);
  EXPECT_TRUE(PlayerPrefsX::GetBoolArray("Owned").empty());
  EXPECT_TRUE(PlayerPrefsX::GetBool("Music", true));
}

}  // namespace
}  // namespace ld::prefs
