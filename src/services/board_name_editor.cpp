#include "services/board_name_editor.h"

#include "core/game_texts.h"
#include "platform/services/world_board.h"
#include "services/world_board_screen.h"

namespace ld {

void BoardNameEditor::Start() {
  if (picker) picker->SetActive(false);
  if (rule) rule->gameObject().SetActive(false);
  Refresh();
}

void BoardNameEditor::Update() {
  // The row shows with the world view only (a name means nothing to the local board).
  const bool show = WorldBoardScreen::instance && WorldBoardScreen::instance->showingWorld() &&
                    services::CurrentWorldBoard();
  if (show == shownRow_) return;
  shownRow_ = show;
  if (row) row->SetActive(show);
  if (!show && editing_) {
    editing_ = false;  // left unfinished: the name stays as it was
    if (picker) picker->SetActive(false);
    if (rule) rule->gameObject().SetActive(false);
  }
  Refresh();
}

void BoardNameEditor::ChangeOrDone() {
  services::WorldBoardClient* client = services::CurrentWorldBoard();
  if (!client) return;
  if (!editing_) {
    editing_ = true;
    draft_ = client->name();
    place_ = 0;
    if (picker) picker->SetActive(true);
    Refresh();
    return;
  }
  // Spaces at the ends go; what is left must be a name the server takes.
  const std::size_t first = draft_.find_first_not_of(' ');
  const std::string name = first == std::string::npos
                               ? std::string()
                               : draft_.substr(first, draft_.find_last_not_of(' ') - first + 1);
  if (!client->SetName(name)) {
    if (rule) rule->gameObject().SetActive(true);
    return;
  }
  editing_ = false;
  if (picker) picker->SetActive(false);
  if (rule) rule->gameObject().SetActive(false);
  Refresh();
}

void BoardNameEditor::PlaceLeft() {
  if (!editing_ || place_ == 0) return;
  // A trailing space left behind is no letter.
  if (place_ == draft_.size() - 1 && draft_.back() == ' ') draft_.pop_back();
  --place_;
  Refresh();
}

void BoardNameEditor::PlaceRight() {
  if (!editing_) return;
  if (place_ + 1 > draft_.size()) return;
  if (place_ + 1 == draft_.size()) {
    if (draft_.size() >= kLongest) return;
    draft_.push_back('A');  // one past the end: a new letter to pick
  }
  ++place_;
  Refresh();
}

void BoardNameEditor::LetterUp() {
  Step(1);
}

void BoardNameEditor::LetterDown() {
  Step(-1);
}

void BoardNameEditor::Step(int by) {
  if (!editing_) return;
  if (draft_.empty()) draft_.assign(1, 'A');
  if (place_ >= draft_.size()) place_ = draft_.size() - 1;
  const std::size_t n = kLetters.size();
  const std::size_t at = kLetters.find(draft_[place_]);
  const std::size_t from = at == std::string_view::npos ? 0 : at;
  draft_[place_] = kLetters[(from + n + (by > 0 ? 1 : n - 1)) % n];
  if (rule) rule->gameObject().SetActive(false);
  Refresh();
}

void BoardNameEditor::Refresh() {
  const services::WorldBoardClient* client = services::CurrentWorldBoard();
  if (changeLabel)
    changeLabel->text = Texts::String(editing_ ? TextId::WorldNameDone : TextId::WorldNameChange);
  if (!nameText) return;
  if (!editing_) {
    nameText->text = client ? client->name() : std::string();
    return;
  }
  // The place being picked in brackets (a space there shows as the gap between them).
  std::string shown;
  for (std::size_t i = 0; i < draft_.size(); ++i) {
    if (i == place_) shown.push_back('[');
    shown.push_back(draft_[i]);
    if (i == place_) shown.push_back(']');
  }
  nameText->text = shown;
}

}  // namespace ld
