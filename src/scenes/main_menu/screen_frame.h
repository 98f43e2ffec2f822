#pragma once
// The frame every screen of the main menu other than the main panel shares: a dimmed backdrop, a
// back button, the screen's title, the coin and gem balances, and a centred column below them
// for the screen's own contents. Laid out on the 720 x 1280 reference canvas; in a window wider
// than a phone the column stays phone-wide in the middle.
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "scenes/main_menu/menu_screen_switcher.h"

namespace ld::scenes {

struct ScreenFrame {
  engine::GameObject* root = nullptr;    // the screen's panel, shown and hidden by the switcher
  engine::Transform* content = nullptr;  // 680 wide, from under the balances to the bottom
  engine::Text* coins = nullptr;         // the balance texts; null on a frame without balances
  engine::Text* gems = nullptr;
  engine::Button* back = nullptr;  // wired to the switcher's Back
};

struct ScreenFrameOptions {
  bool balances = true;  // show the coin and gem pills under the title
};

inline constexpr float kScreenContentWidth = 680.0f;

ScreenFrame BuildScreenFrame(const std::string& name, engine::Transform* canvas,
                             const std::string& title, MenuScreenSwitcher& switcher,
                             ScreenFrameOptions options = {});

}  // namespace ld::scenes
