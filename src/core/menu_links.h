#pragma once
// The store pages the main menu's rate and more-games buttons open: outside addresses, kept here
// as the game's configuration (the menu's manager takes them as its defaults).
#include <string_view>

namespace ld {

inline constexpr std::string_view kRateUsAddress =
    "https://play.google.com/store/apps/details?id=com.lanedash.game";
inline constexpr std::string_view kMoreAppsAddress =
    "https://play.google.com/store/apps/dev?id=5700313618786177705";

}  // namespace ld
