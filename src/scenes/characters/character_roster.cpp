/*
 * Holds the character and outfit tables and answers which outfits belong to which character. The
 * link is purely by position: an outfit's number is its row, and a character owns the run of
 * kOutfitsPerCharacter rows from its firstOutfit. The default ownership lists are built from the
 * same tables, so their lengths follow the row counts.
 */
#include "scenes/characters/character_roster.h"

#include <array>

namespace ld::scenes {

namespace {

using P = ClothPattern;

// The third column must name the row in kOutfits where the character's block begins: 0, 6 and 12
// for blocks of six.
constexpr std::array<CharacterEntry, 3> kCharacters{{
    // name     price  own outfit
    {"Dash", 0, 0},
    {"Juno", 250, 6},
    {"Moko", 500, 12},
}};

// Ownership is kept by outfit number, so reordering or inserting rows would make saved flags refer
// to other outfits. Each block opens with the character's own outfit at price 0.
constexpr std::array<OutfitEntry, 18> kOutfits{{
    // Dash's hoodies
    {"Red Hoodie", 0, P::Band, 0xe8372c, 0xffffff},
    {"Sailor", 40, P::Stripes, 0xf4f4f4, 0x1e4fa8},
    {"Lime Checks", 60, P::Checks, 0x8bc34a, 0x33691e},
    {"Night Dots", 90, P::Dots, 0x263a6b, 0xffd54f},
    {"Lightning", 120, P::Zigzag, 0x212121, 0xffeb3b},
    {"Gold Jersey", 200, P::Halves, 0xffc107, 0xe65100},
    // Juno's jackets
    {"Purple Jacket", 0, P::Band, 0x8e44ad, 0x28c8c0},
    {"Candy", 40, P::Pinstripes, 0xff80ab, 0xffffff},
    {"Mint Diagonal", 60, P::Diagonal, 0x4dd0b0, 0x00695c},
    {"Polka", 90, P::Dots, 0xd32f2f, 0xffffff},
    {"Tartan", 120, P::Checks, 0x1b5e20, 0xc62828},
    {"Sunset", 200, P::Halves, 0xff7043, 0x7e57c2},
    // Moko's sweaters
    {"Orange Sweater", 0, P::Band, 0xff8f1f, 0x9ccc3c},
    {"Bumblebee", 40, P::Stripes, 0xffd600, 0x212121},
    {"Sky Zigzag", 60, P::Zigzag, 0x4fc3f7, 0xffffff},
    {"Berry Checks", 90, P::Checks, 0xad1457, 0xf8bbd0},
    {"Forest", 120, P::Diagonal, 0x2e7d32, 0xa5d6a7},
    {"Royal", 200, P::Pinstripes, 0x283593, 0xffca28},
}};

}  // namespace

// The span views a constant table with static lifetime, so callers may keep it.
std::span<const CharacterEntry> Characters() {
  return kCharacters;
}

std::span<const OutfitEntry> Outfits() {
  return kOutfits;
}

int CharacterCount() {
  return static_cast<int>(kCharacters.size());
}

int OutfitCount() {
  return static_cast<int>(kOutfits.size());
}

// Character 1 starts at row 6 and gets 6 to 11. An unknown character gets an empty list, and a
// block reaching past the table is cut at its end.
std::vector<int> OutfitsOf(int character) {
  std::vector<int> out;
  if (character < 0 || character >= CharacterCount()) return out;
  const int first = kCharacters[static_cast<std::size_t>(character)].firstOutfit;
  for (int i = 0; i < kOutfitsPerCharacter && first + i < OutfitCount(); ++i)
    out.push_back(first + i);
  return out;
}

// Finds the block containing the number: 13 is not in 0..5 or 6..11 but is in 12..17, so the
// answer is character 2.
int CharacterOfOutfit(int outfit) {
  for (int c = 0; c < CharacterCount(); ++c) {
    const int first = kCharacters[static_cast<std::size_t>(c)].firstOutfit;
    if (outfit >= first && outfit < first + kOutfitsPerCharacter) return c;
  }
  return -1;
}

std::vector<bool> DefaultOwnedCharacters() {
  std::vector<bool> owned(kCharacters.size(), false);
  owned[0] = true;
  return owned;
}

// Sets the flag at each character's firstOutfit, here 0, 6 and 12, and leaves the other flags
// false.
std::vector<bool> DefaultOwnedOutfits() {
  std::vector<bool> owned(kOutfits.size(), false);
  for (const CharacterEntry& c : kCharacters) owned[static_cast<std::size_t>(c.firstOutfit)] = true;
  return owned;
}

}  // namespace ld::scenes
