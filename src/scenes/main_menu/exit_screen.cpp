/*
 * Builds the quit panel as a root stretched over the canvas, with a dimming backdrop and a card of
 * texts and two buttons on it. The way back is wired here to the switcher, while the confirm
 * button is handed out with no listener, so it does nothing until the caller adds one.
 */
#include "scenes/main_menu/exit_screen.h"
#include "core/game_texts.h"

#include "scenes/main_menu/menu_style.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

using namespace ui;
namespace style = menu_style;

ExitScreen BuildExitScreen(engine::Transform* canvas, MenuScreenSwitcher& switcher) {
  ExitScreen screen;
  engine::GameObject& root = Stretched("Exit Screen", canvas);
  screen.root = &root;
  auto& backdrop =
      Panel("Exit Backdrop", &root.transform(), kCenter, {0, 0}, {0, 0}, style::kBackdrop);
  backdrop.GetComponent<engine::RectTransform>()->Stretch();
  // Takes the pointer hits beside the card, so they do not fall through to a screen drawn
  // underneath.
  backdrop.raycastTarget = true;

  auto& card =
      Panel("Exit Card", &root.transform(), kCenter, {0, 40}, {600, 440}, style::kCard, 40);
  engine::Transform* cp = &card.transform();
  Label("Exit Title", cp, kTop, {0, -40}, {560, 90}, Texts::String(TextId::ExitTitle), 64.0f,
        style::kTitle, engine::TextAnchor::MiddleCenter, true);
  Label("Exit Hint", cp, kTop, {0, -140}, {540, 60}, Texts::String(TextId::ExitHint), 32.0f,
        style::kMuted, engine::TextAnchor::MiddleCenter, false);
  // PLAY ON first in reading order, so a player steering by keys starts on it, not on QUIT; the
  // back key (Escape, B) plays on too.
  screen.back = &PushButton("Exit Back", cp, kBottom, {-132, 56}, {240, 110}, style::kStart,
                            Texts::String(TextId::PlayOn), 40.0f, 0.0f, style::kFlat);
  // Centres at -132 and 132 with a width of 240 leave a gap of 24 between the buttons.
  screen.confirm = &PushButton("Exit Confirm", cp, kBottom, {132, 56}, {240, 110}, style::kConfirm,
                               Texts::String(TextId::Quit), 40.0f, 0.0f, style::kFlat);
  screen.back->AddListener(switcher, "ShowMain");
  return screen;
}

}  // namespace ld::scenes
