#pragma once
// The game's one front to the games service: it activates the client, signs the player in when a
// screen of the service is asked for (and only then), shows the leaderboard and achievements,
// unlocks achievements, signs out, hands over the best score at every main menu start, and loads
// the top entry of a leaderboard. Kept across scene loads; a second front made by a later load of
// its scene removes itself, so there is only ever one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace ld {

class GoogleGameCenter : public engine::Component {
 public:
  struct TopScore {
    std::string name = "Loading...";  // the top player's name, until the first load
    std::int64_t score = 100;
  };

  // Identifiers issued by the games service for the game (configuration).
  static constexpr std::string_view kLeaderboardId = "CgkIlaneDashEAIQAQ";
  static constexpr std::string_view leaderboard_longest_run = "CgkIlaneDashEAIQAg";
  static constexpr std::string_view leaderboard_most_coins = "CgkIlaneDashEAIQAw";
  static constexpr std::string_view achievement_first_run = "CgkIlaneDashEAIQBA";
  static constexpr std::string_view achievement_coin_collector = "CgkIlaneDashEAIQBQ";
  static constexpr std::string_view achievement_high_flyer = "CgkIlaneDashEAIQBg";
  static constexpr std::string_view achievement_marathon = "CgkIlaneDashEAIQBw";
  static constexpr std::string_view achievement_word_master = "CgkIlaneDashEAIQCA";

  // The leaderboard the leaderboard button shows and the menu's score hook posts to.
  std::string leaderboadrId{kLeaderboardId};

  // The live front (set when it is created, cleared when it is destroyed); Instance() finds one.
  static inline GoogleGameCenter* instance = nullptr;
  // The last top entry loaded by getTopScore; made on first use.
  static inline std::optional<TopScore> topScoreInfo;

  // The live front, searched for among the scene's objects when none is known; null when none.
  static GoogleGameCenter* Instance();

  static void beginSignIn();
  static void SubmitScore(std::string_view leaderboardId, std::int32_t score);
  static void showLeaderboard(std::string_view leaderboardId);
  static void showAcievements();
  static void unlockAchievement(std::string_view achievementId);
  static void signOut();
  static bool isSignedIn();
  static void getTopScore(std::string_view leaderboardId);

  // Hands the saved best score to SubmitScore (the main menu calls it at every start).
  void OnGPSSubmitScoreClicked();
  // The leaderboard button.
  void OnGPSShowScoreClicked();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  LD_NAMED_METHODS(LD_NAMED(GoogleGameCenter, OnGPSSubmitScoreClicked),
                   LD_NAMED(GoogleGameCenter, OnGPSShowScoreClicked))

 private:
  bool duplicate_ = false;
};

}  // namespace ld
