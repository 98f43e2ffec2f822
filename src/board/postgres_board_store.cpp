/*
 * Keeps players and runs in two PostgreSQL tables behind one connection. Each query goes through
 * With(), which holds the mutex, connects when needed and turns libpqxx's failures into
 * StoreUnavailable, so calls on one store run one at a time. Reads use read-only transactions;
 * AddRun does its checks and writes in a single one and relies on the tables' unique keys to
 * settle races between server instances.
 */
#include "board/postgres_board_store.h"

#include <pqxx/pqxx>

namespace ld::board {
namespace {

// Run at every start, hence IF NOT EXISTS. AddRun depends on two constraints here: the primary key
// of players and the UNIQUE on recording_hash are what its ON CONFLICT clauses name.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL,
  name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS runs (
  id BIGSERIAL PRIMARY KEY,
  player TEXT NOT NULL REFERENCES players(id),
  name TEXT NOT NULL,
  score BIGINT NOT NULL,
  day TEXT NOT NULL,
  at BIGINT NOT NULL,
  recording_hash TEXT NOT NULL UNIQUE
);
CREATE INDEX IF NOT EXISTS runs_by_player ON runs (player, score DESC, at);
CREATE INDEX IF NOT EXISTS runs_by_time ON runs (at);
)";

// Numbers each player's runs from the best down and keeps number 1. With 900 at time 50 and 900 at
// time 40, the one at 40 gets k = 1. The name comes from players, so older runs show the player's
// latest name.
constexpr const char* kTop = R"(
SELECT p.name, b.score, b.day FROM (
  SELECT player, score, day, at,
         ROW_NUMBER() OVER (PARTITION BY player ORDER BY score DESC, at, id) AS k
  FROM runs WHERE at >= $1) b
JOIN players p ON p.id = b.player
WHERE b.k = 1 ORDER BY b.score DESC, b.at LIMIT $2)";

// Counts strictly better players, so equal scores share a rank: with bests of 900, 700 and 700, a
// score of 700 counts 1 and RankOf answers 2, while 500 counts 3 and gets 4.
constexpr const char* kRank = R"(
SELECT COUNT(*) FROM (SELECT MAX(score) AS best FROM runs GROUP BY player) b WHERE b.best > $1)";

constexpr const char* kPlayer = R"(
SELECT p.name, r.score, r.day, (SELECT COUNT(*) FROM runs WHERE player = $1)
FROM players p JOIN runs r ON r.player = p.id
WHERE p.id = $1 ORDER BY r.score DESC, r.at, r.id LIMIT 1)";

}  // namespace

// Defined here so that the header needs no libpqxx. Constructing it connects, which is why With()
// does so inside its try block.
struct PostgresBoardStore::Connection {
  explicit Connection(const std::string& uri) : c(uri) {}
  pqxx::connection c;
};

// The mutex is not recursive: `work` must not call another method of the store, or it deadlocks. A
// transaction that `work` opened is destroyed by unwinding before a handler drops the connection
// beneath it.
template <class Work>
auto PostgresBoardStore::With(Work&& work) {
  const std::lock_guard lock(mutex_);
  try {
    if (!connection_ || !connection_->c.is_open()) {
      connection_.reset();
      connection_ = std::make_unique<Connection>(uri_);
    }
    return work(connection_->c);
  } catch (const pqxx::broken_connection& e) {
    connection_.reset();
    throw StoreUnavailable(std::string("postgresql: ") + e.what());
  } catch (const pqxx::sql_error& e) {
    // A server shutting down cancels statements ("admin shutdown"): the connection goes too.
    connection_.reset();
    throw StoreUnavailable(std::string("postgresql: ") + e.what());
  } catch (const pqxx::failure& e) {
    connection_.reset();
    throw StoreUnavailable(std::string("postgresql: ") + e.what());
  }
}

// Connecting and creating the tables at once makes an unreachable database fail when the store is
// opened, not at the first request.
PostgresBoardStore::PostgresBoardStore(std::string uri) : uri_(std::move(uri)) {
  With([](pqxx::connection& c) {
    pqxx::work w(c);
    w.exec(kSchema);
    w.commit();
    return 0;
  });
}

// Placed here because unique_ptr can delete a Connection only where the type is complete.
PostgresBoardStore::~PostgresBoardStore() = default;

std::optional<std::string> PostgresBoardStore::TokenHash(std::string_view player) {
  return With([&](pqxx::connection& c) -> std::optional<std::string> {
    pqxx::read_transaction t(c);
    const pqxx::result r =
        t.exec_params("SELECT token_hash FROM players WHERE id = $1", std::string(player));
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  });
}

bool PostgresBoardStore::HasRecording(std::string_view recordingHash) {
  return With([&](pqxx::connection& c) {
    pqxx::read_transaction t(c);
    return !t.exec_params("SELECT 1 FROM runs WHERE recording_hash = $1",
                          std::string(recordingHash))
                .empty();
  });
}

BoardStore::AddResult PostgresBoardStore::AddRun(const RunRow& run, std::string_view tokenHash,
                                                 bool& newPlayer) {
  newPlayer = false;
  const AddResult result = With([&](pqxx::connection& c) {
    pqxx::work t(c);
    const std::string hash(tokenHash);
    // Another instance may be adding the same new player at the same moment: whoever inserts
    // first sets the token, the other one is checked against it.
    const bool inserted = !t.exec_params(
                                "INSERT INTO players (id, token_hash, name) VALUES ($1, $2, $3) "
                                "ON CONFLICT (id) DO NOTHING RETURNING id",
                                run.player, hash, run.name)
                               .empty();
    // FOR UPDATE locks the player's row until the transaction ends, so the token compared is still
    // the one stored when the run is written. Returning WrongToken leaves without a commit and
    // changes nothing.
    if (!inserted) {
      const pqxx::result known =
          t.exec_params("SELECT token_hash FROM players WHERE id = $1 FOR UPDATE", run.player);
      if (known.empty() || known[0][0].as<std::string>() != hash) return AddResult::WrongToken;
      t.exec_params("UPDATE players SET name = $2 WHERE id = $1", run.player, run.name);
    }
    const bool added = !t.exec_params(
                             "INSERT INTO runs (player, name, score, day, at, recording_hash) "
                             "VALUES ($1, $2, $3, $4, $5, $6) "
                             "ON CONFLICT (recording_hash) DO NOTHING RETURNING id",
                             run.player, run.name, run.score, run.day, run.at, run.recordingHash)
                            .empty();
    // The rollback also undoes a changed name, or the player inserted above: a duplicate never
    // leaves a player without runs.
    if (!added) return AddResult::Duplicate;  // the transaction is rolled back as it goes
    t.commit();
    // Set only after the commit, so a commit that throws leaves it false.
    newPlayer = inserted;
    return AddResult::Added;
  });
  return result;
}

std::vector<TopRow> PostgresBoardStore::Top(int limit, std::int64_t since) {
  return With([&](pqxx::connection& c) {
    pqxx::read_transaction t(c);
    std::vector<TopRow> rows;
    for (const pqxx::row& r : t.exec_params(kTop, since, limit))
      rows.push_back({r[0].as<std::string>(), r[1].as<std::int64_t>(), r[2].as<std::string>()});
    return rows;
  });
}

std::int64_t PostgresBoardStore::RankOf(std::int64_t score) {
  return With([&](pqxx::connection& c) {
    pqxx::read_transaction t(c);
    return t.exec_params(kRank, score)[0][0].as<std::int64_t>() + 1;
  });
}

std::optional<PlayerStanding> PostgresBoardStore::Player(std::string_view player) {
  std::optional<PlayerStanding> standing =
      With([&](pqxx::connection& c) -> std::optional<PlayerStanding> {
        pqxx::read_transaction t(c);
        const pqxx::result r = t.exec_params(kPlayer, std::string(player));
        if (r.empty()) return std::nullopt;
        return PlayerStanding{r[0][0].as<std::string>(), r[0][1].as<std::int64_t>(),
                              r[0][2].as<std::string>(), 0, r[0][3].as<std::int64_t>()};
      });
  // RankOf takes the mutex itself, so it has to wait until With() has returned. It is a second
  // transaction: a run added in between can already count in the rank.
  if (standing) standing->rank = RankOf(standing->best);
  return standing;
}

std::int64_t PostgresBoardStore::RunCount() {
  return With([](pqxx::connection& c) {
    pqxx::read_transaction t(c);
    return t.exec("SELECT COUNT(*) FROM runs")[0][0].as<std::int64_t>();
  });
}

}  // namespace ld::board
