#pragma once
// The player's name on the world leaderboard, changed on the leaderboard screen with buttons
// alone, so a mouse, a finger, the keyboard and a gamepad all do it the same way (the focus ring
// moves between the buttons): CHANGE opens the editor, the arrows left and right pick a letter's
// place (one past the end adds a letter), up and down step that letter through A-Z, a-z, 0-9,
// space, _ and -, and DONE keeps the name when the server would take it (3 to 16 characters,
// no space at either end), else says what a name may be.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace ld {

class BoardNameEditor : public engine::Component {
 public:
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _-";
  static constexpr std::size_t kLongest = 16;

  engine::GameObject* row = nullptr;  // the name row: label, name, CHANGE
  engine::Text* nameText = nullptr;   // the name, the picked place in brackets while editing
  engine::Button* change = nullptr;   // CHANGE, or DONE while editing
  engine::Text* changeLabel = nullptr;
  engine::GameObject* picker = nullptr;  // the arrows, shown while editing
  engine::Text* rule = nullptr;          // what a name may be, after a refused DONE

  void Start() override;
  void Update() override;

  // CHANGE and DONE.
  void ChangeOrDone();
  void PlaceLeft();
  void PlaceRight();
  void LetterUp();
  void LetterDown();
  bool editing() const { return editing_; }
  const std::string& draft() const { return draft_; }

  LD_NAMED_METHODS(LD_NAMED(BoardNameEditor, ChangeOrDone), LD_NAMED(BoardNameEditor, PlaceLeft),
                   LD_NAMED(BoardNameEditor, PlaceRight), LD_NAMED(BoardNameEditor, LetterUp),
                   LD_NAMED(BoardNameEditor, LetterDown))

 private:
  void Step(int by);
  void Refresh();

  bool editing_ = false;
  std::string draft_;
  std::size_t place_ = 0;
  bool shownRow_ = false;
};

}  // namespace ld
