/*
 * Runs the leaderboard's HTTP service: a posted run is stored only when replaying its recording
 * gives the score the client claimed. A request first passes the origin check, then goes to the
 * handler for its route, and refusals go out as JSON too. PostRun runs the cheap checks before the
 * replay: rate limits, parsing, token, duplicate. The store's insert then has the last word on
 * token and duplicate. Bind has to succeed before Serve, which holds its thread until Stop.
 */
#include "board/board_server.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <ctime>

#include "board/secrets.h"
#include "board/submission.h"

namespace ld::board {
namespace {

using nlohmann::json;

constexpr int kMaxTop = 100;

void Answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  // A reason may quote the request's own bytes: what is not UTF-8 is replaced, not thrown on.
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& why) {
  Answer(res, status, json{{"error", why}});
}

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Day number changes at UTC midnight: 86399 gives 1970-01-01, 86400 gives 1970-01-02. gmtime_r
// fills a local tm because several HTTP threads may be here at once, and gmtime would share one
// buffer.
std::string UtcDay(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return text;
}

}  // namespace

BoardServer::BoardServer(ServerOptions options, BoardStore& store, ReplayPool& replays)
    : options_(std::move(options)),
      store_(store),
      replays_(replays),
      perPlayer_(options_.runsPerMinutePerPlayer),
      perAddress_(options_.runsPerMinutePerAddress),
      http_(std::make_unique<httplib::Server>()) {
  httplib::Server& http = *http_;
  const int threads = options_.httpThreads;
  // The library takes ownership of the pool. A PostRun keeps its thread while its replay is
  // pending, so this count also limits how many runs can wait at once.
  http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http.set_payload_max_length(options_.maxBodyBytes);
  // The library listens with a backlog of 5; the socket is noted so Bind can make it longer.
  http.set_socket_options([this](socket_t sock) {
    // Setting a callback replaces the library's own, so its default options have to be applied
    // here or they are lost.
    httplib::default_socket_options(sock);
    listening_ = sock;
  });
  http.set_read_timeout(std::chrono::seconds(10));
  http.set_write_timeout(std::chrono::seconds(10));
  http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // Done before routing, so the CORS headers are also on later errors and a page can read why it
    // was refused.
    if (!Cors(req, res)) {
      Refuse(res, 403, "origin not allowed");
      return httplib::Server::HandlerResponse::Handled;
    }
    // Preflights are answered here for every path; no OPTIONS route is registered.
    if (req.method == "OPTIONS") {
      res.status = 204;
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // The handlers' own refusals arrive with a body and are kept; this words only those the
    // library raises, such as an unknown path or a 413.
    if (res.body.empty()) {
      const int status = res.status;
      Refuse(res, status,
             status == 413 ? "the body is larger than allowed" : "the request is refused");
    }
  });
  http.set_exception_handler([](const httplib::Request&, httplib::Response& res,
                                std::exception_ptr) { Refuse(res, 500, "internal error"); });
  http.Post("/v1/runs",
            [this](const httplib::Request& req, httplib::Response& res) { PostRun(req, res); });
  http.Get("/v1/top",
           [this](const httplib::Request& req, httplib::Response& res) { GetTop(req, res); });
  http.Get(R"(/v1/players/([^/]+))",
           [this](const httplib::Request& req, httplib::Response& res) { GetPlayer(req, res); });
}

BoardServer::~BoardServer() {
  Stop();
}

// Returns the bound port, or a negative number on failure. Port 0 lets the system choose a free
// one.
int BoardServer::Bind(const std::string& host, int port) {
  const int bound = port == 0 ? http_->bind_to_any_port(host)
                              : (http_->bind_to_port(host, port) ? port : -1);
  // Many clients connecting at once would otherwise wait a second for the kernel's retry.
  if (bound > 0 && listening_ >= 0) ::listen(listening_, kBacklog);
  return bound;
}

bool BoardServer::Serve() {
  return http_->listen_after_bind();
}

bool BoardServer::running() const {
  return http_->is_running();
}

void BoardServer::Stop() {
  if (http_) http_->stop();
}

bool BoardServer::Cors(const httplib::Request& req, httplib::Response& res) const {
  // Browsers send Origin on cross-origin requests; a client that sends none is not subject to this
  // check.
  if (!req.has_header("Origin")) return true;
  const std::string origin = req.get_header_value("Origin");
  const auto& allowed = options_.allowedOrigins;
  const bool any = std::find(allowed.begin(), allowed.end(), "*") != allowed.end();
  if (!any && std::find(allowed.begin(), allowed.end(), origin) == allowed.end()) return false;
  res.set_header("Access-Control-Allow-Origin", any ? "*" : origin);
  // The allowed origin may be echoed back, so a cache must not hand one origin's answer to
  // another.
  res.set_header("Vary", "Origin");
  res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
  res.set_header("Access-Control-Allow-Headers", "Content-Type");
  res.set_header("Access-Control-Max-Age", "600");
  return true;
}

void BoardServer::PostRun(const httplib::Request& req, httplib::Response& res) {
  const auto refuse = [&](int status, const std::string& why) {
    (status == 503 ? counts_.busy : counts_.refused)++;
    Refuse(res, status, why);
  };
  // Comes before parsing, so malformed bodies use up the address's allowance too.
  if (!perAddress_.Allow(req.remote_addr)) return refuse(429, "too many runs from this address");
  std::string error;
  std::optional<Submission> s = ParseSubmission(req.body, error);
  if (!s) return refuse(400, error);
  if (!perPlayer_.Allow(s->player)) return refuse(429, "too many runs from this player");
  try {
    // Hashed now because the recording is moved into the replay queue below.
    const std::string recordingHash = Sha256Hex(s->recording);
    const std::optional<std::string> known = store_.TokenHash(s->player);
    // A player the store does not know needs no token yet; a known one must send the token whose
    // hash is stored.
    if (known && (s->token.empty() || !SameSecret(Sha256Hex(s->token), *known)))
      return refuse(403, "this player's token is missing or wrong");
    // Spares a replay for a known recording. Two equal posts can both get past this, which is why
    // AddRun reports duplicates again.
    if (store_.HasRecording(recordingHash)) return refuse(409, "this run is counted already");

    std::optional<std::future<CheckResult>> pending = replays_.Submit(std::move(s->recording));
    if (!pending) return refuse(503, "the replay queue is full; try again later");
    // Blocks this HTTP thread until the replay is done.
    const CheckResult check = pending->get();
    if (check.status != CheckResult::Status::Scored) return refuse(422, check.reason);
    if (check.score != s->score)
      return refuse(422, "the replay's final score is " + std::to_string(check.score) + ", not " +
                             std::to_string(s->score));

    const std::string token = known ? std::string() : NewToken();
    RunRow row{s->player, s->name, check.score, "", NowSeconds(), recordingHash};
    // Derived from the row's own time, so the two agree even around midnight.
    row.day = UtcDay(row.at);
    bool newPlayer = false;
    switch (store_.AddRun(row, known ? *known : Sha256Hex(token), newPlayer)) {
      case BoardStore::AddResult::WrongToken:
        return refuse(403, "this player's token is missing or wrong");
      case BoardStore::AddResult::Duplicate:
        return refuse(409, "this run is counted already");
      case BoardStore::AddResult::Added:
        break;
    }
    json body{{"score", check.score}, {"rank", store_.RankOf(check.score)}};
    // The store is given only the hash, so this answer is where the client gets its token and must
    // keep it.
    if (newPlayer) body["token"] = token;
    counts_.accepted++;
    Answer(res, 201, body);
  } catch (const StoreUnavailable&) {
    refuse(503, "the leaderboard's store is unavailable; try again later");
  }
}

void BoardServer::GetTop(const httplib::Request& req, httplib::Response& res) {
  int n = 10;
  if (req.has_param("n")) {
    const std::string text = req.get_param_value("n");
    const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be a number: "10x" stops before the end and is refused, as is an empty
    // value.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || n < 1 || n > kMaxTop)
      return Refuse(res, 400, "n must be 1 to " + std::to_string(kMaxTop));
  }
  const std::string period = req.has_param("period") ? req.get_param_value("period") : "all";
  const std::int64_t now = NowSeconds();
  std::int64_t since = 0;
  // At now = 200000, day gives 200000 - 27200 = 172800, while week is a rolling 604800 seconds,
  // not a calendar week.
  if (period == "day")
    since = now - now % 86400;  // since the UTC day began
  else if (period == "week")
    since = now - 7 * 86400;
  else if (period != "all")
    return Refuse(res, 400, "period must be all, week or day");
  try {
    json runs = json::array();
    for (const TopRow& row : store_.Top(n, since))
      runs.push_back({{"name", row.name}, {"score", row.score}, {"day", row.day}});
    Answer(res, 200, json{{"period", period}, {"runs", runs}});
  } catch (const StoreUnavailable&) {
    Refuse(res, 503, "the leaderboard's store is unavailable; try again later");
  }
}

void BoardServer::GetPlayer(const httplib::Request& req, httplib::Response& res) {
  const std::string id = req.matches[1];
  if (!IsPlayerId(id)) return Refuse(res, 400, "not a player id");
  try {
    const std::optional<PlayerStanding> p = store_.Player(id);
    if (!p) return Refuse(res, 404, "no runs of this player");
    Answer(res, 200,
           json{{"name", p->name},
                {"best", p->best},
                {"day", p->day},
                {"rank", p->rank},
                {"runs", p->runs}});
  } catch (const StoreUnavailable&) {
    Refuse(res, 503, "the leaderboard's store is unavailable; try again later");
  }
}

}  // namespace ld::board
