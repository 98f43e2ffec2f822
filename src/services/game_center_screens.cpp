#include "services/game_center_screens.h"

#include <string>
#include <utility>

#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "services/google_game_center.h"
#include "services/world_board_screen.h"

namespace ld {
namespace {

// A day as a row has room for it: whole characters only (a cut never splits one), no control
// characters or broken sequences, and at most 16 columns (a character outside ASCII counts as
// two). The day comes from the games service, or from a file that is outside input.
std::string ShownDay(std::string_view day) {
  constexpr int kColumns = 16;
  std::string out;
  int columns = 0;
  for (std::size_t i = 0; i < day.size();) {
    const auto lead = static_cast<unsigned char>(day[i]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    bool whole = length > 0 && i + length <= day.size();
    for (std::size_t k = 1; whole && k < length; ++k)
      whole = (static_cast<unsigned char>(day[i + k]) & 0xC0) == 0x80;
    if (!whole) {
      ++i;  // a stray byte is left out
      continue;
    }
    const int width = length == 1 ? 1 : 2;
    if (columns + width > kColumns) break;
    if (length > 1 || (lead >= 0x20 && lead != 0x7f)) {
      out.append(day.substr(i, length));
      columns += width;
    }
    i += length;
  }
  return out;
}

}  // namespace

bool GameCenterScreens::promptShowing() {
  return instance && instance->signInPrompt && instance->signInPrompt->activeInHierarchy();
}

void GameCenterScreens::Awake() {
  instance = this;
  if (signInPrompt) signInPrompt->SetActive(false);
  services::SetCurrentGamesServiceUi(this);
}

void GameCenterScreens::OnDestroy() {
  // The menu goes with the question open: nobody said yes.
  if (answer_) Answer(false);
  // Both registrations are cleared only if they still point here, so another instance that has
  // taken over keeps its place.
  if (services::CurrentGamesServiceUi() == this) services::SetCurrentGamesServiceUi(nullptr);
  if (instance == this) instance = nullptr;
}

void GameCenterScreens::LateUpdate() {
  // Late, so that the menu's manager, which ignores the back key while the question shows, has
  // seen this frame's press first.
  if (promptShowing() && engine::Input::GetBackKeyDown()) RefuseSignIn();
}

void GameCenterScreens::OpenLeaderboard() {
  // With a world leaderboard the world's board comes first; the local one is for offline.
  if (WorldBoardScreen::instance && WorldBoardScreen::instance->Open()) return;
  if (GoogleGameCenter* front = GoogleGameCenter::Instance())
    front->OnGPSShowScoreClicked();
  else
    engine::LogWarning("GameCenterScreens", "no games service front; no leaderboard");
}

void GameCenterScreens::AcceptSignIn() {
  // With no question open this only hides the card, since Answer then finds no callback.
  Answer(true);
}

void GameCenterScreens::RefuseSignIn() {
  Answer(false);
}

void GameCenterScreens::SignOut() {
  GoogleGameCenter::signOut();
  if (screens) screens->Show(MenuScreen::Main);
}

void GameCenterScreens::AskToSignIn(std::function<void(bool accepted)> answer) {
  if (answer_) {
    // Only one question at a time; the service asks once for all its waiting requests.
    if (answer) answer(false);
    return;
  }
  answer_ = std::move(answer);
  if (signInPrompt) signInPrompt->SetActive(true);
}

void GameCenterScreens::Answer(bool accepted) {
  if (signInPrompt && alive()) signInPrompt->SetActive(false);
  // The callback is taken out and the member cleared before the call, so a callback that asks
  // again is not refused as a second question. The explicit null is needed because a moved-from
  // function has an unspecified state.
  std::function<void(bool)> answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) answer(accepted);
}

void GameCenterScreens::ShowLeaderboard(const services::Leaderboard& board) {
  if (WorldBoardScreen::instance) WorldBoardScreen::instance->ShowLocal();
  if (boardTitle) boardTitle->text = board.title;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const bool used = i < board.scores.size();
    if (row.root) row.root->SetActive(used);
    if (!used) continue;
    const services::ScoreEntry& entry = board.scores[i];
    if (row.rank) row.rank->text = std::to_string(entry.rank > 0 ? entry.rank : int(i + 1));
    if (row.score) row.score->text = std::to_string(entry.value);
    if (row.date) row.date->text = ShownDay(entry.date);
  }
  if (emptyNote) emptyNote->gameObject().SetActive(board.scores.empty());
  if (screens) screens->Show(MenuScreen::Leaderboard);
}

}  // namespace ld
