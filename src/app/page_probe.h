#pragma once
// In the browser build the page's tests (and a curious player's console) can ask the running game
// what it shows: `Module.ldProbe(["TotalCoins", ...])` gives the scene, the run's state line (as
// --headless prints it) and the saved whole numbers under the keys asked for. Nothing is changed.
// Elsewhere this does nothing.

namespace ld::app {

class Session;

// `session` must outlive the page's last call (the game's main keeps it to the end).
void OfferPageProbe(Session& session);

}  // namespace ld::app
