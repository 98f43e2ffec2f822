/*
 * Keeps the objective targets and the current objective's index under "Obj_" keys, which
 * _ObjectiveManager loads at its start and writes back after a completion. The defaults in the
 * getters are the starting targets, so a fresh store needs no setup step.
 */
#include "progress/data_presistance.h"

#include "platform/prefs/player_prefs.h"

namespace ld {

using prefs::PlayerPrefs;

// Replaces any earlier instance without a check, unlike DataManager, where the first one stays.
void DataPresistance::Awake() {
  instance = this;
}

// If a newer instance has already taken the pointer, destroying the older one must leave it in
// place.
void DataPresistance::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::int32_t DataPresistance::_Coins() const {
  return PlayerPrefs::GetInt("Obj_Coins", 100);
}
void DataPresistance::Set_Coins(std::int32_t value) {
  PlayerPrefs::SetInt("Obj_Coins", value);
}

std::int32_t DataPresistance::_Gems() const {
  return PlayerPrefs::GetInt("Obj_Gems", 100);
}
void DataPresistance::Set_Gems(std::int32_t value) {
  PlayerPrefs::SetInt("Obj_Gems", value);
}

std::int32_t DataPresistance::_Distance() const {
  return PlayerPrefs::GetInt("Obj_Distance", 500);
}
void DataPresistance::Set_Distance(std::int32_t value) {
  PlayerPrefs::SetInt("Obj_Distance", value);
}

std::int32_t DataPresistance::_Score() const {
  return PlayerPrefs::GetInt("Obj_Score", 500);
}
void DataPresistance::Set_Score(std::int32_t value) {
  PlayerPrefs::SetInt("Obj_Score", value);
}

std::int32_t DataPresistance::_MagnetsPicks() const {
  return PlayerPrefs::GetInt("Obj_MagnetPicks", 2);
}
void DataPresistance::Set_MagnetsPicks(std::int32_t value) {
  PlayerPrefs::SetInt("Obj_MagnetPicks", value);
}

std::int32_t DataPresistance::_JetPackPicks() const {
  return PlayerPrefs::GetInt("Obj_JetPackPick", 2);
}
void DataPresistance::Set_JetPackPicks(std::int32_t value) {
  PlayerPrefs::SetInt("Obj_JetPackPick", value);
}

std::int32_t DataPresistance::_ScoreBoosterPicks() const {
  return PlayerPrefs::GetInt("Obj_Score_Booster", 2);
}
void DataPresistance::Set_ScoreBoosterPicks(std::int32_t value) {
  PlayerPrefs::SetInt("Obj_Score_Booster", value);
}

// The stored number is returned unchecked; _ObjectiveManager::GetDataFromPrefs restarts at 0 when
// it lies outside the list.
std::int32_t DataPresistance::currentIndex() const {
  return PlayerPrefs::GetInt("Obj_CurrentIndex", 0);
}
void DataPresistance::SetcurrentIndex(std::int32_t value) {
  PlayerPrefs::SetInt("Obj_CurrentIndex", value);
}

}  // namespace ld
