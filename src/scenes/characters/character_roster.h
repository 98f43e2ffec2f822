#pragma once
// The playable characters and their outfits as readable tables: names, prices in gems, which
// outfits each character's panel offers and how each outfit's cloth looks. Outfit numbers are
// shared by all characters; every character's first outfit is its own, worn until another is
// chosen, and comes with the character.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ld::scenes {

// How an outfit's cloth is drawn: a base colour with a pattern in a second colour.
enum class ClothPattern { Band, Stripes, Pinstripes, Checks, Dots, Zigzag, Diagonal, Halves };

struct OutfitEntry {
  std::string_view name;
  std::int32_t price;  // gems; 0 for a character's own outfit
  ClothPattern pattern;
  int base;    // 0xRRGGBB
  int accent;  // 0xRRGGBB
};

struct CharacterEntry {
  std::string_view name;
  std::int32_t price;  // gems; 0 for the character every player starts with
  int firstOutfit;     // its own outfit; its panel offers kOutfitsPerCharacter from here
};

inline constexpr int kOutfitsPerCharacter = 6;

std::span<const CharacterEntry> Characters();
std::span<const OutfitEntry> Outfits();
int CharacterCount();
int OutfitCount();

// The outfit numbers on a character's panel, its own outfit first.
std::vector<int> OutfitsOf(int character);
// The character whose panel offers an outfit, or -1.
int CharacterOfOutfit(int outfit);

// Ownership on a fresh store: character 0, and every character's own outfit (it is only worn by a
// character that is owned, so owning it from the start sells nothing for free).
std::vector<bool> DefaultOwnedCharacters();
std::vector<bool> DefaultOwnedOutfits();

}  // namespace ld::scenes
