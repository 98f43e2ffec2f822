#pragma once
// The character screen: pages through the characters (their models slide in and out), buys
// characters and outfits with gems, tries outfits on, and starts a run with the character on
// display. The choice reaches the run through the stored selected character ("Santa") and the
// characters' materials, whose main texture is the outfit worn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"

namespace ld {

class PlayerSelection : public engine::Component {
 public:
  // --- scene data ------------------------------------------------------------------------------
  std::vector<engine::GameObject*> _Player;      // the character models, by character number
  std::vector<std::string> _playerNames;         // by character number
  std::vector<engine::GameObject*> _DressPanel;  // each character's outfit panel
  std::int32_t _currentPlayer = 0;               // the character on display
  std::vector<std::int32_t> Player_Price;        // gems, by character number
  engine::Text* PriceButtonText = nullptr;       // the main button's label
  engine::Text* PlayerNameText = nullptr;
  engine::Image* coinImage = nullptr;  // the currency icon beside a price
  std::vector<bool> isBuy;             // owned characters (the scene's defaults)
  glm::vec3 RightPoint{0.0f}, CenterPoint{0.0f}, LeftPoint{0.0f};
  engine::GameObject* Store = nullptr;               // the shop panel
  engine::GameObject* CharacterSelection = nullptr;  // this screen's panel
  std::vector<bool> newDress;                        // owned outfits (the scene's defaults)
  std::vector<std::int32_t> dress_price;             // gems, by outfit number
  std::vector<std::shared_ptr<engine::Material>> playerMaterial;             // by character number
  std::vector<std::shared_ptr<const engine::Texture>> player_Dress_Texture;  // by outfit number
  std::int32_t currentDressIndex = 0;  // the outfit chosen for the character on display

  // Each character's own outfit, the one it wears until another is bought (by character number).
  std::vector<std::int32_t> _ownDress;
  // The outfits each character's panel offers; an outfit button of another character's panel does
  // nothing here.
  std::vector<std::vector<std::int32_t>> _dressesOfPlayer;
  // Optional: the menu's screen switcher, asked by name ("ShowStore") to open the shop so that it
  // knows which screen is up; without it the two panels are switched directly.
  engine::Component* screens = nullptr;
  // Optional: the 3D stage holding the models, shown while this screen is, and an object of the
  // 3D scene hidden meanwhile (the main screen's model, which stands where these do).
  engine::GameObject* modelStage = nullptr;
  engine::GameObject* hiddenWhileOpen = nullptr;
  // Optional: the balance texts of this screen, rewritten after every purchase; and the menu's
  // manager, told by name ("UpdateTotalCoins") to rewrite the totals of every other screen.
  engine::Text* coinsText = nullptr;
  engine::Text* gemsText = nullptr;
  engine::Component* menuTotals = nullptr;
  // Optional marks: a lock shown while the character on display is not owned; by outfit number, a
  // lock on each outfit not owned and a marker on the outfit chosen for the character on display.
  engine::GameObject* characterLock = nullptr;
  std::vector<engine::GameObject*> dressLocks;
  std::vector<engine::GameObject*> dressMarks;
  // The main button's label: a price the balance pays (and "开始") in the first colour, one it
  // does not in the second.
  glm::vec4 payablePriceColor{1.0f};
  glm::vec4 unpayablePriceColor{0.7f, 0.7f, 0.7f, 1.0f};

  static constexpr float kSlideTime = 0.75f;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Next();
  void Previous();
  void BuyPlayer();
  void BuyDressOne(std::int32_t index);
  void BackToPreviousDress();
  void CharacterToBuy(std::int32_t index);
  // Puts every character's last owned outfit back where an outfit is only being tried on, so an
  // unbought outfit never reaches a run (on leaving the screen, at a run's start).
  void TakeOffUnboughtDresses();

  bool CharacterOwned(std::int32_t index) const;
  bool DressOwned(std::int32_t index) const;

  LD_NAMED_METHODS(LD_NAMED(PlayerSelection, Next), LD_NAMED(PlayerSelection, Previous),
                   LD_NAMED(PlayerSelection, BuyPlayer),
                   LD_NAMED(PlayerSelection, BackToPreviousDress))

 private:
  void Page(int step, const glm::vec3& away);
  void ShowPrice(std::int32_t price);
  void ShowStart();
  void ShowMarks();
  void RefreshBalances();
  // Spends `price` gems if the balance holds them; false (nothing spent) otherwise.
  bool Spend(std::int32_t price);
  void Wear(std::int32_t character, std::int32_t dress);
  static std::int32_t At(const std::vector<std::int32_t>& list, std::int32_t index);
  bool ValidCharacter(std::int32_t index) const;
  bool ValidDress(std::int32_t index) const;

  std::vector<std::int32_t> chosenDress_;  // per character: the outfit chosen (maybe tried on)
  std::vector<std::int32_t> wornDress_;    // per character: the last owned outfit it wore
  bool started_ = false;
};

}  // namespace ld
