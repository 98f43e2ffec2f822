#include "store/player_selection.h"

#include <algorithm>
#include <string>

#include "core/game_texts.h"
#include "core/selected_character.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/tween.h"
#include "platform/prefs/player_prefs.h"
#include "progress/data_manager.h"
#include "services/advertising_system.h"

namespace ld {

namespace {

constexpr std::string_view kModule = "PlayerSelection";
constexpr int kRunScene = 1;

// The stored array laid over the scene's: an entry owned in either stays owned, and the result is
// exactly as long as the scene's, whatever the length stored by an earlier version.
std::vector<bool> Overlay(const std::vector<bool>& scene, const std::vector<bool>& stored) {
  std::vector<bool> out = scene;
  for (std::size_t i = 0; i < out.size() && i < stored.size(); ++i) out[i] = out[i] || stored[i];
  return out;
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

bool PlayerSelection::ValidCharacter(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < _Player.size();
}

bool PlayerSelection::ValidDress(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < newDress.size();
}

bool PlayerSelection::CharacterOwned(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < isBuy.size() &&
         isBuy[static_cast<std::size_t>(index)];
}

bool PlayerSelection::DressOwned(std::int32_t index) const {
  return ValidDress(index) && newDress[static_cast<std::size_t>(index)];
}

std::int32_t PlayerSelection::At(const std::vector<std::int32_t>& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return -1;
  return list[static_cast<std::size_t>(index)];
}

void PlayerSelection::Start() {
  // A: ownership from the store, over the scene's defaults.
  if (DataManager* data = DataManager::data) {
    isBuy.resize(_Player.size(), false);
    newDress.resize(player_Dress_Texture.size(), false);
    isBuy = Overlay(isBuy, data->currentPlayer());
    newDress = Overlay(newDress, data->_newDress());
  }
  // Each character's outfit is whatever its material shows if that is an owned outfit of its
  // panel (an outfit bought earlier in this session), else its own.
  chosenDress_.assign(_Player.size(), 0);
  for (std::size_t c = 0; c < _Player.size(); ++c) {
    std::int32_t dress = At(_ownDress, static_cast<std::int32_t>(c));
    if (c < playerMaterial.size() && playerMaterial[c] && c < _dressesOfPlayer.size())
      for (std::int32_t d : _dressesOfPlayer[c])
        if (DressOwned(d) &&
            player_Dress_Texture[static_cast<std::size_t>(d)] == playerMaterial[c]->mainTexture)
          dress = d;
    chosenDress_[c] = dress;
  }
  wornDress_ = chosenDress_;

  // The screen opens on the stored selected character, so that the menu's model, this screen and
  // the next run agree; a stored index that is out of range or not owned opens on the first.
  const std::int32_t stored = SelectedCharacterIndex();
  _currentPlayer = ValidCharacter(stored) && CharacterOwned(stored) ? stored : 0;
  currentDressIndex = At(chosenDress_, _currentPlayer);

  // The models wait off screen on the side they will come in from.
  for (std::size_t c = 0; c < _Player.size(); ++c) {
    if (!_Player[c]) continue;
    const auto i = static_cast<std::int32_t>(c);
    if (i != _currentPlayer)
      _Player[c]->transform().SetPosition(i < _currentPlayer ? RightPoint : LeftPoint);
    if (c < _DressPanel.size()) SetShown(_DressPanel[c], i == _currentPlayer);
  }
  if (CharacterOwned(_currentPlayer)) {
    if (DressOwned(currentDressIndex))
      ShowStart();
    else
      ShowPrice(At(dress_price, currentDressIndex));
  }
  if (engine::GameObject* model = ValidCharacter(_currentPlayer)
                                      ? _Player[static_cast<std::size_t>(_currentPlayer)]
                                      : nullptr)
    engine::Tween::MoveTo(*model, CenterPoint, kSlideTime);
  if (PlayerNameText && static_cast<std::size_t>(_currentPlayer) < _playerNames.size())
    PlayerNameText->text = _playerNames[static_cast<std::size_t>(_currentPlayer)];
  RefreshBalances();
  ShowMarks();
  started_ = true;
}

void PlayerSelection::OnEnable() {
  SetShown(modelStage, true);
  SetShown(hiddenWhileOpen, false);
  if (started_) RefreshBalances();  // a run or the shop may have changed them
}

void PlayerSelection::OnDisable() {
  SetShown(modelStage, false);
  SetShown(hiddenWhileOpen, true);  // shown again, it shows the character now selected
  if (started_) TakeOffUnboughtDresses();
}

void PlayerSelection::OnDestroy() {
  // The materials outlive this scene: a tried-on outfit must not go with them into the run.
  if (started_) TakeOffUnboughtDresses();
}

void PlayerSelection::Next() {
  Page(+1, RightPoint);
}

void PlayerSelection::Previous() {
  Page(-1, LeftPoint);
}

void PlayerSelection::Page(int step, const glm::vec3& away) {
  AdvertisingSystem::ADShowTable();  // on every press, also at either end
  const std::int32_t next = _currentPlayer + step;
  if (!ValidCharacter(next) || !ValidCharacter(_currentPlayer)) return;
  const auto from = static_cast<std::size_t>(_currentPlayer);
  if (_Player[from]) engine::Tween::MoveTo(*_Player[from], away, kSlideTime);
  if (from < _DressPanel.size()) SetShown(_DressPanel[from], false);
  _currentPlayer = next;
  const auto to = static_cast<std::size_t>(next);
  currentDressIndex = At(chosenDress_, next);
  if (to < _DressPanel.size()) SetShown(_DressPanel[to], true);
  if (_Player[to]) engine::Tween::MoveTo(*_Player[to], CenterPoint, kSlideTime);
  if (PlayerNameText && to < _playerNames.size()) PlayerNameText->text = _playerNames[to];
  CharacterToBuy(_currentPlayer);
}

void PlayerSelection::CharacterToBuy(std::int32_t index) {
  RefreshBalances();
  if (CharacterOwned(index) && DressOwned(currentDressIndex)) {
    ShowStart();
    prefs::PlayerPrefs::SetInt(kSelectedCharacterKey, index);
    return;
  }
  if (CharacterOwned(index))
    ShowPrice(At(dress_price, currentDressIndex));
  else
    ShowPrice(At(Player_Price, _currentPlayer));
}

void PlayerSelection::BuyPlayer() {
  DataManager* data = DataManager::data;
  if (!data || !ValidCharacter(_currentPlayer)) return;
  const auto current = static_cast<std::size_t>(_currentPlayer);
  if (CharacterOwned(_currentPlayer)) {
    if (DressOwned(currentDressIndex)) {
      // The label reads "开始": the run starts with the character on display.
      prefs::PlayerPrefs::SetInt(kSelectedCharacterKey, _currentPlayer);
      TakeOffUnboughtDresses();
      engine::SceneManager::LoadScene(kRunScene);
      return;
    }
    if (!ValidDress(currentDressIndex) || !Spend(At(dress_price, currentDressIndex))) return;
    newDress[static_cast<std::size_t>(currentDressIndex)] = true;
    data->Set_newDress(newDress);
    wornDress_[current] = currentDressIndex;  // it is on the model already
  } else {
    if (!Spend(At(Player_Price, _currentPlayer))) {
      if (screens && screens->CallByName("ShowStore")) return;
      SetShown(CharacterSelection, false);
      SetShown(Store, true);
      return;
    }
    isBuy[current] = true;
    data->SetcurrentPlayer(isBuy);
  }
  CharacterToBuy(_currentPlayer);
}

bool PlayerSelection::Spend(std::int32_t price) {
  DataManager* data = DataManager::data;
  if (!data) return false;
  if (price < 0) {
    engine::LogWarning(kModule, "a price of " + std::to_string(price) + " gems; not sold");
    return false;
  }
  // A stored balance below zero is outside input: it buys nothing rather than going lower.
  const std::int32_t gems = data->TotalDiamondsPick();
  if (gems < price) return false;
  data->SetTotalDiamondsPick(gems - price);  // never below 0: gems >= price >= 0
  // Every gem total of the menu shows the new balance, not only this screen's.
  RefreshBalances();
  if (menuTotals) menuTotals->CallByName("UpdateTotalCoins");
  return true;
}

void PlayerSelection::BuyDressOne(std::int32_t index) {
  if (!ValidDress(index) || static_cast<std::size_t>(index) >= player_Dress_Texture.size()) {
    engine::LogWarning(kModule, "no outfit " + std::to_string(index) + "; nothing tried on");
    return;
  }
  const auto current = static_cast<std::size_t>(_currentPlayer);
  if (current < _dressesOfPlayer.size()) {
    const auto& own = _dressesOfPlayer[current];
    if (std::find(own.begin(), own.end(), index) == own.end()) {
      engine::LogWarning(kModule, "outfit " + std::to_string(index) +
                                      " is not on the panel of the character on display");
      return;
    }
  }
  if (!CharacterOwned(_currentPlayer)) {
    // The choice is left as it was: an outfit chosen on an unowned character would be priced on
    // the label once the character is bought, but not shown on its model.
    engine::Log(kModule, "Please Buy Character");
    return;
  }
  currentDressIndex = index;
  chosenDress_[current] = index;
  Wear(_currentPlayer, index);
  if (DressOwned(index)) {
    wornDress_[current] = index;
    ShowStart();
  } else {
    ShowPrice(At(dress_price, index));
  }
}

void PlayerSelection::BackToPreviousDress() {
  if (DressOwned(currentDressIndex) || !ValidCharacter(_currentPlayer)) return;
  TakeOffUnboughtDresses();
  // The chosen outfit goes back with the texture, so a main button reading "开始" starts a run.
  currentDressIndex = At(chosenDress_, _currentPlayer);
  ShowStart();
}

void PlayerSelection::TakeOffUnboughtDresses() {
  for (std::size_t c = 0; c < chosenDress_.size() && c < wornDress_.size(); ++c) {
    if (DressOwned(chosenDress_[c])) continue;
    chosenDress_[c] = wornDress_[c];
    Wear(static_cast<std::int32_t>(c), wornDress_[c]);
  }
  currentDressIndex = At(chosenDress_, _currentPlayer);
  ShowMarks();
}

void PlayerSelection::Wear(std::int32_t character, std::int32_t dress) {
  if (!ValidCharacter(character) || !ValidDress(dress)) return;
  const auto c = static_cast<std::size_t>(character);
  const auto d = static_cast<std::size_t>(dress);
  if (c < playerMaterial.size() && playerMaterial[c] && d < player_Dress_Texture.size())
    playerMaterial[c]->mainTexture = player_Dress_Texture[d];
}

void PlayerSelection::ShowPrice(std::int32_t price) {
  const DataManager* data = DataManager::data;
  const bool payable = data && price >= 0 && data->TotalDiamondsPick() >= price;
  if (PriceButtonText) {
    PriceButtonText->text = std::to_string(std::max(price, 0));
    PriceButtonText->color = payable ? payablePriceColor : unpayablePriceColor;
  }
  if (coinImage) coinImage->gameObject().SetActive(true);
  ShowMarks();
}

void PlayerSelection::ShowStart() {
  if (PriceButtonText) {
    PriceButtonText->text = Texts::String(TextId::Start);
    PriceButtonText->color = payablePriceColor;
  }
  if (coinImage) coinImage->gameObject().SetActive(false);
  ShowMarks();
}

void PlayerSelection::ShowMarks() {
  SetShown(characterLock, !CharacterOwned(_currentPlayer));
  for (std::size_t d = 0; d < dressLocks.size(); ++d)
    SetShown(dressLocks[d], !DressOwned(static_cast<std::int32_t>(d)));
  for (std::size_t d = 0; d < dressMarks.size(); ++d)
    SetShown(dressMarks[d], static_cast<std::int32_t>(d) == currentDressIndex);
}

void PlayerSelection::RefreshBalances() {
  DataManager* data = DataManager::data;
  if (!data) return;
  if (coinsText) coinsText->text = std::to_string(std::max(data->TotalCoins(), 0));
  if (gemsText) gemsText->text = std::to_string(std::max(data->TotalDiamondsPick(), 0));
}

}  // namespace ld
