/*
 * Sends finished runs to a board server and reads its tables back, with the network and the outbox
 * writes done on one worker thread. Submit, SetName and Refresh leave work under the mutex and
 * wake the worker, which moves runs into the outbox first, posts them oldest first, and fetches
 * the tables after an accepted run or a refresh. A run leaves the outbox once the server has
 * accepted or refused it, so one that could not be delivered survives to a later round or session.
 * The destructor stops and joins the worker before it touches the outbox itself.
 */
#include "platform/net/http_world_board.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <cstdio>

namespace ld::net {
namespace {

using nlohmann::json;

// The wait after a failed round doubles up to the limit: 5, 10, 20, 40, 80, 160, then 300 seconds,
// since 320 is cut down.
constexpr auto kFirstRetry = std::chrono::seconds(5);
constexpr auto kLongestRetry = std::chrono::seconds(300);
// A longer backlog goes in several rounds, so names and runs handed over meanwhile are picked up
// in between: 45 kept runs go as 20, 20 and 5.
constexpr int kPostsPerRound = 20;

// From the worker thread: straight to the error stream (the engine's log sink is the main
// thread's).
void Note(const std::string& message) {
  std::fprintf(stderr, "[WorldBoard] %s\n", message.c_str());
}

// Entries that are malformed are skipped rather than failing the table, and do not count toward
// the ten kept. A body without a runs array gives an empty table.
std::vector<services::WorldRun> Runs(const json& body) {
  std::vector<services::WorldRun> runs;
  const auto list = body.find("runs");
  if (list == body.end() || !list->is_array()) return runs;
  for (const json& r : *list) {
    if (runs.size() >= 10) break;
    // The object test must come first: value() throws on anything but an object. The null default
    // makes a missing key fail the type test like a wrong type does.
    if (!r.is_object() || !r.value("name", json()).is_string() ||
        !r.value("score", json()).is_number_integer())
      continue;
    services::WorldRun run;
    run.name = r["name"].get<std::string>();
    if (!services::IsBoardName(run.name)) continue;  // the server's answer is outside input too
    run.score = r["score"].get<std::int64_t>();
    if (r.value("day", json()).is_string()) run.day = r["day"].get<std::string>().substr(0, 10);
    runs.push_back(std::move(run));
  }
  return runs;
}

}  // namespace

std::unique_ptr<HttpWorldBoard> HttpWorldBoard::Open(const std::filesystem::path& saves,
                                                     const std::string& server) {
  // Saves that name no server are only read: a player who never chose one gets no tables.
  std::string url = server;
  if (url.empty()) url = services::BoardOutbox::SavedServer(saves);
  if (url.empty()) return nullptr;
  auto outbox = std::make_unique<services::BoardOutbox>(saves);
  if (url == "off") {
    outbox->SetServer("");
    return nullptr;
  }
  outbox->SetServer(url);
  if (!services::IsBoardServerUrl(url)) return nullptr;
  while (url.back() == '/') url.pop_back();
  // The request paths begin with a slash, so the trailing ones are taken off the address first.
  return std::make_unique<HttpWorldBoard>(url, std::move(outbox));
}

// The worker starts last, because it reads the id, the name and the count set here. From then on
// the outbox and playerId_ are the worker's, used without the lock, until the destructor has
// joined it.
HttpWorldBoard::HttpWorldBoard(std::string server, std::unique_ptr<services::BoardOutbox> outbox)
    : server_(std::move(server)), outbox_(std::move(outbox)) {
  playerId_ = outbox_->PlayerId();
  name_ = outbox_->Name();
  if (name_.empty()) {
    name_ = "Runner-" + playerId_.substr(0, 4);
    outbox_->SetName(name_);
  }
  kept_ = outbox_->count();
  worker_ = std::thread([this] { Work(); });
}

HttpWorldBoard::~HttpWorldBoard() {
  {
    // Begin tests stopping_ and sets active_ under this same mutex, so a request is either seen
    // here and stopped or never begun.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    // A server that does not answer must not hold the game's exit for the read timeout.
    if (active_) active_->stop();
  }
  wake_.notify_all();
  worker_.join();
  // Runs handed over while the worker was busy elsewhere are kept for the next session.
  for (auto& [recording, score] : inbox_) outbox_->Add(score, recording);
  if (newName_) outbox_->SetName(*newName_);
}

void HttpWorldBoard::Submit(std::string recording, std::int64_t score) {
  {
    const std::lock_guard lock(mutex_);
    inbox_.emplace_back(std::move(recording), score);
    // Set together with the new work, so a Flush called right after waits for the worker instead
    // of finding it still marked idle.
    working_ = true;
  }
  wake_.notify_all();
}

void HttpWorldBoard::Refresh() {
  {
    const std::lock_guard lock(mutex_);
    refresh_ = true;
    working_ = true;
  }
  wake_.notify_all();
}

std::optional<services::WorldBoardView> HttpWorldBoard::board() const {
  const std::lock_guard lock(mutex_);
  return board_;
}

std::string HttpWorldBoard::name() const {
  const std::lock_guard lock(mutex_);
  return name_;
}

// The new name shows at once through name(); the worker saves it later. It sends no request of its
// own: the server gets it with the next run posted.
bool HttpWorldBoard::SetName(const std::string& name) {
  if (!services::IsBoardName(name)) return false;
  {
    const std::lock_guard lock(mutex_);
    name_ = name;
    newName_ = name;
    working_ = true;
  }
  wake_.notify_all();
  return true;
}

int HttpWorldBoard::pending() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(inbox_.size()) + kept_;
}

// Waits for the worker to go idle, which includes waiting out a retry delay, so an unreachable
// server gives false without using up the whole timeout. True means no run is left to deliver;
// refused ones count as done.
bool HttpWorldBoard::Flush(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  idle_.wait_for(lock, timeout, [this] { return !working_; });
  return inbox_.empty() && kept_ == 0;
}

void HttpWorldBoard::Work() {
  for (;;) {
    std::deque<std::pair<std::string, std::int64_t>> handed;
    std::optional<std::string> rename;
    bool refresh = false;
    std::string name;
    {
      std::unique_lock lock(mutex_);
      // The retry time holds back only rounds with nothing new: a submitted run, a rename or a
      // refresh starts one at once, and that round tries the kept runs too.
      const auto due = [this] {
        return stopping_ || !inbox_.empty() || newName_ || refresh_ ||
               (kept_ > 0 && std::chrono::steady_clock::now() >= retryAt_);
      };
      if (!due()) {
        working_ = false;
        idle_.notify_all();
        if (kept_ > 0)
          wake_.wait_until(lock, retryAt_, due);
        else
          wake_.wait(lock, due);
      }
      if (stopping_) break;
      working_ = true;
      handed.swap(inbox_);
      rename.swap(newName_);
      refresh = std::exchange(refresh_, false);
      name = name_;
      // The runs handed over are counted as kept from now on, before they are written.
      kept_ += static_cast<int>(handed.size());
    }
    for (auto& [recording, score] : handed)
      if (!outbox_->Add(score, recording)) --kept_;
    if (rename) outbox_->SetName(*rename);

    bool accepted = false, later = false;
    for (const services::BoardOutbox::Run& run : outbox_->Oldest(kPostsPerRound)) {
      {
        // Stopping leaves the rest of the batch in the outbox for the next session.
        const std::lock_guard lock(mutex_);
        if (stopping_) break;
      }
      const Posted posted = Post(run, name);
      if (posted == Posted::Later) {
        later = true;
        break;
      }
      // Refused runs go too; kept, they would be the oldest again each round and be posted over
      // and over.
      outbox_->Remove(run.id);
      accepted = accepted || posted == Posted::Accepted;
    }
    {
      const std::lock_guard lock(mutex_);
      kept_ = outbox_->count();
      if (later) {
        backoff_ = backoff_.count() == 0 ? kFirstRetry : std::min(kLongestRetry, backoff_ * 2);
        retryAt_ = std::chrono::steady_clock::now() + backoff_;
      } else {
        // With the retry time set to now, runs beyond this round's batch make the next round due
        // immediately.
        backoff_ = std::chrono::seconds(0);
        retryAt_ = std::chrono::steady_clock::now();
      }
    }
    if (accepted || refresh) Fetch();
  }
  const std::lock_guard lock(mutex_);
  working_ = false;
  idle_.notify_all();
}

// Only 201 is Accepted. No answer, 429, a 5xx, or a 403 while no token is held mean Later, which
// ends the round and starts the delay; every other status is Refused and drops the run.
HttpWorldBoard::Posted HttpWorldBoard::Post(const services::BoardOutbox::Run& run,
                                            const std::string& name) {
  json body{
      {"player", playerId_}, {"name", name}, {"score", run.score}, {"recording", run.recording}};
  const std::string token = outbox_->Token();
  if (!token.empty()) body["token"] = token;
  const std::unique_ptr<httplib::Client> client =
      Begin(std::chrono::seconds(20));  // the server replays the run first
  if (!client) return Posted::Later;
  const httplib::Result res = client->Post("/v1/runs", body.dump(), "application/json");
  End();
  if (!res) {
    Note("the server cannot be reached (" + httplib::to_string(res.error()) +
         "); the run waits with the saves");
    return Posted::Later;
  }
  // Parsing without exceptions turns a body that is not JSON into a value that fails the is_object
  // tests, so the status alone then decides.
  const json answer = json::parse(res->body, nullptr, false);
  const std::string why = answer.is_object() && answer.value("error", json()).is_string()
                              ? answer["error"].get<std::string>()
                              : std::string();
  if (res->status == 201) {
    if (answer.is_object() && answer.value("token", json()).is_string()) {
      const std::string given = answer["token"].get<std::string>();
      if (given.size() == 64) outbox_->SetToken(given);
    }
    Note("run of " + std::to_string(run.score) + " on the world board");
    return Posted::Accepted;
  }
  if (res->status == 403 && token.empty()) {
    // The server knows this id and we hold no token for it: the answer that carried it never
    // came (the server went down after keeping the run). The id is lost; the run goes again
    // under a new one.
    outbox_->ForgetPlayer();
    playerId_ = outbox_->PlayerId();
    Note("the player's id is taken without its token; posting as a new player");
    return Posted::Later;
  }
  if (res->status == 429 || res->status >= 500) {
    Note("the server is busy (" + std::to_string(res->status) + "); the run waits with the saves");
    return Posted::Later;
  }
  Note("the server refused a run of " + std::to_string(run.score) + " (" +
       std::to_string(res->status) + (why.empty() ? "" : ": " + why) + ")");
  return Posted::Refused;
}

std::unique_ptr<httplib::Client> HttpWorldBoard::Begin(std::chrono::seconds readTimeout) {
  auto client = std::make_unique<httplib::Client>(server_);
  client->set_connection_timeout(std::chrono::seconds(3));
  client->set_read_timeout(readTimeout);
  client->set_write_timeout(std::chrono::seconds(10));
  const std::lock_guard lock(mutex_);
  if (stopping_) return nullptr;
  active_ = client.get();
  return client;
}

// Must run before the client is destroyed, or the destructor could call stop() on a dangling
// pointer.
void HttpWorldBoard::End() {
  const std::lock_guard lock(mutex_);
  active_ = nullptr;
}

void HttpWorldBoard::Fetch() {
  const std::unique_ptr<httplib::Client> client = Begin(std::chrono::seconds(5));
  if (!client) return;
  const auto get = [&](const std::string& path) -> std::optional<json> {
    const httplib::Result res = client->Get(path);
    if (!res || res->status != 200) return std::nullopt;
    json body = json::parse(res->body, nullptr, false);
    if (!body.is_object()) return std::nullopt;
    return body;
  };
  std::optional<services::WorldBoardView> view;
  // Declared after the client and before the final lock, so on return the lock is released first,
  // then End takes the mutex, then the client dies. Any other order would deadlock or leave
  // active_ dangling.
  struct Ended {
    HttpWorldBoard* board;
    ~Ended() { board->End(); }
  } ended{this};
  const std::optional<json> all = get("/v1/top?n=10&period=all");
  const std::optional<json> week = all ? get("/v1/top?n=10&period=week") : std::nullopt;
  // Both tables are needed for a view; the player's own rank and best are optional extras. If
  // either table fails, the view stays empty and replaces the earlier one.
  if (all && week) {
    view.emplace();
    view->allTime = Runs(*all);
    view->week = Runs(*week);
    if (const std::optional<json> me = get("/v1/players/" + playerId_)) {
      if (me->value("rank", json()).is_number_integer())
        view->ownRank = (*me)["rank"].get<std::int64_t>();
      if (me->value("best", json()).is_number_integer())
        view->ownBest = (*me)["best"].get<std::int64_t>();
    }
  }
  const std::lock_guard lock(mutex_);
  board_ = std::move(view);
}

}  // namespace ld::net
