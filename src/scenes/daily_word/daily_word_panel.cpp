#include "scenes/daily_word/daily_word_panel.h"

#include <string>

#include "core/game_texts.h"
#include "progress/daily_timer.h"
#include "scenes/daily_word/word_list.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/ui_icons.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

namespace {

using engine::TextAnchor;
using kit::Rgb;
using namespace ui;

constexpr glm::vec2 kSize{600, 120};
constexpr int kMostLetters = 8;  // the longest word of the list
const glm::vec4 kInk = Rgb(0x141b33, 0.84f);
const glm::vec4 kGold = Rgb(0xffc928);
const glm::vec4 kGreen = Rgb(0x4ade80);

}  // namespace

_DailyChallengeManager& BuildDailyWordPanel(engine::Transform* place, float scale) {
  engine::GameObject& root = Element("Daily Word Panels", place, kCenter, {0, 0}, kSize);
  root.transform().localScale = glm::vec3(scale, scale, 1.0f);
  // The manager lives on an object of its own that is active from the start, so that its letters
  // are offered from the first platforms on, even while the panels' screen is still hidden.
  auto& manager =
      engine::CreateObject("_DailyChallengeManager").AddComponent<_DailyChallengeManager>();
  manager._AllWords = DailyWords();

  // --- the letter row ----------------------------------------------------------------------------
  auto& open = Panel("Daily Challenge", &root.transform(), kCenter, {0, 0}, kSize, kInk, 26);
  manager.dailyChallengePanel = &open.gameObject();
  // The title, and the word's reward with its currency: larger where the panel is drawn small
  // (the run's HUD), so that it reads on a small phone too.
  const float titleSize = scale < 1.0f ? 24.0f / scale * 0.85f : 24.0f;
  Label("Daily Word Title", &open.transform(), kTopLeft, {24, -2}, {360, 40},
        Texts::String(TextId::DailyWordTitle), titleSize, kGold, TextAnchor::MiddleLeft, true);
  // "+500" with the gem after it, at the right.
  engine::GameObject& reward =
      Element("Daily Word Reward", &open.transform(), kTopRight, {-20, -2}, {190, 40});
  GemIcon(&reward.transform(), kRight, {0, 0}, 34.0f);
  Label("Daily Word Reward Text", &reward.transform(), kRight, {-40, 0}, {150, 40}, "+500",
        titleSize, kGold, TextAnchor::MiddleRight, true);
  auto& row = Element("Letters", &open.transform(), kBottom, {0, 10}, {580, 68});
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = 8.0f;
  manager.layoutgroup = &layout;
  for (int i = 0; i < kMostLetters; ++i) {
    engine::Image& tile = Panel("Letter " + std::to_string(i), &row.transform(), kCenter, {0, 0},
                                {68, 68}, glm::vec4(1.0f));
    tile.gameObject().SetActive(false);  // shown for the letters the word has
    manager.DailyChallengeText_Image.push_back(&tile);
  }

  // --- the countdown once the word is complete ---------------------------------------------------
  auto& done = Panel("Daily Timer", &root.transform(), kCenter, {0, 0}, kSize, kInk, 26);
  manager.timerPanel = &done.gameObject();
  Label("Daily Done", &done.transform(), kTop, {0, -6}, {560, 40},
        Texts::String(TextId::WordComplete), 30, kGreen, TextAnchor::MiddleCenter, true);
  Label("Next Word Title", &done.transform(), glm::vec2(0.0f, 0.0f), {24, 14}, {250, 52},
        Texts::String(TextId::NextWordIn), 26, Rgb(0xa9b8e0), TextAnchor::MiddleLeft, true);
  engine::Text& clock = Label("Timer", &done.transform(), kRight, {-24, -20}, {290, 60},
                              "0 : 00 : 00", 44, glm::vec4(1.0f), TextAnchor::MiddleRight, true);
  auto& timer = done.gameObject().AddComponent<_Timer>();
  timer.timerText = &clock;
  done.gameObject().SetActive(false);  // the manager chooses the panel at its start
  return manager;
}

}  // namespace ld::scenes
