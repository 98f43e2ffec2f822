/*
 * Checks the stored player values behind DataManager and DataPresistance, and which object their
 * class-wide pointers reach. The fixture puts an in-memory store behind PlayerPrefs, adds one
 * component of each type and steps the engine once, so a test starts with both pointers set and an
 * empty store. Integer properties go through one table-driven check that compares getter, setter
 * and raw key in both directions. Instance tests create or destroy objects and step the engine
 * before they look at the pointers again. The scene test builds a store and engine of its own,
 * because it must outlive the engine to see the pointer cleared.
 */
#include "progress/data_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "progress/data_presistance.h"

namespace ld {
namespace {

using prefs::PlayerPrefs;
using prefs::PlayerPrefsX;

class DataManagerTest : public ::testing::Test {
 protected:
  DataManagerTest() {
    // The store goes in before the components exist, so whatever they read or write on starting
    // reaches this test's memory.
    PlayerPrefs::SetStore(&store);
    data = &engine.CreateObject("Data").AddComponent<DataManager>();
    persist = &engine.CreateObject("Persist").AddComponent<DataPresistance>();
    engine.Step(1.0f / 60.0f);
  }
  // This body runs before the members are destroyed, so the engine takes its objects down with no
  // store set.
  ~DataManagerTest() override { PlayerPrefs::SetStore(nullptr); }

  // Declared before the engine and so destroyed after it.
  prefs::MemoryStore store;
  engine::Engine engine;
  // Both pointers are borrowed: the engine owns the components, and a test that destroys the
  // object must not use its pointer afterwards.
  DataManager* data = nullptr;
  DataPresistance* persist = nullptr;
};

// An integer property: its key, its value when absent, and its getter and setter.
template <class C>
struct IntProperty {
  const char* key;
  std::int32_t absent;
  std::function<std::int32_t(const C&)> get;
  std::function<void(C&, std::int32_t)> set;
};

// Pastes Set directly onto the name, so TotalCoins pairs with SetTotalCoins and _Coins with
// Set_Coins. A property whose setter is spelled otherwise does not compile here.
#define LD_PROPERTY(Class, key, absent, Name)    \
  IntProperty<Class> {                           \
    key, absent, &Class::Name, &Class::Set##Name \
  }

// Reads the default from an empty store, writes through to the key, keeps no copy.
template <class C, std::size_t N>
void CheckProperties(C& owner, prefs::MemoryStore& store, const IntProperty<C> (&properties)[N]) {
  // With a key already present, the first read below would return the stored value and not the
  // default. The assertion leaves this helper only; the calling test goes on.
  ASSERT_EQ(store.size(), 0u);
  for (const auto& p : properties) {
    SCOPED_TRACE(p.key);
    EXPECT_EQ(p.get(owner), p.absent);
    // 4321 matches neither a default in the tables nor the -99 fallback, so a setter that did
    // nothing or wrote to another key shows up on the next line.
    p.set(owner, 4321);
    EXPECT_EQ(store.GetInt(p.key, -99), 4321);
    EXPECT_EQ(p.get(owner), 4321);
    store.SetInt(p.key, -5);  // a write behind its back is seen
    EXPECT_EQ(p.get(owner), -5);
  }
  // Two properties sharing a key would leave fewer than N entries, and a setter that wrote a
  // second key would leave more.
  EXPECT_EQ(store.size(), N);  // each property has a key of its own
}

TEST_F(DataManagerTest, IntegerPropertiesUseTheirKeysAndDefaults) {
#define P(key, absent, Name) LD_PROPERTY(DataManager, key, absent, Name)
  // The order of rows does not matter, but the keys must differ for the final count to hold. The
  // challenge index defaults to -1, which keeps "none yet" apart from index 0, the first word.
  const IntProperty<DataManager> properties[] = {
      P("Music", 1, MusicIsOn),
      P("TotalCoins", 0, TotalCoins),
      P("TotalDistance", 0, TotalScore),
      P("BestDistance", 0, BestScore),
      P("RemoveAds", 0, RemoveAdds),
      P("LTC", 0, LifeTimeCoins),
      P("LTD", 0, LifeTimeDistance),
      P("GP", 0, GamesPlayed),
      P("BD", 0, BestDistance),
      P("HCs", 0, HighestCoins),
      P("RedDiamonds", 0, RedDiamonds),
      P("TotalDiamonds", 0, TotalDiamondsPick),
      P("LastDay", 0, LastDayPlay),
      P("_currentAlphabetIndex", 0, currentAlphabetIndex),
      P("GetCurrentDayChellengedPrefs", -1, GetTodaysChallengedIndex),
  };
#undef P
  // Goes through the class-wide pointer and not the fixture's own, so the pointer is exercised
  // too.
  CheckProperties(*DataManager::data, store, properties);
}

TEST_F(DataManagerTest, FreshStoreHasNoOwnedItemsAndNoChallenge) {
  EXPECT_TRUE(data->currentPlayer().empty());
  EXPECT_TRUE(data->_newDress().empty());
  EXPECT_TRUE(data->IsAlphabetPick().empty());
  EXPECT_FALSE(data->isChallengeComplete());

  // The arrays differ in length and content, so two properties sharing a key could not both read
  // back correctly.
  data->SetcurrentPlayer({true, false, true});
  data->Set_newDress({false, true});
  data->SetIsAlphabetPick({true});
  data->SetisChallengeComplete(true);
  EXPECT_EQ(PlayerPrefsX::GetBoolArray("Owned"), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(PlayerPrefsX::GetBoolArray("OwnedDresses"), (std::vector<bool>{false, true}));
  EXPECT_EQ(data->IsAlphabetPick(), std::vector<bool>{true});
  EXPECT_TRUE(PlayerPrefsX::GetBool("isChallengeCompletePrefs", false));
  // None of them lands on a plain key of the same name.
  for (const char* key : {"Owned", "OwnedDresses", "IsAlphabetPick", "isChallengeCompletePrefs"})
    EXPECT_FALSE(store.HasKey(key)) << key;
}

// The write of 9 is dropped because 5 is already stored. The plain key is read as well, to show
// that the getter is not hiding a later write.
TEST_F(DataManagerTest, FirstTimePlayKeepsTheFirstValueWritten) {
  EXPECT_EQ(data->FirstTimePlay(), 0);
  data->SetFirstTimePlay(5);
  data->SetFirstTimePlay(9);
  EXPECT_EQ(data->FirstTimePlay(), 5);
  EXPECT_EQ(store.GetInt("FTP"), 5);
}

// The int and the bool share the name "Music" but are stored apart. The first read gives the int's
// default of 1; after the int is set to 0 the bool still reads true, which it could not do if they
// shared an entry.
TEST_F(DataManagerTest, MusicSwitchIsNotMusicIsOn) {
  PlayerPrefsX::SetBool("Music", true);
  EXPECT_EQ(data->MusicIsOn(), 1);
  data->SetMusicIsOn(0);
  EXPECT_TRUE(PlayerPrefsX::GetBool("Music", false));
}

TEST_F(DataManagerTest, SecondInstanceRemovesItsOwnObject) {
  engine::GameObject& copy = engine.CreateObject("Data (copy)");
  copy.AddComponent<DataManager>();
  // The step lets the copy start, find the pointer taken and have its object removed.
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(DataManager::data, data);
  EXPECT_EQ(engine.Find("Data (copy)"), nullptr);
  EXPECT_NE(engine.Find("Data"), nullptr);

  // With the first gone, the class-wide field reads empty and a new one takes its place.
  engine.Destroy(data->gameObject());
  engine.Step(1.0f / 60.0f);
  // Empty rather than dangling: a new instance can claim the pointer only if the old one gave it
  // up.
  EXPECT_EQ(DataManager::data, nullptr);
  auto& next = engine.CreateObject("Data 2").AddComponent<DataManager>();
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(DataManager::data, &next);
}

// Both scenes carry a DataManager on an object kept across loads, as the game's scenes do: the
// first one made stays the only one, whichever scene is loaded and however often.
TEST(DataManagerAcrossScenes, TheFirstKeptInstanceServesEveryScene) {
  // Lives outside the inner block, so it is still set while the engine and the kept manager are
  // torn down.
  prefs::MemoryStore store;
  PlayerPrefs::SetStore(&store);
  {
    engine::Engine engine;
    // Returns the builder that the engine runs on a load. The name is captured by value because
    // the builder is called after this lambda has returned.
    const auto scene = [&engine](const char* name) {
      return [&engine, name] {
        engine::GameObject& holder = engine.CreateObject(std::string("Data of ") + name);
        // Marked as kept before the manager is added, so each load brings another candidate while
        // the first is still alive. The plain "Scene" object is not kept and shows which scene is
        // loaded.
        engine.DontDestroyOnLoad(holder);
        holder.AddComponent<DataManager>();
        engine.CreateObject(std::string("Scene ") + name);
      };
    };
    engine.RegisterScene("Main Menu", 0, scene("Main Menu"));
    engine.RegisterScene("Game Play", 1, scene("Game Play"));
    engine.LoadScene("Main Menu");
    engine.Step(1.0f / 60.0f);
    DataManager* first = DataManager::data;
    ASSERT_NE(first, nullptr);
    first->SetTotalCoins(25);

    // Includes a return to the scene that made the first manager, where its own builder competes
    // with the kept instance.
    for (const char* next : {"Game Play", "Main Menu", "Game Play"}) {
      SCOPED_TRACE(next);
      engine.LoadScene(next);
      engine.Step(1.0f / 60.0f);
      EXPECT_EQ(DataManager::data, first);
      EXPECT_EQ(DataManager::data->TotalCoins(), 25);
      int managers = 0;
      for (const engine::GameObject* o : engine.objects())
        managers += o->GetComponent<DataManager>() != nullptr;
      // The pointer alone would not reveal a duplicate left in the engine, so the components are
      // counted.
      EXPECT_EQ(managers, 1);
      EXPECT_NE(engine.Find(std::string("Scene ") + next), nullptr);
    }
  }
  EXPECT_EQ(DataManager::data, nullptr);  // cleared with its object, never left dangling
  PlayerPrefs::SetStore(nullptr);
}

TEST_F(DataManagerTest, ObjectiveTargetsUseTheirKeysAndDefaults) {
  EXPECT_EQ(DataPresistance::instance, persist);
#define P(key, absent, Name) LD_PROPERTY(DataPresistance, key, absent, Name)
  const IntProperty<DataPresistance> targets[] = {
      P("Obj_Coins", 100, _Coins),
      P("Obj_Gems", 100, _Gems),
      P("Obj_Distance", 500, _Distance),
      P("Obj_Score", 500, _Score),
      P("Obj_MagnetPicks", 2, _MagnetsPicks),
      P("Obj_JetPackPick", 2, _JetPackPicks),
      P("Obj_Score_Booster", 2, _ScoreBoosterPicks),
      P("Obj_CurrentIndex", 0, currentIndex),
  };
#undef P
  CheckProperties(*persist, store, targets);

  // The instance created last is the one reached.
  auto& later = engine.CreateObject("Persist 2").AddComponent<DataPresistance>();
  // Here the newer instance takes over, unlike DataManager, where the first one stays.
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(DataPresistance::instance, &later);
}

}  // namespace
}  // namespace ld
