#include "platform/services/host_activity.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/desktop_host.h"

namespace ld::services {
namespace {

// Stands in for the run HUD: counts the rewarded replies it receives by name.
class RewardReceiver : public engine::Component {
 public:
  // One kind of reply adds 1 and the other 100, so the total shows which method ran and how often.
  int replies = 0;
  void DoubelGemCall_Back() { ++replies; }
  void Other() { replies += 100; }
  // The reply arrives as a method name in text, so both methods are listed here to be reachable by
  // name.
  LD_NAMED_METHODS(LD_NAMED(RewardReceiver, DoubelGemCall_Back), LD_NAMED(RewardReceiver, Other))
};

class HostActivityTest : public ::testing::Test {
 protected:
  // Each host is a local of its test body, so the global pointer must not outlive the test.
  void TearDown() override { SetCurrentHost(nullptr); }
  engine::LogCapture log;
};

TEST_F(HostActivityTest, FailuresAreReportedToTheCaller) {
  EXPECT_EQ(CallHost("ADShowTable"), HostCallStatus::NoHost);

  DesktopHost host;
  SetCurrentHost(&host);
  const struct {
    const char* method;
    std::vector<HostArg> args;
    HostCallStatus expected;
  } cases[] = {
      {"ADShowTable", {}, HostCallStatus::Done},
      {"ADShowNative", {}, HostCallStatus::Done},
      {"hideBannerAllAd", {}, HostCallStatus::Done},
      {"YinSiZhengCe", {}, HostCallStatus::Done},
      {"ADShowAward1", {std::int32_t{3}}, HostCallStatus::Done},
      {"ADShowAward", {std::string("Triple")}, HostCallStatus::Done},
      {"ADShowMobileType", {}, HostCallStatus::NoSuchMethod},
      {"adshowtable", {}, HostCallStatus::NoSuchMethod},
      {"hideBanner", {}, HostCallStatus::NoSuchMethod},
      {"ADShowAward", {}, HostCallStatus::WrongArguments},
      {"ADShowAward", {std::int32_t{1}}, HostCallStatus::WrongArguments},
      {"ADShowAward1", {std::string("1")}, HostCallStatus::WrongArguments},
      {"ADShowTable", {std::string("x")}, HostCallStatus::WrongArguments},
  };
  // Called on the host itself, so the status is its own answer. Lookup is case-sensitive, and a
  // known name with a missing, extra or wrongly typed argument gives WrongArguments, not
  // NoSuchMethod.
  for (const auto& c : cases) EXPECT_EQ(host.Call(c.method, c.args), c.expected) << c.method;

  // Only the six accepted calls are recorded, in order; the seven rejected ones leave no entry.
  EXPECT_EQ(host.calls(),
            (std::vector<std::string>{"ADShowTable()", "ADShowNative()", "hideBannerAllAd()",
                                      "YinSiZhengCe()", "ADShowAward1(3)", "ADShowAward(Triple)"}));
  EXPECT_TRUE(log.Contains("ADShowMobileType(): no such method"));
  EXPECT_FALSE(host.advertShowing());  // only "Double" is a rewarded advert
}

TEST_F(HostActivityTest, OnTheDesktopARewardedAdvertIsAnsweredAtOnceAndNoneIsShown) {
  engine::Engine engine;
  auto& receiver =
      engine.CreateObject(std::string(kRewardReplyObject)).AddComponent<RewardReceiver>();
  engine.Step(1.0f / 60.0f);
  DesktopHost host;
  EXPECT_FALSE(host.showsAdverts());
  SetCurrentHost(&host);
  ASSERT_EQ(CallHost("ADShowAward", {std::string("Double")}), HostCallStatus::Done);
  TickHost(1.0f / 60.0f);  // the end of the frame that asked
  EXPECT_EQ(receiver.replies, 1);
  EXPECT_FALSE(host.advertShowing());
  EXPECT_EQ(host.advertLabel(), "");
  SetCurrentHost(nullptr);
}

TEST_F(HostActivityTest, AStandInAdvertRepliesByNameAfterItEnds) {
  engine::Engine engine;
  engine::GameObject& hud = engine.CreateObject(std::string(kRewardReplyObject));
  auto& receiver = hud.AddComponent<RewardReceiver>();
  engine.Step(1.0f / 60.0f);

  DesktopHost host({.advertSeconds = 1.5f});
  EXPECT_TRUE(host.showsAdverts());
  SetCurrentHost(&host);
  ASSERT_EQ(CallHost("ADShowAward", {std::string("Double")}), HostCallStatus::Done);
  EXPECT_TRUE(host.advertShowing());
  EXPECT_EQ(host.advertLabel(), "Advert");
  // A second press while the advert shows earns no second reward.
  EXPECT_EQ(CallHost("ADShowAward", {std::string("Double")}), HostCallStatus::Done);

  engine.time().timeScale = 0.0f;  // the reply runs on unscaled time
  TickHost(1.0f);
  EXPECT_EQ(receiver.replies, 0);
  EXPECT_TRUE(host.advertShowing());
  TickHost(0.6f);
  EXPECT_EQ(receiver.replies, 1);
  EXPECT_FALSE(host.advertShowing());
  EXPECT_EQ(host.advertLabel(), "");
  TickHost(5.0f);
  EXPECT_EQ(receiver.replies, 1);
}

TEST_F(HostActivityTest, ReplyTargetIsConfigurableAndAMissingOneIsLogged) {
  engine::Engine engine;
  auto& receiver = engine.CreateObject("Shop").AddComponent<RewardReceiver>();
  engine.Step(1.0f / 60.0f);

  DesktopHost elsewhere({.replyObject = "Shop", .replyMethod = "Other", .advertSeconds = 0.5f});
  elsewhere.Call("ADShowAward", std::vector<HostArg>{std::string("Double")});
  // The tick equals the advert's whole length of 0.5 s, so reaching the end exactly is enough to
  // send the reply.
  elsewhere.Tick(0.5f);
  EXPECT_EQ(receiver.replies, 100);

  DesktopHost missing;  // default target "GamePlayGUI" is not in this scene
  missing.Call("ADShowAward", std::vector<HostArg>{std::string("Double")});
  missing.Tick(2.0f);
  // The advert still ends when its reply has nowhere to go, so a missing target cannot leave it on
  // show.
  EXPECT_FALSE(missing.advertShowing());
  EXPECT_TRUE(log.Contains("reply dropped"));
}

}  // namespace
}  // namespace ld::services
