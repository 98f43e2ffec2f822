// The world leaderboard over HTTP, against both stores: genuine runs replayed and kept with a
// rank and a token; tampered scores, tampered recordings, recordings of another build, a
// submission made twice and a wrong token refused; malformed, oversized and too frequent
// requests refused; a full replay queue answered 503; the top and a player's standing; CORS.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "core/build_id.h"

namespace ld::board {
namespace {

using nlohmann::json;

// Both ids have 20 characters, a shape the server takes; the malformed cases below use "short" as
// an id it answers with 400.
constexpr const char* kAnn = "ann-0123456789abcdef";
constexpr const char* kBob = "bob-0123456789abcdef";

// A copy of `text` with the first `from` after `after` made `to`.
std::string Edited(std::string text, const std::string& from, const std::string& to,
                   std::size_t after = 0) {
  // Text that is not found comes back unchanged and nothing fails here, so a case that rests on
  // the edit has to compare the result with its input, as the moved swipe does.
  const std::size_t at = text.find(from, after);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Each TEST_P of this fixture runs once per backend, against a server of its own over a fresh
// store, so no test sees another's players or runs.
class BoardServerTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    std::string where, why;
    // A null store means the backend can't be used here, with the cause in `why`. Skipping in
    // SetUp also keeps the test body from running, so `board` is not dereferenced while null.
    std::unique_ptr<BoardStore> store = FreshStore(GetParam(), where, why);
    if (!store) GTEST_SKIP() << why;
    ServerOptions options;
    options.allowedOrigins = {"https://play.example"};
    // The store moves into the fixture; from here on tests reach it as `board->store`.
    board = std::make_unique<BoardFixture>(std::move(store), options);
  }
  std::unique_ptr<BoardFixture> board;
};

TEST_P(BoardServerTest, AGenuineRunIsKeptWithItsRankAndLaterRunsNeedTheToken) {
  const testing::GenuineRun& run = Genuine(1);
  // No token is passed: Ann is unknown to the fresh store, and the answer to her first kept run is
  // where the token comes from.
  const auto [status, answer] = board->Post(RunBody(kAnn, "Ann", run.score, run.recording));
  ASSERT_EQ(status, 201) << answer.dump();
  EXPECT_EQ(answer["score"], run.score);
  EXPECT_EQ(answer["rank"], 1);
  ASSERT_TRUE(answer["token"].is_string());
  const std::string token = answer["token"];
  EXPECT_EQ(token.size(), 64u);
  EXPECT_NE(board->store->TokenHash(kAnn), token) << "the server keeps only the token's hash";

  // The same run again is one run, from anyone.
  EXPECT_EQ(board->Post(RunBody(kAnn, "Ann", run.score, run.recording, token)).first, 409);
  // Bob's refusal must leave no trace of him: the lookup of his id near the end expects 404.
  EXPECT_EQ(board->Post(RunBody(kBob, "Bob", run.score, run.recording)).first, 409);

  const testing::GenuineRun& second = Genuine(2);
  // It has the length of a real token, so it is refused as the wrong one (403) and not as
  // malformed (400), as "not-a-token" is in a later test.
  const std::string wrong(64, 'a');
  // The two 403 answers must not use up the recording: the same one is accepted below once the
  // right token comes with it.
  EXPECT_EQ(board->Post(RunBody(kAnn, "Ann", second.score, second.recording)).first, 403)
      << "a known player without the token";
  EXPECT_EQ(board->Post(RunBody(kAnn, "Ann", second.score, second.recording, wrong)).first, 403);
  const auto [again, answer2] =
      board->Post(RunBody(kAnn, "Ann B", second.score, second.recording, token));
  EXPECT_EQ(again, 201) << answer2.dump();
  EXPECT_FALSE(answer2.contains("token")) << "a token is given once";

  const auto [top, list] = board->Get("/v1/top?n=10&period=all");
  ASSERT_EQ(top, 200);
  ASSERT_EQ(list["runs"].size(), 1u) << "one line per player: their best";
  EXPECT_EQ(list["runs"][0]["name"], "Ann B");
  // Which of the two seeds scores higher is not fixed here, so the expected best is worked out
  // from both.
  EXPECT_EQ(list["runs"][0]["score"], std::max(run.score, second.score));
  EXPECT_EQ(list["runs"][0]["day"].get<std::string>().size(), 10u);
  // Both runs were posted moments ago, so the shorter periods hold them too and still give Ann one
  // line.
  for (const char* period : {"week", "day"})
    EXPECT_EQ(board->Get(std::string("/v1/top?period=") + period).second["runs"].size(), 1u);

  const auto [found, me] = board->Get(std::string("/v1/players/") + kAnn);
  ASSERT_EQ(found, 200);
  EXPECT_EQ(me["best"], std::max(run.score, second.score));
  EXPECT_EQ(me["rank"], 1);
  // The 409 and 403 answers add nothing to this count: five posts by Ann, two of them kept.
  EXPECT_EQ(me["runs"], 2);
  EXPECT_EQ(board->Get(std::string("/v1/players/") + kBob).first, 404);
  // The id decodes to text with a quote and spaces; it is refused for its shape (400) before it
  // could count as an unknown player (404).
  EXPECT_EQ(board->Get("/v1/players/x'%20OR%201=1").first, 400);
}

TEST_P(BoardServerTest, TamperedRunsAndRunsOfAnotherBuildAreRefusedWithAReason) {
  const testing::GenuineRun& run = Genuine(3);
  // Edits start from this position so that they change the presses and not the lines before the
  // script.
  const std::size_t input = run.recording.find("# Lane Dash input script");
  ASSERT_NE(input, std::string::npos);
  // A press moved to another place swipes another way (or not at all): another run.
  const std::string moved = Edited(run.recording, " up 360 500", " up 120 500", input);
  // Guards the case itself: had the press not been found, the recording would still be genuine and
  // the post would be kept.
  ASSERT_NE(moved, run.recording);
  const std::string otherBuild =
      Edited(run.recording, std::string(BuildId()), "ld-0000000000000000");
  // Half the frames, cut at the end of a line.
  const std::string cut = run.recording.substr(
      0, run.recording.find('\n', input + (run.recording.size() - input) / 2) + 1);
  struct Case {
    const char* what;
    std::string recording;
    std::int64_t score;
    // An empty reason is found at position 0 of any text, so the moved swipe is judged by its
    // status alone; where that run ends up depends on the course.
    const char* reason;  // a part of the answer's error
  } cases[] = {
      {"a raised score", run.recording, run.score + 10, "final score is"},
      {"a lowered score", run.recording, run.score - 1, "final score is"},
      {"a moved swipe", moved, run.score, ""},
      {"another build", otherBuild, run.score, "build ld-0000000000000000"},
      {"a recording cut short", cut, run.score, "stops before the run ends"},
      {"no recording at all", "hello", run.score, "not a recorded run"},
      {"a garbled starting state", Edited(run.recording, "#run random ", "#run random x"),
       run.score, "line 3"},
  };
  // All cases post as Bob without a token. That works because none is accepted: after one 201 the
  // next post would get 403 in place of 422.
  for (const Case& c : cases) {
    const auto [status, answer] = board->Post(RunBody(kBob, "Bob", c.score, c.recording));
    EXPECT_EQ(status, 422) << c.what << ": " << answer.dump();
    // A missing "error" reads as an empty string, in which a non-empty reason is not found, so the
    // check fails as it should.
    EXPECT_NE(answer.value("error", "").find(c.reason), std::string::npos)
        << c.what << ": " << answer.dump();
  }
  EXPECT_EQ(board->store->RunCount(), 0);
  EXPECT_FALSE(board->store->TokenHash(kBob)) << "no token for a player with no accepted run";
}

TEST_P(BoardServerTest, MalformedRequestsAreRefusedAndCorsAnswersOnlyItsOrigins) {
  const testing::GenuineRun& run = Genuine(1);
  const std::string good = RunBody(kBob, "Bob", run.score, run.recording);
  // Most rows pair score 5 with recording "x", which in a well-formed body gets 422 from the
  // replay (see the rate test). Getting 400 here shows that the form is checked first. The last
  // three keep the genuine body and spoil the score's type: a string, a number JSON reads as
  // floating point, and one too large for 64 bits.
  const std::string cases[] = {
      "",
      "not json",
      "[]",
      R"({"player": "bob-0123456789abcdef", "name": "Bob", "score": 5})",
      RunBody("short", "Bob", 5, "x"),
      RunBody(kBob, "Bo", 5, "x"),
      RunBody(kBob, "a name far too long", 5, "x"),
      RunBody(kBob, "Bob; DROP", 5, "x"),
      RunBody(kBob, " Bob", 5, "x"),
      RunBody(kBob, "Bob", -1, "x"),
      RunBody(kBob, "Bob", 5, ""),
      RunBody(kBob, "Bob", 5, "x", "not-a-token"),
      Edited(good, "\"score\":" + std::to_string(run.score), "\"score\":\"12\""),
      Edited(good, "\"score\":" + std::to_string(run.score), "\"score\":1e3"),
      Edited(good, "\"score\":" + std::to_string(run.score), "\"score\":99999999999999999999"),
  };
  for (const std::string& body : cases)
    EXPECT_EQ(board->Post(body).first, 400) << body.substr(0, 120);
  // 1 << 20 is 1,048,576 bytes; ten more go past the limit. The blanks are not JSON either, so 413
  // shows that size is judged before content.
  EXPECT_EQ(board->Post(std::string((1u << 20) + 10, ' ')).first, 413);
  EXPECT_EQ(board->Get("/v1/top?n=0").first, 400);
  EXPECT_EQ(board->Get("/v1/top?n=10x").first, 400);
  EXPECT_EQ(board->Get("/v1/top?period=year").first, 400);

  httplib::Client c = board->Client();
  // Browsers send this OPTIONS request before a cross-origin JSON post, and don't send the post if
  // the answer lacks the allowed origin.
  const auto preflight = c.Options(
      "/v1/runs", {{"Origin", "https://play.example"}, {"Access-Control-Request-Method", "POST"}});
  // A result without a response is false, and using -> on it would be undefined, so this has to be
  // an ASSERT.
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
  const auto top = c.Get("/v1/top", {{"Origin", "https://play.example"}});
  ASSERT_TRUE(top);
  EXPECT_EQ(top->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
  const auto stranger = c.Get("/v1/top", {{"Origin", "https://elsewhere.example"}});
  ASSERT_TRUE(stranger);
  EXPECT_EQ(stranger->status, 403);
  EXPECT_FALSE(stranger->has_header("Access-Control-Allow-Origin"));
}

INSTANTIATE_TEST_SUITE_P(Backends, BoardServerTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

TEST(BoardServer, RunsPastTheRateAndPastAFullQueueAreAnsweredSo) {
  const testing::GenuineRun& run = Genuine(1);
  std::string where, why;
  {
    ServerOptions options;
    // Refused runs count too: two posts answered 422 use up Ann's two, and her genuine third gets
    // 429.
    options.runsPerMinutePerPlayer = 2;
    BoardFixture board(FreshStore(Backend::Sqlite, where, why), options);
    EXPECT_EQ(board.Post(RunBody(kAnn, "Ann", 5, "x")).first, 422);
    EXPECT_EQ(board.Post(RunBody(kAnn, "Ann", 5, "x")).first, 422);
    EXPECT_EQ(board.Post(RunBody(kAnn, "Ann", run.score, run.recording)).first, 429);
    EXPECT_EQ(board.Post(RunBody(kBob, "Bob", run.score, run.recording)).first, 201)
        << "another player is not held back";
  }
  {
    ServerOptions options;
    // Both players post from the same machine, so Ann's one request spends the allowance and Bob
    // is held back as well.
    options.runsPerMinutePerAddress = 1;
    BoardFixture board(FreshStore(Backend::Sqlite, where, why), options);
    EXPECT_EQ(board.Post(RunBody(kAnn, "Ann", 5, "x")).first, 422);
    EXPECT_EQ(board.Post(RunBody(kBob, "Bob", run.score, run.recording)).first, 429);
  }
  {
    // No worker takes the queue's one place: the next run finds it full.
    BoardFixture board(FreshStore(Backend::Sqlite, where, why), {}, 0, 1);
    // Post blocks until it is answered, and with no worker that won't happen by itself, so it
    // needs its own thread. The loop then waits until the run is really queued; otherwise Bob's
    // could take the place and block this thread.
    std::thread waiting([&] { board.Post(RunBody(kAnn, "Ann", run.score, run.recording)); });
    while (board.pool.queued() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto [status, answer] = board.Post(RunBody(kBob, "Bob", run.score, run.recording));
    EXPECT_EQ(status, 503) << answer.dump();
    // This has to come before the join, which would otherwise wait for a request that no worker
    // can finish.
    board.pool.RefuseQueued("test over");  // the waiting request ends
    waiting.join();
  }
}

TEST(BoardServer, AReplayPastItsFrameOrTimeLimitIsRefused) {
  const testing::GenuineRun& run = Genuine(1);
  ReplayLimits frames, time;
  // Each case tightens one limit and leaves the other at its default, so the reason in the answer
  // shows which one stopped the replay.
  frames.maxFrames = 30;
  time.time = std::chrono::milliseconds(1);
  for (const auto& [limits, reason] :
       {std::pair{frames, "longer than 30 frames"}, std::pair{time, "took longer than 1 ms"}}) {
    std::string where, why;
    BoardFixture board(FreshStore(Backend::Sqlite, where, why), {}, 1, 4, limits);
    const auto [status, answer] = board.Post(RunBody(kAnn, "Ann", run.score, run.recording));
    EXPECT_EQ(status, 422);
    EXPECT_NE(answer.value("error", "").find(reason), std::string::npos) << answer.dump();
  }
}

}  // namespace
}  // namespace ld::board
