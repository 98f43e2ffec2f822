#pragma once
// The accessor of the player's saved progress: balances, records, lifetime counters, owned
// characters and outfits, and the daily letter challenge. It keeps no copy of anything: every
// getter reads the preferences store, every setter writes it at once.
//
// Properties are getter/setter pairs: the getter carries the property's name, the setter is "Set"
// followed by that same name (TotalCoins / SetTotalCoins, currentPlayer / SetcurrentPlayer).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace ld {

class DataManager : public engine::Component {
 public:
  // The live instance; a second DataManager removes its own scene object so this stays the first.
  // Cleared when that instance is destroyed, so it never dangles.
  static inline DataManager* data = nullptr;

  // Public key names.
  static constexpr std::string_view totalCoins = "TotalCoins";
  static constexpr std::string_view bestDistance = "BestDistance";
  static constexpr std::string_view Total_score = "TotalDistance";
  static constexpr std::string_view RemoveAdsString = "RemoveAds";

  // Key names fixed at construction; not settable from the scene.
  static constexpr std::string_view BuyPlayer = "Owned";
  static constexpr std::string_view BuyDress = "OwnedDresses";
  static constexpr std::string_view lastDay = "LastDay";
  static constexpr std::string_view isChallengeCompletePrefs = "isChallengeCompletePrefs";
  static constexpr std::string_view _currentAlphabetIndex = "_currentAlphabetIndex";
  static constexpr std::string_view _IsAlphabetPick = "IsAlphabetPick";
  static constexpr std::string_view GetCurrentChallenge = "GetCurrentDayChellengedPrefs";

  void Awake() override;
  void OnDestroy() override;

  std::int32_t MusicIsOn() const;  // integer "Music", 1 when absent; not the music switch
  void SetMusicIsOn(std::int32_t value);
  std::int32_t TotalCoins() const;
  void SetTotalCoins(std::int32_t value);
  std::int32_t TotalScore() const;  // sum of the final scores of all runs
  void SetTotalScore(std::int32_t value);
  std::int32_t BestScore() const;  // best final score of a run
  void SetBestScore(std::int32_t value);
  std::int32_t RemoveAdds() const;
  void SetRemoveAdds(std::int32_t value);
  std::int32_t FirstTimePlay() const;
  void SetFirstTimePlay(std::int32_t value);  // only the first value ever written is kept
  std::int32_t LifeTimeCoins() const;
  void SetLifeTimeCoins(std::int32_t value);
  std::int32_t LifeTimeDistance() const;
  void SetLifeTimeDistance(std::int32_t value);
  std::int32_t GamesPlayed() const;
  void SetGamesPlayed(std::int32_t value);
  std::int32_t BestDistance() const;  // "BD"; not the same value as BestScore
  void SetBestDistance(std::int32_t value);
  std::int32_t HighestCoins() const;
  void SetHighestCoins(std::int32_t value);
  std::int32_t RedDiamonds() const;
  void SetRedDiamonds(std::int32_t value);
  std::vector<bool> currentPlayer() const;  // owned characters by index
  void SetcurrentPlayer(const std::vector<bool>& owned);
  std::vector<bool> _newDress() const;  // owned outfits by index
  void Set_newDress(const std::vector<bool>& owned);
  std::int32_t TotalDiamondsPick() const;  // the gem balance
  void SetTotalDiamondsPick(std::int32_t value);
  std::int32_t LastDayPlay() const;  // day of the year the current daily challenge began
  void SetLastDayPlay(std::int32_t value);
  bool isChallengeComplete() const;
  void SetisChallengeComplete(bool value);
  std::int32_t currentAlphabetIndex() const;
  void SetcurrentAlphabetIndex(std::int32_t value);
  std::vector<bool> IsAlphabetPick() const;  // letters of the daily word picked, by position
  void SetIsAlphabetPick(const std::vector<bool>& picked);
  std::int32_t GetTodaysChallengedIndex() const;  // -1 until the first daily word is chosen
  void SetGetTodaysChallengedIndex(std::int32_t value);
};

}  // namespace ld
