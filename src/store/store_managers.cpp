/*
 * Loads, sells and shows three upgrade tracks through one set of routines, each handed a Track of
 * pointers to that track's fields, preference keys and widgets. Awake loads the three tracks
 * before it draws them, because the price colours and duration texts depend on the loaded level
 * and price. A purchase goes through Buy, which changes the fields, the preferences and the
 * balance held by DataManager, then redraws. The bar is the only record of a track's level, so
 * LevelOf decides both whether a level can still be bought and how the track is drawn.
 */
#include "store/store_managers.h"

#include <cmath>
#include <limits>

#include "core/game_texts.h"
#include "core/saturating.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"
#include "progress/data_manager.h"
#include "services/advertising_system.h"

namespace ld {

namespace {

using prefs::PlayerPrefs;

constexpr const char* kModule = "_StoreManagers";
constexpr float kAllUpgradesDuration = 30.0f;

// Widgets are optional: a null one is skipped here and in SetFill, and the values are still loaded
// and saved.
void SetText(engine::Text* text, std::int32_t value) {
  if (text) text->text = std::to_string(value);
}

void SetFill(engine::Image* image, float value) {
  if (image) image->SetFillAmount(value);
}

}  // namespace

int _StoreManagers::LevelOf(float bar) {
  // The negated test is what catches NaN, since a comparison with NaN is false; `bar <= 0.0f`
  // would let it through to lround.
  if (!(bar > 0.0f)) return 0;  // NaN too
  if (bar >= 1.0f) return kLevels;
  // Rounds rather than truncates, so a fifth that a float holds slightly low still counts: 0.6
  // gives 3, and 0.5 gives 2.5, which rounds up to 3.
  return static_cast<int>(std::lround(bar * static_cast<float>(kLevels)));
}

// The entries must follow the order of Track's fields. They point into this object, so a write
// through a const Track still changes the component.
_StoreManagers::Track _StoreManagers::MagnetTrack() {
  return {
      &_MagnetsTime,   &MagnetTimeString, &validBuyMagnetCoins, &validMagnetToBuyString, &SMT_Value,
      &SaveMagnetTime, MagnetBar,         MagnetText,           MagnetDurationText};
}
_StoreManagers::Track _StoreManagers::FlightTrack() {
  return {&_JetPackPower,
          &BoostTimeString,
          &Valid_Buy_JetPack_Coins,
          &validFireEmojiToBuyString,
          &SFET_Value,
          &Save_Jet_Pack_Power,
          JetPack,
          JetPackText,
          JetPackDurationText};
}
_StoreManagers::Track _StoreManagers::MultiplierTrack() {
  return {&_ScoreMultiplier,
          &DoubleCoinsDistanceString,
          &Valid_Buy_Multiplier_Coins,
          &validDoubleCoinDistanceToBuyString,
          &SDCD_value,
          &Save_Multiplier_Power,
          DoubleCoinsBar,
          MultiplierText,
          MultiplierDurationText};
}

void _StoreManagers::Awake() {
  instance = this;
  for (const Track& track : {MagnetTrack(), FlightTrack(), MultiplierTrack()}) Load(track);
  ShowCoins();
  ShowTracks();
}

// Clears the pointer only while it is still this object's, so a newer instance that has taken over
// stays registered.
void _StoreManagers::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Every value of a track is loaded on its own: one key gone missing (an older or damaged store)
// is written afresh from the field, and never takes the other tracks' bought levels with it.
void _StoreManagers::Load(const Track& track) {
  // Taken before anything is overwritten, so the fallbacks are the values the fields held before
  // loading.
  const float defaultDuration = *track.duration;
  const std::int32_t defaultPrice = *track.price;
  if (PlayerPrefs::HasKey(*track.durationKey)) {
    const float stored = PlayerPrefs::GetFloat(*track.durationKey, defaultDuration);
    if (std::isfinite(stored) && stored >= 0.0f) {
      *track.duration = stored;
    } else {
      engine::LogWarning(kModule, *track.durationKey + " unreadable; level 0 again");
      PlayerPrefs::SetFloat(*track.durationKey, *track.duration);
    }
  } else {
    PlayerPrefs::SetFloat(*track.durationKey, *track.duration);
  }
  if (PlayerPrefs::HasKey(*track.priceKey)) {
    // A price of 0 or less would be a free level: the track's own price stands instead.
    const std::int32_t stored = PlayerPrefs::GetInt(*track.priceKey, defaultPrice);
    if (stored > 0) {
      *track.price = stored;
    } else {
      engine::LogWarning(
          kModule, *track.priceKey + " holds no price; " + std::to_string(defaultPrice) + " again");
      PlayerPrefs::SetInt(*track.priceKey, defaultPrice);
    }
  } else {
    PlayerPrefs::SetInt(*track.priceKey, *track.price);
  }
  // A stored 0.5 becomes level 3 and a bar of 0.6 in memory; the stored number itself is not
  // rewritten here.
  if (PlayerPrefs::HasKey(*track.barKey)) {
    // Kept to whole levels, so a stored value off the fifths never buys past the last one.
    *track.bar = static_cast<float>(LevelOf(PlayerPrefs::GetFloat(*track.barKey, 0.0f))) /
                 static_cast<float>(kLevels);
    SetFill(track.barImage, *track.bar);
  } else {
    PlayerPrefs::SetFloat(*track.barKey, *track.bar);
    SetFill(track.barImage, *track.bar);
  }
  SetText(track.priceText, *track.price);
}

void _StoreManagers::BuyMagnet() {
  Buy(MagnetTrack());
}
void _StoreManagers::BuyJetPack() {
  Buy(FlightTrack());
}
void _StoreManagers::Buy_Score_multiplier() {
  Buy(MultiplierTrack());
}

// From the default values, the third purchase finds bar 0.4, duration 17 and price 2000. With 2500
// coins it leaves bar 0.6, duration 22, price 4000 and a balance of 500.
void _StoreManagers::Buy(const Track& track) {
  AdvertisingSystem::ADShowTable();  // on every press, whatever follows
  DataManager* saved = DataManager::data;
  if (!saved) {
    engine::LogError(kModule, "no DataManager in the scene; nothing bought");
    return;
  }
  const std::int32_t coins = saved->TotalCoins();
  const int level = LevelOf(*track.bar);
  // Tested before the level, so a full track that cannot be paid for also ends here, but without
  // the notice.
  if (coins < *track.price) {
    if (level < kLevels && _Store) {
      _Store->SetActive(true);
      // Restarts the countdown: after presses at 0 s and 1 s the notice goes at 2.6 s, where the
      // first timer would have hidden it at 1.6 s.
      CancelInvoke("ShowPopUp");
      Invoke("ShowPopUp", kNoticeTime);
    }
    return;
  }
  // Must come before the writes below, so a full track costs nothing.
  if (level >= kLevels) return;
  // Levels are counted whole: five purchases reach exactly 1, and no sixth is possible.
  *track.bar = static_cast<float>(level + 1) / static_cast<float>(kLevels);
  SetFill(track.barImage, *track.bar);
  PlayerPrefs::SetFloat(*track.barKey, *track.bar);
  saved->SetTotalCoins(coins - *track.price);
  *track.duration += kDurationStep;
  PlayerPrefs::SetFloat(*track.durationKey, *track.duration);
  *track.price = Saturate(static_cast<std::int64_t>(*track.price) * 2);
  // The doubling above is done in 64 bits because a price over 1,073,741,823 would overflow 32
  // bits when doubled.
  SetText(track.priceText, *track.price);
  ShowCoins();
  // Redraws all three tracks, since the smaller balance may no longer pay for the other two.
  ShowTracks();
  if (menuTotals) menuTotals->CallByName("UpdateTotalCoins");
  PlayerPrefs::SetInt(*track.priceKey, *track.price);
}

void _StoreManagers::ShowTracks() {
  // Without a DataManager the balance counts as 0, so every positive price is drawn in the
  // unpayable colour.
  const std::int32_t coins = DataManager::data ? DataManager::data->TotalCoins() : 0;
  for (const Track& track : {MagnetTrack(), FlightTrack(), MultiplierTrack()})
    ShowTrack(track, coins);
}

void _StoreManagers::ShowTrack(const Track& track, std::int32_t coins) {
  const bool last = LevelOf(*track.bar) >= kLevels;
  if (track.priceText)
    track.priceText->color =
        !last && coins >= *track.price ? payablePriceColor : unpayablePriceColor;
  if (!track.durationText) return;
  const auto seconds = [](float s) {
    return Texts::Format(TextId::UpgradeSeconds, std::to_string(std::lround(s)));
  };
  track.durationText->text =
      last ? seconds(*track.duration)
           : seconds(*track.duration) + " → " + seconds(*track.duration + kDurationStep);
}

// Hides the notice. Buy schedules it by name, so a rename must also change the strings there and
// the entry in LD_NAMED_METHODS.
void _StoreManagers::ShowPopUp() {
  if (_Store) _Store->SetActive(false);
}

// Fills every track without charging coins. Prices stay as they are: with the bars full, Buy
// returns before it charges and ShowTrack dims them.
void _StoreManagers::AllUpgrades() {
  for (const Track& track : {MagnetTrack(), FlightTrack(), MultiplierTrack()}) {
    *track.bar = 1.0f;
    PlayerPrefs::SetFloat(*track.barKey, 1.0f);
    SetFill(track.barImage, 1.0f);
  }
  for (const Track& track : {FlightTrack(), MagnetTrack(), MultiplierTrack()}) {
    *track.duration = kAllUpgradesDuration;
    PlayerPrefs::SetFloat(*track.durationKey, kAllUpgradesDuration);
  }
  if (DataManager::data) DataManager::data->SetRemoveAdds(1);
  ShowTracks();
  engine::Log(kModule, "All Power Ups Upgraded");
}

void _StoreManagers::ShowCoins() {
  if (coinsText && DataManager::data) SetText(coinsText, DataManager::data->TotalCoins());
}

}  // namespace ld
