/*
 * Turns the plain list of daily words into the per-letter lists the challenge uses, keeping day
 * order.
 */
#include "scenes/daily_word/word_list.h"

#include "scenes/daily_word/letter_images.h"
#include "scenes/daily_word/letter_pickup.h"

namespace ld::scenes {

std::vector<std::string_view> DailyWordTexts() {
  return {
      "COINS",     // day 1
      "MAGNET",    // day 2
      "UNICORN",   // day 3
      "RAILYARD",  // day 4
      "TRAINS",    // day 5
      "JETPACK",   // day 6
      "SPEED",     // day 7
  };
}

std::vector<Words> DailyWords() {
  std::vector<Words> words;
  for (std::string_view text : DailyWordTexts()) {
    Words& w = words.emplace_back();
    // The five lists grow in step, so one index serves a letter throughout; in SPEED the two Es
    // sit at 2 and 3, each with its own picked flag.
    for (char letter : text) {
      w.Alphabets.push_back(letter);
      w.CollectableAlphabets.push_back(LetterPickupTemplate(letter));
      w.IsAlphabetPicked.push_back(false);
      w.GreyAlphabet.push_back(GreyLetterImage(letter));
      w.GreenAlphabet.push_back(GreenLetterImage(letter));
    }
  }
  return words;
}

}  // namespace ld::scenes
