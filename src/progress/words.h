#pragma once
// One word of the daily letter challenge, as the scene describes it: one entry per letter in each
// list, in the word's order.
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/render.h"

namespace ld {

struct Words {
  std::vector<char> Alphabets;
  // The pick-up placed on the track for each letter, tagged "Alphabet".
  std::vector<engine::ObjectTemplate> CollectableAlphabets;
  std::vector<bool> IsAlphabetPicked;  // the flags a fresh day starts with
  std::vector<std::shared_ptr<const engine::Texture>> GreyAlphabet;   // missing
  std::vector<std::shared_ptr<const engine::Texture>> GreenAlphabet;  // collected
};

}  // namespace ld
