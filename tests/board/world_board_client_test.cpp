// The game's side of the world leaderboard: runs handed to the client wait in the saves while no
// server answers and are posted in a later session; a refused run is dropped; the board and the
// player's own rank are fetched after a run is kept; values read back from the saves are checked.
// And the game itself, headless with --board, posts its finished runs to a server.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "board_fixture.h"
#include "platform/net/http_world_board.h"
#include "platform/services/board_outbox.h"

namespace ld::board {
namespace {

namespace fs = std::filesystem;

// Removes its folder with all contents when it goes out of scope. Tests declare it first, so it is
// destroyed last, after whatever still has the saves open.
struct TempFolder {
  TempFolder() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/lanedash-client-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempFolder() { fs::remove_all(path); }
  fs::path path;
};

// A loopback port nothing listens on: bound for a moment, never listened on.
int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  // The port in `a` is still zero, which makes the system pick a free one; getsockname then reads
  // back which.
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

// A server that takes connections and never answers.
struct SilentServer {
  SilentServer() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // The system completes connections into this backlog without any accept call, so a client
    // connects, sends its request and then waits for an answer that doesn't come.
    listen(fd, 8);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
  }
  ~SilentServer() { close(fd); }
  int fd = -1;
  int port = 0;
};

// Changes the saves behind the outbox's back. The ASSERT leaves just this helper when opening
// fails; the calling test goes on.
void Exec(const fs::path& db, const std::string& sql) {
  sqlite3* c = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(c, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(c);
}

TEST(WorldBoardClient, RunsWaitInTheSavesWhileOfflineAndArePostedInALaterSession) {
  TempFolder folder;
  const fs::path saves = folder.path / "prefs.db";
  const testing::GenuineRun& kept = Genuine(1);
  const testing::GenuineRun& other = Genuine(2);
  {
    auto client =
        net::HttpWorldBoard::Open(saves, "http://127.0.0.1:" + std::to_string(ClosedPort()));
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->SetName("Ann_1"));
    EXPECT_FALSE(client->SetName("no!")) << "a name the server would refuse";
    client->Submit(kept.recording, kept.score);
    client->Submit(other.recording, other.score + 5);  // will be refused: not its score
    // Both runs stay pending, the one with the false score too: without a server nobody has judged
    // it yet.
    EXPECT_FALSE(client->Flush(std::chrono::seconds(10))) << "nobody answers";
    EXPECT_EQ(client->pending(), 2);
    EXPECT_FALSE(client->board()) << "offline: no world board to show";
  }
  std::string where, why;
  BoardFixture board(FreshStore(Backend::Sqlite, where, why));
  {
    // The next session names no server: the one kept with the saves is used.
    services::BoardOutbox(saves).SetServer("http://127.0.0.1:" + std::to_string(board.port));
    // An empty address means the server kept in the saves; the name and both waiting runs come
    // from there as well.
    auto client = net::HttpWorldBoard::Open(saves, "");
    ASSERT_TRUE(client);
    EXPECT_EQ(client->name(), "Ann_1");
    // True although one run was refused: a refusal settles a run just as acceptance does, and
    // nothing is left to send.
    EXPECT_TRUE(client->Flush(std::chrono::seconds(30)));
    EXPECT_EQ(client->pending(), 0) << "the kept run posted, the refused one dropped";
    EXPECT_EQ(board.store->RunCount(), 1);
    const auto top = board.Get("/v1/top");
    ASSERT_EQ(top.second["runs"].size(), 1u);
    EXPECT_EQ(top.second["runs"][0]["name"], "Ann_1");
    EXPECT_EQ(top.second["runs"][0]["score"], kept.score);
    const auto view = client->board();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->allTime.size(), 1u);
    EXPECT_EQ(view->allTime[0].score, kept.score);
    EXPECT_EQ(view->week.size(), 1u);
    EXPECT_EQ(view->ownRank, 1);
    EXPECT_EQ(view->ownBest, kept.score);
  }
  // The client's block has ended, so this reads what it left in the file and not its state in
  // memory.
  services::BoardOutbox outbox(saves);
  EXPECT_EQ(outbox.count(), 0);
  EXPECT_EQ(outbox.Token().size(), 64u) << "the server's token is kept for the next runs";
  // "off" gives no client and also erases the kept address, which is why the empty address on the
  // next line finds none.
  EXPECT_EQ(net::HttpWorldBoard::Open(saves, "off"), nullptr);
  EXPECT_EQ(net::HttpWorldBoard::Open(saves, ""), nullptr) << "off forgets the server";
}

TEST(WorldBoardClient, ASessionEndsAtOnceWhenTheServerDoesNotAnswer) {
  TempFolder folder;
  // Declared outside the block so that the port stays open until the client is gone; closing it
  // sooner could end the request by itself.
  SilentServer silent;
  const auto start = std::chrono::steady_clock::now();
  {
    auto client = net::HttpWorldBoard::Open(folder.path / "prefs.db",
                                            "http://127.0.0.1:" + std::to_string(silent.port));
    client->Submit(Genuine(1).recording, Genuine(1).score);
    // The 300 ms run out while the request still waits for its answer, so the client is destroyed
    // with that request under way.
    EXPECT_FALSE(client->Flush(std::chrono::milliseconds(300)));
  }
  // The clock is read after the block, so the time covers the client's destructor, the part that
  // could hang.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
      << "the request under way is stopped, not waited for";
  EXPECT_EQ(services::BoardOutbox(folder.path / "prefs.db").count(), 1) << "the run is kept";
}

TEST(WorldBoardClient, ValuesOfTheWrongShapeInTheSavesReadAsAbsent) {
  TempFolder folder;
  const fs::path saves = folder.path / "prefs.db";
  std::string id;
  {
    services::BoardOutbox outbox(saves);
    id = outbox.PlayerId();
    EXPECT_EQ(outbox.PlayerId(), id) << "made once, then kept";
    EXPECT_EQ(id.size(), 32u);
    outbox.Add(100, "a recording");
  }
  // The player row was made by PlayerId above, so it is updated, while the other keys are new and
  // inserted. The doubled quote is SQL's way to write one inside a string. The two added runs are
  // bad in one way each: a negative score and an empty recording.
  Exec(saves,
       "UPDATE world_board_identity SET value = 'x''; DROP TABLE t; --' WHERE key = 'player';"
       "INSERT INTO world_board_identity VALUES ('token', 'short'), ('name', 'far too long a name "
       "to show'), ('server', 'file:///etc/passwd');"
       "INSERT INTO world_board_outbox (score, recording) VALUES (-5, 'x'), (7, '');");
  services::BoardOutbox outbox(saves);
  EXPECT_TRUE(outbox.Token().empty());
  EXPECT_TRUE(outbox.Name().empty());
  EXPECT_TRUE(outbox.Server().empty());
  // A damaged id is replaced by a new one, where the damaged token, name and server just read as
  // empty.
  const std::string fresh = outbox.PlayerId();
  EXPECT_EQ(fresh.size(), 32u);
  EXPECT_NE(fresh, id);
  const auto runs = outbox.Oldest(10);
  ASSERT_EQ(runs.size(), 1u) << "the rows that are not runs are dropped";
  EXPECT_EQ(runs[0].score, 100);
  EXPECT_EQ(outbox.count(), 1);
  // A port, a closing slash and a bracketed IPv6 host are fine; a missing scheme or host, another
  // scheme, a space or a path is not.
  for (const char* url : {"http://127.0.0.1:8090", "https://board.example/", "http://[::1]:80"})
    EXPECT_TRUE(services::IsBoardServerUrl(url)) << url;
  for (const char* url : {"", "ftp://x", "http://", "http://a b", "http://x/path", "127.0.0.1:80"})
    EXPECT_FALSE(services::IsBoardServerUrl(url)) << url;
}

TEST(WorldBoardClient, AHeadlessGameWithBoardPostsItsFinishedRuns) {
  TempFolder folder;
  std::string where, why;
  BoardFixture board(FreshStore(Backend::Sqlite, where, why));
  // The shell runs this line, so the scene name needs quotes for its space, and 2>&1 brings the
  // error stream into the pipe, whichever of the two the game reports on.
  const std::string command =
      std::string(LD_APP_BINARY) +
      " --headless --bot-tires 40 --seed 2 --frames 12000 --scene 'Game Play'"
      " --prefs " +
      (folder.path / "prefs.db").string() +
      " --board http://127.0.0.1:" + std::to_string(board.port) + " 2>&1";
  FILE* game = popen(command.c_str(), "r");
  ASSERT_TRUE(game);
  std::string output;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), game)) output += buffer.data();
  // pclose waits for the game to end and returns a wait status, from which WEXITSTATUS takes the
  // exit code. The pipe was read to its end before, so the game can't block on a full one.
  ASSERT_EQ(WEXITSTATUS(pclose(game)), 0) << output;
  // The game says which final scores the server kept.
  std::vector<std::int64_t> posted;
  const std::string said = "[WorldBoard] run of ";
  // Each search starts one past the last match, so one run is not counted twice. stoll reads the
  // digits at the start of the 12 characters after the phrase and stops at the first other
  // character.
  for (std::size_t at = output.find(said); at != std::string::npos; at = output.find(said, at + 1))
    posted.push_back(std::stoll(output.substr(at + said.size(), 12)));
  ASSERT_FALSE(posted.empty()) << output;
  EXPECT_EQ(board.store->RunCount(), static_cast<std::int64_t>(posted.size()));
  const auto [status, top] = board.Get("/v1/top?n=10&period=all");
  ASSERT_EQ(status, 200);
  // All the runs come from one set of saves and so from one player, which gives one line however
  // many were posted.
  ASSERT_EQ(top["runs"].size(), 1u);
  EXPECT_EQ(top["runs"][0]["score"], *std::max_element(posted.begin(), posted.end()));
  EXPECT_EQ(services::BoardOutbox(folder.path / "prefs.db").count(), 0);
}

}  // namespace
}  // namespace ld::board
