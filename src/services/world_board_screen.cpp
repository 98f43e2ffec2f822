/*
 * Fills the leaderboard card with the world client's board and falls back to the local view while
 * there is none. Open asks for a refresh and shows the board already held; without one it sets
 * waiting_, and LateUpdate polls until a board comes. showing_ keeps a copy of the view on the
 * card and doubles as the mode flag: Show sets it, ShowLocal clears it, and the tabs redraw from
 * it without asking the client.
 */
#include "services/world_board_screen.h"

#include <string>

#include "core/game_texts.h"
#include "core/menu_screen_switcher.h"
#include "services/game_center_screens.h"

namespace ld {
namespace {

constexpr int kPollFrames = 15;  // how often an open screen looks for a newer board
const glm::vec4 kTabOn{0.22f, 0.45f, 0.86f, 1.0f};
const glm::vec4 kTabOff{0.2f, 0.29f, 0.44f, 1.0f};

bool SameRuns(const std::vector<services::WorldRun>& a, const std::vector<services::WorldRun>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].score != b[i].score || a[i].day != b[i].day) return false;
  return true;
}

// Covers what Show draws, so a poll that finds nothing new leaves the card alone.
bool Same(const services::WorldBoardView& a, const services::WorldBoardView& b) {
  return SameRuns(a.allTime, b.allTime) && SameRuns(a.week, b.week) && a.ownRank == b.ownRank &&
         a.ownBest == b.ownBest;
}

void Active(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void WorldBoardScreen::Awake() {
  instance = this;
}

void WorldBoardScreen::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Also false when the client has no board yet; only then is waiting_ set, which keeps the poll
// running behind the local board.
bool WorldBoardScreen::Open() {
  services::WorldBoardClient* client = services::CurrentWorldBoard();
  if (!client) return false;
  client->Refresh();
  if (const std::optional<services::WorldBoardView> view = client->board()) {
    waiting_ = false;
    Show(*view);
    if (GameCenterScreens* screens = GameCenterScreens::instance; screens && screens->screens)
      screens->screens->Show(MenuScreen::Leaderboard);
    return true;
  }
  // Offline, or the first answer still on its way: the local board meanwhile.
  waiting_ = true;
  return false;
}

void WorldBoardScreen::ShowLocal() {
  // waiting_ is left as it is: clearing it here would end the poll that Open has just started.
  showing_.reset();
  SetWorldParts(false);
  if (emptyNote) emptyNote->text = Texts::String(TextId::LeaderboardEmpty);
  if (ownRank) {
    const bool client = services::CurrentWorldBoard() != nullptr;
    ownRank->gameObject().SetActive(client);
    if (client) ownRank->text = Texts::String(TextId::WorldOffline);
  }
}

void WorldBoardScreen::ShowAllTime() {
  // Kept even with no world board on show, so the next Show opens on this tab.
  week_ = false;
  if (showing_) Show(*showing_);
}

void WorldBoardScreen::ShowWeek() {
  week_ = true;
  if (showing_) Show(*showing_);
}

void WorldBoardScreen::LateUpdate() {
  if (!showing_ && !waiting_) return;
  if (++poll_ < kPollFrames) return;
  poll_ = 0;
  const services::WorldBoardClient* client = services::CurrentWorldBoard();
  if (!client) return;
  const std::optional<services::WorldBoardView> view = client->board();
  if (!view || (showing_ && Same(*view, *showing_))) return;
  // Only while the leaderboard screen is the one on show.
  const GameCenterScreens* screens = GameCenterScreens::instance;
  // Leaving here keeps waiting_ set, so the board is tried again 15 frames later.
  if (!screens || !screens->screens || screens->screens->current() != MenuScreen::Leaderboard)
    return;
  waiting_ = false;
  Show(*view);
}

void WorldBoardScreen::SetWorldParts(bool world) {
  Active(worldParts, world);
  Active(localParts, !world);
  Active(signOut, !world);
  // Local rows are only hidden here; going back to the local view does not switch them on again.
  for (engine::GameObject* r : localRows)
    if (world) Active(r, false);
  if (!world)
    for (const Row& r : rows) Active(r.root, false);
}

void WorldBoardScreen::Show(const services::WorldBoardView& view) {
  // The tabs pass *showing_ itself, so this may assign the view to itself.
  showing_ = view;
  SetWorldParts(true);
  const std::vector<services::WorldRun>& runs = week_ ? view.week : view.allTime;
  // With 10 rows and 3 runs, rows 0 to 2 get ranks 1 to 3 and the rest are hidden; runs beyond the
  // last row are dropped.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const bool used = i < runs.size();
    Active(row.root, used);
    if (!used) continue;
    if (row.rank) row.rank->text = std::to_string(i + 1);
    if (row.name) row.name->text = runs[i].name;
    if (row.score) row.score->text = std::to_string(runs[i].score);
    if (row.date) row.date->text = runs[i].day;
  }
  if (emptyNote) {
    emptyNote->gameObject().SetActive(runs.empty());
    emptyNote->text = Texts::String(TextId::WorldEmpty);
  }
  for (engine::Button* tab : {allTimeTab, weekTab}) {
    if (!tab) continue;
    if (auto* face = tab->gameObject().GetComponent<engine::Image>())
      face->color = (tab == weekTab) == week_ ? kTabOn : kTabOff;
  }
  if (ownRank) {
    ownRank->gameObject().SetActive(true);
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a sum of these.
    std::string line;
    // The best score is appended only beside a rank; without a rank it is not shown.
    if (view.ownRank) {
      line = Texts::Format(TextId::WorldOwnRank, std::to_string(*view.ownRank));
      if (view.ownBest) {
        line += "  \xC2\xB7  ";
        line += Texts::Format(TextId::WorldOwnBest, std::to_string(*view.ownBest));
      }
    } else {
      line = Texts::String(TextId::WorldNoRank);
    }
    ownRank->text = std::move(line);
  }
}

}  // namespace ld
