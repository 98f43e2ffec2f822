#include "services/google_game_center.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/games_service.h"
#include "progress/data_manager.h"

namespace ld {
namespace {

constexpr std::string_view kModule = "GoogleGameCenter";

services::GamesServiceClient* Client(std::string_view what) {
  services::GamesServiceClient* client = services::CurrentGamesService();
  if (!client) engine::LogWarning(kModule, "no games service: " + std::string(what) + " skipped");
  return client;
}

// Runs `action` once the player is signed in: at once when signed in already, else after a
// successful sign-in; a refused or failed one does nothing more.
void WithSignIn(services::GamesServiceClient& client, std::function<void()> action) {
  if (client.authenticated()) {
    action();
    return;
  }
  client.Authenticate([action = std::move(action)](bool success) {
    if (success)
      action();
    else
      engine::Log(kModule, "Failed to In...");
  });
}

}  // namespace

GoogleGameCenter* GoogleGameCenter::Instance() {
  if (instance) return instance;
  engine::Engine* engine = engine::Engine::current();
  if (!engine) return nullptr;
  for (engine::GameObject* object : engine->objects()) {
    if (object->destroyed()) continue;
    if (auto* front = object->GetComponent<GoogleGameCenter>(); front && !front->duplicate_) {
      instance = front;
      return front;
    }
  }
  return nullptr;
}

void GoogleGameCenter::Awake() {
  if (instance && instance != this) {
    // Each load of the menu builds a front; the one kept from the first load stays the only one,
    // so the client is activated once and nothing answers twice.
    duplicate_ = true;
    engine::Log(kModule, "a games service front is kept already; this copy removes itself");
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  engine::Log(kModule, "Building Player....");
  if (services::GamesServiceClient* client = Client("activation")) client->Activate();
}

void GoogleGameCenter::Start() {
  if (!duplicate_) beginSignIn();
}

void GoogleGameCenter::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GoogleGameCenter::beginSignIn() {
  // Nobody is asked to sign in at start: only when a screen of the service is wanted.
}

void GoogleGameCenter::SubmitScore(std::string_view leaderboardId, std::int32_t score) {
  services::GamesServiceClient* client = Client("score");
  if (!client) return;
  client->ReportScore(leaderboardId, score, [](bool) {});
}

void GoogleGameCenter::OnGPSSubmitScoreClicked() {
  const DataManager* saved = DataManager::data;
  if (!saved) {
    engine::LogError(kModule, "no DataManager in the scene; no best score handed over");
    return;
  }
  SubmitScore(leaderboadrId, saved->BestScore());
}

void GoogleGameCenter::OnGPSShowScoreClicked() {
  showLeaderboard(leaderboadrId);
}

void GoogleGameCenter::showLeaderboard(std::string_view leaderboardId) {
  services::GamesServiceClient* client = Client("the leaderboard");
  if (!client) return;
  WithSignIn(*client, [id = std::string(leaderboardId)] {
    if (services::GamesServiceClient* c = services::CurrentGamesService()) c->ShowLeaderboardUI(id);
  });
}

void GoogleGameCenter::showAcievements() {
  services::GamesServiceClient* client = Client("the achievements");
  if (!client) return;
  WithSignIn(*client, [] {
    if (services::GamesServiceClient* c = services::CurrentGamesService()) c->ShowAchievementsUI();
  });
}

void GoogleGameCenter::unlockAchievement(std::string_view achievementId) {
  services::GamesServiceClient* client = Client("an achievement");
  if (!client) return;
  WithSignIn(*client, [id = std::string(achievementId)] {
    if (services::GamesServiceClient* c = services::CurrentGamesService())
      c->ReportProgress(id, 100.0, [](bool) {});
  });
}

void GoogleGameCenter::signOut() {
  if (services::GamesServiceClient* client = Client("sign-out")) client->SignOut();
}

bool GoogleGameCenter::isSignedIn() {
  const services::GamesServiceClient* client = services::CurrentGamesService();
  return client && client->authenticated();
}

void GoogleGameCenter::getTopScore(std::string_view leaderboardId) {
  if (!topScoreInfo) topScoreInfo.emplace();
  services::GamesServiceClient* client = Client("the top score");
  if (!client) return;
  auto board = std::make_shared<services::Leaderboard>();
  board->id = std::string(leaderboardId);
  board->timeScope = services::TimeScope::AllTime;
  board->userScope = services::UserScope::Global;
  auto load = [board] {
    services::GamesServiceClient* c = services::CurrentGamesService();
    if (!c) return;
    c->LoadScores(board, [board](bool success) {
      if (!success) {
        engine::Log(kModule, "Error retrieving leaderboardi");
        return;
      }
      if (board->scores.empty()) {
        // Nobody has posted yet: the entry loaded before (or the placeholder) stays.
        engine::Log(kModule, "Leaderboard loading: " + board->title + " count = 0");
        return;
      }
      const services::ScoreEntry first = board->scores.front();
      services::GamesServiceClient* users = services::CurrentGamesService();
      if (!users) return;
      users->LoadUsers(
          {first.userID}, [board, first](const std::vector<services::UserProfile>& profiles) {
            const std::string name =
                profiles.empty() ? "**unk_" + first.userID + "**" : profiles.front().userName;
            engine::Log(kModule, "Leaderboard loading: " + board->title +
                                     " count = " + std::to_string(board->scores.size()) + "\n" +
                                     first.formattedValue + " by " + name);
            if (!topScoreInfo) topScoreInfo.emplace();
            topScoreInfo->name = name;
            // The entry's number itself: its formatted text may carry separators or units.
            topScoreInfo->score = first.value;
            engine::Log(kModule, "Top User Fetched with UserName:::" + name +
                                     " Having Score:: " + std::to_string(first.value));
          });
    });
  };
  // Signed in already: no second sign-in is asked for. A refused sign-in ends here silently.
  if (client->authenticated()) {
    load();
    return;
  }
  client->Authenticate([load](bool success) {
    if (success) load();
  });
}

}  // namespace ld
