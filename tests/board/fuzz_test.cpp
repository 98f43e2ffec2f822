// 10,000 fuzzed bodies posted to the server (with the sanitizers in their build): every answer
// is a refusal (4xx), none a crash, a hang or an error of the server's own. The bodies start from
// a genuine run's and are cut, spliced, retyped, flipped byte by byte and stuffed with odd text;
// one in thirty keeps its shape and carries a damaged recording into the replay. Such a run may
// still be kept, when the damage missed what the replay reads (a comment) or changed nothing of
// the score: then it is kept with the score the replay computed, which is all the board promises.
#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "board_fixture.h"

namespace ld::board {
namespace {

using nlohmann::json;

std::string Mutated(const std::string& good, const json& base, std::mt19937& random, int i) {
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  static const std::vector<json> oddValues = {nullptr,
                                              true,
                                              -1,
                                              0,
                                              1e300,
                                              -9223372036854775807LL,
                                              18446744073709551615ULL,
                                              "",
                                              " ",
                                              std::string(300, 'a'),
                                              "名字",
                                              json::array(),
                                              json::object(),
                                              "'; DROP TABLE runs;--",
                                              json::array({1, 2, 3}),
                                              "%00",
                                              "\\u0000"};
  static const char* keys[] = {"player", "name", "score", "recording", "token", "extra"};
  if (i % 30 == 0) {
    // The shape of a real post, the recording damaged: the replay is what refuses it.
    json body = base;
    std::string rec = body["recording"];
    for (int k = 0; k < 4; ++k) rec[pick(rec.size())] = static_cast<char>(32 + pick(95));
    body["recording"] = rec;
    body["player"] = "fuzz-" + std::to_string(i) + "-0123456789ab";
    return body.dump();
  }
  switch (i % 5) {
    case 0: {  // a field of another kind, or gone
      json body = base;
      const char* key = keys[pick(std::size(keys))];
      if (pick(4) == 0)
        body.erase(key);
      else
        body[key] = oddValues[pick(oddValues.size())];
      body["recording"] = "x";  // a well-formed body still needs no replay to be refused
      return body.dump();
    }
    case 1: {  // bytes flipped anywhere in the first part
      std::string s = good.substr(0, 400);
      for (int k = 0, n = 1 + static_cast<int>(pick(8)); k < n; ++k)
        s[pick(s.size())] = static_cast<char>(random());
      return s;
    }
    case 2:  // cut short
      return good.substr(0, pick(600));
    case 3: {  // nested deep, or repeated keys
      if (pick(2) == 0) return std::string(pick(5000), '[') + std::string(pick(5000), ']');
      return R"({"player":"a","player":)" + std::string(pick(50), '"') + "}";
    }
    default: {  // random bytes
      std::string s(pick(300), '\0');
      for (char& c : s) c = static_cast<char>(random());
      return s;
    }
  }
}

TEST(BoardFuzz, TenThousandFuzzedBodiesGetOnlyRefusals) {
  const testing::GenuineRun& run = Genuine(1);
  const json base{{"player", "fuzz-0123456789abcdef"},
                  {"name", "Fuzz"},
                  {"score", run.score},
                  {"recording", run.recording}};
  const std::string good = base.dump();
  std::string where, why;
  ServerOptions options;
  options.runsPerMinutePerAddress = 1e9;
  options.runsPerMinutePerPlayer = 1e9;
  BoardFixture board(FreshStore(Backend::Sqlite, where, why), options, 8, 512);
  constexpr int kBodies = 10000;
  constexpr int kClients = 8;
  std::vector<std::thread> clients;
  std::vector<std::map<int, int>> statuses(kClients);
  std::vector<int> keptDamaged(kClients, 0);
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      std::mt19937 random(static_cast<unsigned>(1000 + c));
      httplib::Client http = board.Client();
      for (int i = c; i < kBodies; i += kClients) {
        const std::string body = Mutated(good, base, random, i);
        const httplib::Result r = http.Post("/v1/runs", body, "application/json");
        if (r && r->status == 201 && i % 30 == 0)
          ++keptDamaged[c];
        else
          ++statuses[c][r ? r->status : 0];
      }
    });
  for (std::thread& t : clients) t.join();
  std::map<int, int> all;
  for (const auto& s : statuses)
    for (const auto& [status, n] : s) all[status] += n;
  std::string seen;
  for (const auto& [status, n] : all)
    seen += std::to_string(status) + ": " + std::to_string(n) + " ";
  for (const auto& [status, n] : all) {
    EXPECT_GE(status, 400) << seen;
    EXPECT_LT(status, 500) << seen;
  }
  const int kept = std::accumulate(keptDamaged.begin(), keptDamaged.end(), 0);
  EXPECT_EQ(board.store->RunCount(), kept) << seen;
  // The server is still whole: a genuine run after all that is kept.
  EXPECT_EQ(board.Post(RunBody("after-0123456789abcdef", "After", run.score, run.recording)).first,
            201);
}

}  // namespace
}  // namespace ld::board
