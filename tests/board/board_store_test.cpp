// The world leaderboard's store, the same cases against SQLite and PostgreSQL: runs are kept
// once, a known player's token is checked in the same transaction, the top lists each player's
// best of the period, ranks count players, and hostile text is only ever data.
#include <gtest/gtest.h>

#include "board/board_store.h"
#include "board_backends.h"

namespace ld::board {
namespace {

// Calls the store directly, with no server or replay in between, so ids, hashes and tokens can be
// short made-up strings.
class BoardStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    std::string why;
    store = FreshStore(GetParam(), where, why);
    if (!store) GTEST_SKIP() << why;
  }
  // `token` is stored as given: TokenHash returns the same "t1" below. Callers adding a run for a
  // second player pass another one.
  BoardStore::AddResult Add(const std::string& player, const std::string& name, std::int64_t score,
                            std::int64_t at, const std::string& hash,
                            const std::string& token = "t1", bool* isNew = nullptr) {
    bool fresh = false;
    // The day is made from `at` so that it stays one digit from 1 to 5: at 102 gives 1 + 2,
    // "2027-01-03". It is just a label; periods are cut by `at`.
    const auto r = store->AddRun(
        {player, name, score, "2027-01-0" + std::to_string(1 + at % 5), at, hash}, token, fresh);
    // Written whatever the result, so a refused run resets the caller's flag to false.
    if (isNew) *isNew = fresh;
    return r;
  }
  std::string where;
  std::unique_ptr<BoardStore> store;
};

TEST_P(BoardStoreTest, RunsAreKeptOnceAndAKnownPlayersTokenIsChecked) {
  bool isNew = false;
  EXPECT_EQ(Add("player-a", "Ann", 500, 100, "h1", "t1", &isNew), BoardStore::AddResult::Added);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(store->TokenHash("player-a"), "t1");
  EXPECT_FALSE(store->TokenHash("player-b"));
  EXPECT_TRUE(store->HasRecording("h1"));
  EXPECT_FALSE(store->HasRecording("h2"));
  // The same recording again, even under another player, is one run.
  EXPECT_EQ(Add("player-a", "Ann", 500, 101, "h1", "t1", &isNew), BoardStore::AddResult::Duplicate);
  EXPECT_EQ(Add("player-b", "Bob", 500, 101, "h1", "t2", &isNew), BoardStore::AddResult::Duplicate);
  EXPECT_FALSE(isNew);
  EXPECT_FALSE(store->TokenHash("player-b")) << "a refused run leaves no player behind";
  // The highest score so far comes with the wrong token; the best of 700 and the count of 2 below
  // show that it was not kept.
  EXPECT_EQ(Add("player-a", "Ann", 900, 102, "h3", "not-t1"), BoardStore::AddResult::WrongToken);
  EXPECT_EQ(Add("player-a", "Annie", 700, 103, "h4", "t1", &isNew), BoardStore::AddResult::Added);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(store->RunCount(), 2);
  const auto me = store->Player("player-a");
  ASSERT_TRUE(me);
  EXPECT_EQ(me->name, "Annie") << "the latest run's name is the player's";
  EXPECT_EQ(me->best, 700);
  EXPECT_EQ(me->runs, 2);
  EXPECT_EQ(me->rank, 1);
  EXPECT_FALSE(store->Player("nobody"));
}

TEST_P(BoardStoreTest, TheTopListsEachPlayersBestOfThePeriodAndRanksCountPlayers) {
  Add("a", "Ann", 300, 10, "r1");
  Add("a", "Ann", 900, 20, "r2");  // Ann's best, but old
  Add("a", "Ann", 400, 200, "r3");
  Add("b", "Bob", 600, 150, "r4", "tb");
  Add("c", "Cy", 600, 120, "r5", "tc");  // the same score as Bob's, made earlier
  const auto all = store->Top(10, 0);
  ASSERT_EQ(all.size(), 3u);
  // Highest score first; at 600 each, Cy (at 120) goes before Bob (at 150) because the earlier run
  // wins a tie.
  EXPECT_EQ(all[0].name, "Ann");
  EXPECT_EQ(all[0].score, 900);
  EXPECT_EQ(all[1].name, "Cy");
  EXPECT_EQ(all[2].name, "Bob");
  EXPECT_EQ(all[0].day, "2027-01-01");
  // From 100 on, Ann's 300 and 900 (at 10 and 20) fall out and her 400 (at 200) stands for her,
  // which puts her last.
  const auto recent = store->Top(10, 100);
  ASSERT_EQ(recent.size(), 3u);
  EXPECT_EQ(recent[0].score, 600);
  EXPECT_EQ(recent[2].name, "Ann");
  EXPECT_EQ(recent[2].score, 400);
  EXPECT_EQ(store->Top(1, 0).size(), 1u);
  EXPECT_TRUE(store->Top(10, 1000).empty());
  // A rank is one more than the number of players with a higher best. For 600 that is Ann alone,
  // so 2; for 599 it is all three, so 4. The score asked about need not belong to a run.
  EXPECT_EQ(store->RankOf(1000), 1);
  EXPECT_EQ(store->RankOf(900), 1);
  EXPECT_EQ(store->RankOf(600), 2);
  EXPECT_EQ(store->RankOf(599), 4);
  // Bob is third in the list but ranks 2, as he shares the rank with Cy.
  EXPECT_EQ(store->Player("b")->rank, 2);
}

TEST_P(BoardStoreTest, HostileTextIsKeptAsDataAndTheStoreOpensAgain) {
  // Passed below as player, name, hash and token, so each text column of the run meets the quote.
  const std::string quote = "x'); DROP TABLE runs; --";
  EXPECT_EQ(Add(quote, quote, 5, 1, quote, quote), BoardStore::AddResult::Added);
  EXPECT_EQ(store->TokenHash(quote), quote);
  EXPECT_TRUE(store->HasRecording(quote));
  EXPECT_FALSE(store->HasRecording("' OR '1'='1"));
  EXPECT_FALSE(store->Player("' OR '1'='1"));
  // Closes the first connection before the same address is opened again, so what is read next
  // comes from the stored data.
  store.reset();
  store = OpenBoardStore(where);  // kept, tables whole
  EXPECT_EQ(store->RunCount(), 1);
  EXPECT_EQ(store->Top(10, 0).at(0).name, quote);
}

INSTANTIATE_TEST_SUITE_P(Backends, BoardStoreTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

TEST(BoardStore, AnAddressOfAnotherKindIsRefused) {
  // The exception type tells the two failures apart: an address that makes no sense is an invalid
  // argument, while a well-formed one whose folder does not exist is a store that can't be
  // reached.
  EXPECT_THROW(OpenBoardStore("mysql://x"), std::invalid_argument);
  EXPECT_THROW(OpenBoardStore("sqlite:"), std::invalid_argument);
  EXPECT_THROW(OpenBoardStore("sqlite:/no/such/folder/board.db"), StoreUnavailable);
}

}  // namespace
}  // namespace ld::board
