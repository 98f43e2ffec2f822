/*
 * Maps each progress property to one key in the preferences store, with the static pointer as the
 * only state: Awake claims it and OnDestroy gives it up. The key texts are the save format, so
 * changing one makes values already saved under it read as absent. Apart from SetFirstTimePlay,
 * the setters overwrite without adding or comparing, which leaves running totals and records to
 * the caller.
 */
#include "progress/data_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

namespace ld {

namespace {

using prefs::PlayerPrefs;
using prefs::PlayerPrefsX;

// The four balance and record keys are asked for first; the result equals a read with default 0.
std::int32_t IntIfPresent(std::string_view key) {
  return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key, 0) : 0;
}

}  // namespace

// The alive() test lets a new instance take over when the pointer still names one that is no
// longer alive; without it the newcomer would remove itself and leave no usable accessor.
void DataManager::Awake() {
  if (data && data != this && data->alive()) {
    // The first instance stays the only one; a copy arriving with a later scene removes itself.
    engine::Log("DataManager", "a DataManager already exists; removing the second one");
    engine::Destroy(gameObject());
    return;
  }
  data = this;
}

// A rejected copy is destroyed too, so the identity test keeps it from clearing the pointer to the
// first instance.
void DataManager::OnDestroy() {
  if (data == this) data = nullptr;
}

std::int32_t DataManager::MusicIsOn() const {
  return PlayerPrefs::GetInt("Music", 1);
}
void DataManager::SetMusicIsOn(std::int32_t value) {
  PlayerPrefs::SetInt("Music", value);
}

std::int32_t DataManager::TotalCoins() const {
  return IntIfPresent(totalCoins);
}
void DataManager::SetTotalCoins(std::int32_t value) {
  PlayerPrefs::SetInt(totalCoins, value);
}

// The score total is stored under "TotalDistance"; the lifetime distance has its own key, "LTD",
// so the two never mix.
std::int32_t DataManager::TotalScore() const {
  return IntIfPresent(Total_score);
}
void DataManager::SetTotalScore(std::int32_t value) {
  PlayerPrefs::SetInt(Total_score, value);
}

std::int32_t DataManager::BestScore() const {
  return IntIfPresent(bestDistance);
}
// Nothing is compared here: writing 300 over a stored 500 leaves 300. A caller keeping a record
// must check against BestScore() first.
void DataManager::SetBestScore(std::int32_t value) {
  PlayerPrefs::SetInt(bestDistance, value);
}

std::int32_t DataManager::RemoveAdds() const {
  return IntIfPresent(RemoveAdsString);
}
void DataManager::SetRemoveAdds(std::int32_t value) {
  PlayerPrefs::SetInt(RemoveAdsString, value);
}

std::int32_t DataManager::FirstTimePlay() const {
  return PlayerPrefs::GetInt("FTP", 0);
}
// The presence of the key decides, not its value: once 0 has been written, a later 1 is ignored,
// although the getter also returns 0 for an absent key.
void DataManager::SetFirstTimePlay(std::int32_t value) {
  if (PlayerPrefs::HasKey("FTP")) return;  // the first value written stays
  PlayerPrefs::SetInt("FTP", value);
}

std::int32_t DataManager::LifeTimeCoins() const {
  return PlayerPrefs::GetInt("LTC", 0);
}
// Replaces the counter. To add a run's 30 coins to a stored 120, the caller writes LifeTimeCoins()
// + 30, giving 150; the getter's default of 0 makes the first addition work as well.
void DataManager::SetLifeTimeCoins(std::int32_t value) {
  PlayerPrefs::SetInt("LTC", value);
}

std::int32_t DataManager::LifeTimeDistance() const {
  return PlayerPrefs::GetInt("LTD", 0);
}
void DataManager::SetLifeTimeDistance(std::int32_t value) {
  PlayerPrefs::SetInt("LTD", value);
}

std::int32_t DataManager::GamesPlayed() const {
  return PlayerPrefs::GetInt("GP", 0);
}
void DataManager::SetGamesPlayed(std::int32_t value) {
  PlayerPrefs::SetInt("GP", value);
}

std::int32_t DataManager::BestDistance() const {
  return PlayerPrefs::GetInt("BD", 0);
}
void DataManager::SetBestDistance(std::int32_t value) {
  PlayerPrefs::SetInt("BD", value);
}

std::int32_t DataManager::HighestCoins() const {
  return PlayerPrefs::GetInt("HCs", 0);
}
void DataManager::SetHighestCoins(std::int32_t value) {
  PlayerPrefs::SetInt("HCs", value);
}

std::int32_t DataManager::RedDiamonds() const {
  return PlayerPrefs::GetInt("RedDiamonds", 0);
}
void DataManager::SetRedDiamonds(std::int32_t value) {
  PlayerPrefs::SetInt("RedDiamonds", value);
}

std::vector<bool> DataManager::currentPlayer() const {
  return PlayerPrefsX::GetBoolArray(BuyPlayer);
}
// Stores the whole list, so changing one flag means reading the list, changing that entry and
// writing all of it back; a shorter list would drop the flags after its end.
void DataManager::SetcurrentPlayer(const std::vector<bool>& owned) {
  PlayerPrefsX::SetBoolArray(BuyPlayer, owned);
}

std::vector<bool> DataManager::_newDress() const {
  return PlayerPrefsX::GetBoolArray(BuyDress);
}
void DataManager::Set_newDress(const std::vector<bool>& owned) {
  PlayerPrefsX::SetBoolArray(BuyDress, owned);
}

std::int32_t DataManager::TotalDiamondsPick() const {
  return PlayerPrefs::GetInt("TotalDiamonds", 0);
}
void DataManager::SetTotalDiamondsPick(std::int32_t value) {
  PlayerPrefs::SetInt("TotalDiamonds", value);
}

std::int32_t DataManager::LastDayPlay() const {
  return PlayerPrefs::GetInt(lastDay, 0);
}
void DataManager::SetLastDayPlay(std::int32_t value) {
  PlayerPrefs::SetInt(lastDay, value);
}

bool DataManager::isChallengeComplete() const {
  return PlayerPrefsX::GetBool(isChallengeCompletePrefs, false);
}
void DataManager::SetisChallengeComplete(bool value) {
  PlayerPrefsX::SetBool(isChallengeCompletePrefs, value);
}

std::int32_t DataManager::currentAlphabetIndex() const {
  return PlayerPrefs::GetInt(_currentAlphabetIndex, 0);
}
void DataManager::SetcurrentAlphabetIndex(std::int32_t value) {
  PlayerPrefs::SetInt(_currentAlphabetIndex, value);
}

std::vector<bool> DataManager::IsAlphabetPick() const {
  return PlayerPrefsX::GetBoolArray(_IsAlphabetPick);
}
void DataManager::SetIsAlphabetPick(const std::vector<bool>& picked) {
  PlayerPrefsX::SetBoolArray(_IsAlphabetPick, picked);
}

// The default is -1 because 0 is itself an index and could not be told from "none chosen".
std::int32_t DataManager::GetTodaysChallengedIndex() const {
  return PlayerPrefs::GetInt(GetCurrentChallenge, -1);
}
void DataManager::SetGetTodaysChallengedIndex(std::int32_t value) {
  PlayerPrefs::SetInt(GetCurrentChallenge, value);
}

}  // namespace ld
