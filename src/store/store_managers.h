#pragma once
// The upgrade store: three tracks (magnet, flights, score multiplier) of five levels each; a level
// adds 5 s to its power-up and doubles the next level's price. Durations, prices and level bars are
// kept in the preferences store and saved at the moment they change; a run reads the durations
// when it starts, so a purchase counts from the next run.
#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace ld {

class _StoreManagers : public engine::Component {
 public:
  static inline _StoreManagers* instance = nullptr;
  // Level 0 of every track, and what each level adds; a run on a store that has never held a
  // duration plays these.
  static constexpr float kBaseDuration = 7.0f;
  static constexpr float kDurationStep = 5.0f;
  static constexpr std::int32_t kBasePrice = 500;
  static constexpr int kLevels = 5;
  // Long enough to read the not-enough-coins notice.
  static constexpr float kNoticeTime = 1.6f;

  std::string BoostTimeString = "Booster";
  std::string MagnetTimeString = "MagnetTime";
  std::string DoubleCoinsDistanceString = "DoubleCoins";
  std::string validMagnetToBuyString = "ValidCoinsToBuyMagnet";
  std::string validFireEmojiToBuyString = "ValidcoinsToBuyFire";
  std::string validDoubleCoinDistanceToBuyString = "ValidCoinsToBuyDoubleCoins";
  float _JetPackPower = kBaseDuration;
  float _MagnetsTime = kBaseDuration;
  float _ScoreMultiplier = kBaseDuration;
  std::int32_t validBuyMagnetCoins = kBasePrice;
  std::int32_t Valid_Buy_JetPack_Coins = kBasePrice;
  std::int32_t Valid_Buy_Multiplier_Coins = kBasePrice;
  std::string SaveMagnetTime = "SMT";
  std::string Save_Jet_Pack_Power = "SFET";
  std::string Save_Multiplier_Power = "SDCD";
  float SMT_Value = 0.0f;
  float SFET_Value = 0.0f;
  float SDCD_value = 0.0f;
  engine::Image* JetPack = nullptr;
  engine::Image* MagnetBar = nullptr;
  engine::Image* DoubleCoinsBar = nullptr;
  engine::Text* MagnetText = nullptr;
  engine::Text* JetPackText = nullptr;
  engine::Text* MultiplierText = nullptr;
  // Each track's power-up duration now and after the next level ("12 s → 17 s"); empty fields
  // show nothing.
  engine::Text* MagnetDurationText = nullptr;
  engine::Text* JetPackDurationText = nullptr;
  engine::Text* MultiplierDurationText = nullptr;
  // A price the balance pays is drawn in the first colour, one it does not (or a track at its last
  // level) in the second.
  glm::vec4 payablePriceColor{1.0f};
  glm::vec4 unpayablePriceColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::GameObject* _Store = nullptr;  // the not-enough-coins notice
  // The balance shown beside the tracks, rewritten after a purchase; and the menu's manager, told
  // by name ("UpdateTotalCoins") to rewrite the totals of the other screens.
  engine::Text* coinsText = nullptr;
  engine::Component* menuTotals = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void BuyMagnet();
  void BuyJetPack();
  void Buy_Score_multiplier();
  void AllUpgrades();
  void ShowPopUp();

  // The level a bar value stands for, 0 to 5, counted from the nearest fifth.
  static int LevelOf(float bar);

  LD_NAMED_METHODS(LD_NAMED(_StoreManagers, BuyMagnet), LD_NAMED(_StoreManagers, BuyJetPack),
                   LD_NAMED(_StoreManagers, Buy_Score_multiplier),
                   LD_NAMED(_StoreManagers, AllUpgrades), LD_NAMED(_StoreManagers, ShowPopUp))

 private:
  struct Track {
    float* duration;
    const std::string* durationKey;
    std::int32_t* price;
    const std::string* priceKey;
    float* bar;
    const std::string* barKey;
    engine::Image* barImage;
    engine::Text* priceText;
    engine::Text* durationText;
  };
  Track MagnetTrack();
  Track FlightTrack();
  Track MultiplierTrack();
  void Load(const Track& track);
  void Buy(const Track& track);
  void ShowCoins();
  // The price (dimmed when it cannot be paid) and the duration of each track.
  void ShowTracks();
  void ShowTrack(const Track& track, std::int32_t coins);
};

}  // namespace ld
