#pragma once
// The leaderboard screen's world view: when the game has a world leaderboard client, the
// LEADERBOARD button shows the world's top ten (all time, or this week, by two tabs), each with
// the player's name, score and day, and under the card the player's own rank and best. While the
// server cannot be reached the screen shows the local board (the games service's, as without a
// client) with a note, and turns to the world board by itself once it has come.
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/services/world_board.h"

namespace ld {

class WorldBoardScreen : public engine::Component {
 public:
  static inline WorldBoardScreen* instance = nullptr;

  struct Row {
    engine::GameObject* root = nullptr;
    engine::Text* rank = nullptr;
    engine::Text* name = nullptr;
    engine::Text* score = nullptr;
    engine::Text* date = nullptr;
  };
  std::vector<Row> rows;                     // the world's rows; hidden in the local view
  engine::GameObject* worldParts = nullptr;  // the tabs and the column heads of the world view
  engine::GameObject* localParts = nullptr;  // the local view's title and heads
  std::vector<engine::GameObject*> localRows;
  engine::Button* allTimeTab = nullptr;
  engine::Button* weekTab = nullptr;
  engine::Text* emptyNote = nullptr;      // the card's note (shared with the local view)
  engine::Text* ownRank = nullptr;        // under the card: the rank, or the offline note
  engine::GameObject* signOut = nullptr;  // the local view's sign-out, not the world's

  // The leaderboard button with a client: the world board, or the local one while offline.
  // False when there is no client (the caller shows the local board as always).
  bool Open();
  // The local board is being shown (by the games service): the world's parts go.
  void ShowLocal();
  void ShowAllTime();
  void ShowWeek();
  bool showingWorld() const { return showing_.has_value(); }

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  LD_NAMED_METHODS(LD_NAMED(WorldBoardScreen, ShowAllTime), LD_NAMED(WorldBoardScreen, ShowWeek))

 private:
  void Show(const services::WorldBoardView& view);
  void SetWorldParts(bool world);

  std::optional<services::WorldBoardView> showing_;
  bool week_ = false;
  bool waiting_ = false;  // the local board shows until the world's comes
  int poll_ = 0;
};

}  // namespace ld
