// The upgrade store on its own: first start on an empty store, purchases with too few and just
// enough coins, the fifth level as the last, all upgrades at once, and stores missing one key.
#include "store/store_managers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/desktop_host.h"
#include "platform/services/host_activity.h"
#include "progress/data_manager.h"

namespace ld {
namespace {

// Exercises the upgrade store in a small scene of its own, calling the purchase methods directly
// instead of clicking. A test seeds the in-memory store, calls Open() to build a new engine and
// shop on it, buys, and then compares the saved keys with the bars, labels and notice. The three
// upgrades follow the same rules under different keys, so a table of tracks lets one test body run
// for each of them. Opening again keeps the saved data and the host's call log, as a restart of
// the game would.
struct Track {
  // Key of the upgrade's duration in seconds, stored as a float: 7 at level zero and 5 more per
  // purchase.
  const char* duration;
  // Key of the next level's price, stored as an integer: 500 at first and doubled by a purchase.
  const char* price;
  // Key of the bar's fill, stored as a float from 0 to 1 in steps of 0.2, which is also the level.
  // Its pointer identifies the track in barOf() and labelOf().
  const char* bar;
  // A plain function rather than a member pointer: the sanitizer's type check cannot follow a
  // member pointer kept in a constant table.
  void (*buy)(_StoreManagers&);
};
constexpr Track kMagnet{"MagnetTime", "ValidCoinsToBuyMagnet", "SMT",
                        [](_StoreManagers& s) { s.BuyMagnet(); }};
// The keys are not spelled alike (compare the small c here with the other price keys) and must
// match the saved ones letter for letter.
constexpr Track kFlight{"Booster", "ValidcoinsToBuyFire", "SFET",
                        [](_StoreManagers& s) { s.BuyJetPack(); }};
constexpr Track kMultiplier{"DoubleCoins", "ValidCoinsToBuyDoubleCoins", "SDCD",
                            [](_StoreManagers& s) { s.Buy_Score_multiplier(); }};
// Copies of the constants above, so their bar pointers stay equal to the originals and the pointer
// comparisons below hold.
constexpr Track kTracks[] = {kMagnet, kFlight, kMultiplier};

// Two clearly different colours, handed to the shop in Open(), so a label's colour tells whether
// its price can be paid.
const glm::vec4 kPayable{1, 1, 0, 1};
const glm::vec4 kUnpayable{0.5f, 0.5f, 0.5f, 1};

class Store : public ::testing::Test {
 protected:
  Store() {
    prefs::PlayerPrefs::SetStore(&store);
    services::SetCurrentHost(&host);
  }
  ~Store() override {
    // The engine goes first, so the scene's components are destroyed while the store and host are
    // still set. Left to the members' own destruction, it would go after both had been cleared.
    engine_.reset();
    services::SetCurrentHost(nullptr);
    prefs::PlayerPrefs::SetStore(nullptr);
  }

  // Builds the store with its bars, labels and notice, as a screen would.
  void Open() {
    // Replaces the engine of an earlier Open(). The pointer in shop then refers to the new scene,
    // so references to the old shop's parts must not be kept across calls.
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{});
    engine_->RegisterScene("Store", 0, [this] {
      engine::CreateObject("DataManager").AddComponent<DataManager>();
      engine::GameObject& root = engine::CreateObject("Store");
      auto image = [&](const char* name) {
        return &engine::CreateObject(name, &root.transform()).AddComponent<engine::Image>();
      };
      auto text = [&](const char* name) {
        return &engine::CreateObject(name, &root.transform()).AddComponent<engine::Text>();
      };
      engine::Image* magnetBar = image("Magnet Bar");
      engine::Image* flightBar = image("Flight Bar");
      engine::Image* multiplierBar = image("Multiplier Bar");
      // Half full at first, a level no purchase gives, so a bar found at 0 or 0.2 later was really
      // set by the shop.
      for (engine::Image* bar : {magnetBar, flightBar, multiplierBar}) bar->SetFillAmount(0.5f);
      engine::GameObject& notice = engine::CreateObject("Notice", &root.transform());
      notice.SetActive(false);
      // The fields are filled in here, before Open() steps the first frame, so the shop finds its
      // widgets when it starts.
      auto& s = root.AddComponent<_StoreManagers>();
      s.MagnetBar = magnetBar;
      s.JetPack = flightBar;
      s.DoubleCoinsBar = multiplierBar;
      s.MagnetText = text("Magnet Price");
      s.JetPackText = text("Flight Price");
      s.MultiplierText = text("Multiplier Price");
      s.coinsText = text("Coins");
      s.MagnetDurationText = text("Magnet Duration");
      s.payablePriceColor = kPayable;
      s.unpayablePriceColor = kUnpayable;
      s._Store = &notice;
      shop = &s;
    });
    engine_->LoadScene("Store");
    Step();
  }
  void Step(float dt = 1.0f / 60.0f) { engine_->Step(dt); }
  // Steps whole frames of 1/60 s until the time is covered, so it may run up to about a frame
  // longer than asked.
  void RunFor(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) Step();
  }
  // Read from the store and not from the label, so it shows what was saved.
  std::int32_t coins() const { return store.GetInt("TotalCoins"); }
  // Counts the log entries equal to this exact text, so other host calls do not matter. The log is
  // not cleared by Open(), and the number goes on growing within a test.
  int adverts() const {
    return static_cast<int>(std::count(host.calls().begin(), host.calls().end(), "ADShowTable()"));
  }
  // Compares pointers, not text, so the track must come from the constants above. Anything else
  // falls through to the multiplier.
  engine::Image& barOf(const Track& t) const {
    return t.bar == kMagnet.bar   ? *shop->MagnetBar
           : t.bar == kFlight.bar ? *shop->JetPack
                                  : *shop->DoubleCoinsBar;
  }
  engine::Text& labelOf(const Track& t) const {
    return t.bar == kMagnet.bar   ? *shop->MagnetText
           : t.bar == kFlight.bar ? *shop->JetPackText
                                  : *shop->MultiplierText;
  }

  prefs::MemoryStore store;
  services::DesktopHost host;
  // Not owned: set while the scene is built, and null before the first Open().
  _StoreManagers* shop = nullptr;

 private:
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(Store, AFirstStartStoresLevelZeroOfEveryTrack) {
  Open();
  for (const Track& t : kTracks) {
    SCOPED_TRACE(t.bar);
    // The reads use -1 as the default, so a key that was not written cannot pass for level zero.
    EXPECT_EQ(store.GetFloat(t.duration, -1.0f), 7.0f);
    EXPECT_EQ(store.GetInt(t.price, -1), 500);
    EXPECT_EQ(store.GetFloat(t.bar, -1.0f), 0.0f);
    EXPECT_EQ(labelOf(t).text, "500");
    EXPECT_EQ(barOf(t).fillAmount(), 0.0f);
  }
}

TEST_F(Store, TooFewCoinsFlashTheNoticeAndJustEnoughBuyALevel) {
  // One coin short of the first price of 500.
  store.SetInt("TotalCoins", 499);
  Open();
  shop->BuyMagnet();
  EXPECT_TRUE(shop->_Store->activeSelf());
  EXPECT_EQ(adverts(), 1);
  EXPECT_EQ(shop->MagnetText->color, kUnpayable) << "a price out of reach looks it";
  EXPECT_EQ(shop->MagnetDurationText->text, "7 秒 → 12 秒");
  RunFor(1.5f);
  EXPECT_TRUE(shop->_Store->activeSelf()) << "long enough to read";
  // The notice must still be up after about 1.5 s and gone by about 1.7 s, so its display time has
  // to lie between the two.
  RunFor(0.2f);
  EXPECT_FALSE(shop->_Store->activeSelf());
  EXPECT_EQ(coins(), 499);
  EXPECT_EQ(store.GetFloat("MagnetTime"), 7.0f);
  EXPECT_EQ(store.GetFloat("SMT"), 0.0f);

  // Written before Open() so that the labels start from the new balance.
  store.SetInt("TotalCoins", 1500);
  Open();
  EXPECT_EQ(shop->MagnetText->color, kPayable);
  shop->BuyMagnet();
  EXPECT_EQ(adverts(), 2);
  EXPECT_FALSE(shop->_Store->activeSelf());
  // 1500 - 500 = 1000; the bar moves to 0.2, the duration to 7 + 5 = 12 and the price to 1000.
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(store.GetFloat("SMT"), 0.2f);
  // Compared exactly, not within a tolerance: the bar must show the very value that was stored.
  EXPECT_EQ(shop->MagnetBar->fillAmount(), 0.2f);
  EXPECT_EQ(store.GetFloat("MagnetTime"), 12.0f);
  EXPECT_EQ(store.GetInt("ValidCoinsToBuyMagnet"), 1000);
  EXPECT_EQ(shop->MagnetText->text, "1000");
  EXPECT_EQ(shop->MagnetText->color, kPayable) << "1000 left pays the next level";
  EXPECT_EQ(shop->MagnetDurationText->text, "12 秒 → 17 秒");
  EXPECT_EQ(shop->coinsText->text, "1000");
  // The second level takes the remaining 1000 and raises the price to 2000.
  shop->BuyMagnet();
  EXPECT_EQ(shop->MagnetText->color, kUnpayable) << "0 left does not pay 2000";
  EXPECT_EQ(store.GetFloat("Booster"), 7.0f) << "the other tracks stay";
}

TEST_F(Store, FivePurchasesReachTheLastLevelExactlyAndASixthChangesNothing) {
  for (const Track& t : kTracks) {
    SCOPED_TRACE(t.bar);
    store.Clear();
    // The five prices add up to 15500, so the fifth purchase leaves exactly 0.
    store.SetInt("TotalCoins", 500 + 1000 + 2000 + 4000 + 8000);
    Open();
    for (int i = 0; i < 5; ++i) t.buy(*shop);
    EXPECT_EQ(coins(), 0);
    // An exact comparison: a bar that ended a rounding error below 1 would not count as full here.
    EXPECT_EQ(store.GetFloat(t.bar), 1.0f);
    EXPECT_EQ(barOf(t).fillAmount(), 1.0f);
    // 7 + 5 × 5 = 32 seconds.
    EXPECT_EQ(store.GetFloat(t.duration), 32.0f);
    EXPECT_EQ(labelOf(t).text, "16000");
    // Rich or poor, a full track sells nothing and shows no notice.
    for (std::int32_t balance : {20000, 100}) {
      // 20000 would pay the 16000 on the label, so only the full bar can stop that sale. 100 would
      // not, and even then the notice must stay hidden.
      store.SetInt("TotalCoins", balance);
      t.buy(*shop);
      EXPECT_EQ(coins(), balance);
      EXPECT_FALSE(shop->_Store->activeSelf());
      EXPECT_EQ(store.GetFloat(t.duration), 32.0f);
      EXPECT_EQ(store.GetInt(t.price), 16000);
    }
    // A store reopened counts the same level from the stored bar.
    Open();
    store.SetInt("TotalCoins", 20000);
    t.buy(*shop);
    EXPECT_EQ(coins(), 20000);
  }
}

TEST_F(Store, AllUpgradesFillEveryBarAndLeaveThePrices) {
  store.SetInt("TotalCoins", 1500);
  Open();
  // Two levels for 500 + 1000 coins leave the magnet's price at 2000, which the checks below
  // expect to find unchanged.
  shop->BuyMagnet();
  shop->BuyMagnet();
  shop->AllUpgrades();
  for (const Track& t : kTracks) {
    EXPECT_EQ(store.GetFloat(t.bar), 1.0f);
    EXPECT_EQ(barOf(t).fillAmount(), 1.0f);
    // AllUpgrades() stores 30 for each track, whatever was bought before; five single purchases
    // reach 32.
    EXPECT_EQ(store.GetFloat(t.duration), 30.0f);
  }
  EXPECT_EQ(shop->MagnetText->text, "2000");
  EXPECT_EQ(store.GetInt("ValidCoinsToBuyMagnet"), 2000);
  EXPECT_EQ(store.GetInt("RemoveAds"), 1);
  store.SetInt("TotalCoins", 100000);
  // The flight track was not bought singly, so its price is still 500 and 100000 coins would pay
  // it. The full bar is what refuses the sale.
  shop->BuyJetPack();
  EXPECT_EQ(coins(), 100000) << "nothing more to buy";
}

// Every key is loaded on its own: a key gone missing is written afresh from its track's field and
// costs the other tracks nothing; stored values no purchase could make are set right.
TEST_F(Store, AStoreMissingOneKeyKeepsEverythingElse) {
  // Three tracks with levels bought, written without the key `missing`.
  const auto bought = [this](std::string_view missing) {
    store.Clear();
    // The values of a track agree with each other: two magnet levels give 17 s, 0.4 and a price of
    // 2000, one flight level 12 s, 0.2 and 1000, three multiplier levels 22 s, 0.6 and 4000.
    const std::pair<const char*, float> floats[] = {{"MagnetTime", 17.0f},  {"Booster", 12.0f},
                                                    {"DoubleCoins", 22.0f}, {"SMT", 0.4f},
                                                    {"SFET", 0.2f},         {"SDCD", 0.6f}};
    const std::pair<const char*, std::int32_t> ints[] = {{"ValidCoinsToBuyMagnet", 2000},
                                                         {"ValidcoinsToBuyFire", 1000},
                                                         {"ValidCoinsToBuyDoubleCoins", 4000}};
    for (const auto& [key, value] : floats)
      if (key != missing) store.SetFloat(key, value);
    for (const auto& [key, value] : ints)
      if (key != missing) store.SetInt(key, value);
  };
  // A row leaves out one key and checks one key after opening: either the missing one, which must
  // be back at its level-zero value, or another, which must keep what was bought.
  const struct {
    const char* missing;
    const char* key;
    // Holds prices as well as durations and fills; the prices here are small enough to be exact in
    // a float.
    float value;
  } table[] = {
      {"ValidcoinsToBuyFire", "ValidCoinsToBuyMagnet", 2000},
      {"ValidcoinsToBuyFire", "ValidcoinsToBuyFire", 500},
      {"ValidCoinsToBuyMagnet", "ValidCoinsToBuyMagnet", 500},
      {"ValidCoinsToBuyMagnet", "ValidCoinsToBuyDoubleCoins", 4000},
      {"MagnetTime", "MagnetTime", 7},
      {"MagnetTime", "Booster", 12},
      {"MagnetTime", "DoubleCoins", 22},
      {"SDCD", "SDCD", 0},
      {"SDCD", "SMT", 0.4f},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.missing) + " missing, " + row.key);
    bought(row.missing);
    Open();
    // The price keys share this beginning and are integers, while the others are floats, so the
    // name picks the right getter.
    if (std::string(row.key).starts_with("Valid"))
      EXPECT_EQ(store.GetInt(row.key), static_cast<std::int32_t>(row.value));
    else
      EXPECT_FLOAT_EQ(store.GetFloat(row.key), row.value);
  }
  bought("");
  store.SetInt("ValidCoinsToBuyMagnet", 0);  // a free level
  // The nearest step is 0.8, the fourth level, and that is what the shop must load.
  store.SetFloat("SMT", 0.79f);              // between two levels
  store.SetInt("ValidCoinsToBuyDoubleCoins", INT_MAX);
  store.SetInt("TotalCoins", INT_MAX);
  Open();
  // A stored price of 0 goes back to the first price, 500, even though the bar shows levels
  // bought.
  EXPECT_EQ(shop->validBuyMagnetCoins, 500);
  EXPECT_EQ(shop->SMT_Value, 0.8f);
  // The balance equals the price, so the sale goes through and leaves 0, and the bar at 0.6 still
  // has levels to sell. Doubling INT_MAX would overflow, so the price has to stay there.
  shop->Buy_Score_multiplier();
  EXPECT_EQ(store.GetInt("ValidCoinsToBuyDoubleCoins"), INT_MAX) << "the price saturates";
  EXPECT_EQ(coins(), 0);
}

}  // namespace
}  // namespace ld
