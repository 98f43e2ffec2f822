#pragma once
// The main menu scene "Main Menu" (build index 0): for now a title and a play button that loads the
// run scene. The full menu (balances, objectives, store, shop) grows here.
namespace ld::scenes {

void BuildMainMenu();

}  // namespace ld::scenes
