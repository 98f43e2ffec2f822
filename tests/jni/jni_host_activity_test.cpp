// The host bridge through JNI against a real JVM and a Java host class that records what reaches
// it: method names and argument types as the host declares them, a throwing and a missing host
// method swallowed, local references and exceptions never left behind, a native thread attached
// for its call, and the rewarded reply coming back to the HUD's DoubelGemCall_Back, queued on the
// Java thread and delivered on the game's main thread.
#include "platform/services/jni/jni_host_activity.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/log.h"
#include "platform/services/jni/jni_strings.h"
#include "services/advertising_system.h"
#include "support/run_scene_fixture.h"
#include "test_jvm.h"

namespace ld::services::jni {
namespace {

using ld::testing::TestHostHandle;
using ld::testing::TestJvm;

JniHostConfig TestConfig() {
  return {.hostClass = TestHostHandle::kClass};
}

class JniHostActivityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(TestJvm::vm(), nullptr);
    (void)TestJvm::TakeOutput();
    SetCurrentHost(&host);
  }
  void TearDown() override {
    SetCurrentHost(nullptr);
    // -Xcheck:jni says so when a call leaves an exception pending or piles up local references.
    for (const std::string& line : TestJvm::TakeOutput())
      EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
  }

  engine::LogCapture log;
  TestHostHandle java;
  JniHostActivity host{TestJvm::vm(), TestConfig()};
};

TEST_F(JniHostActivityTest, EveryAdvertRequestReachesTheHostByNameWithItsArguments) {
  ASSERT_TRUE(host.ready());
  ASSERT_TRUE(host.repliesRegistered());
  AdvertisingSystem::ADShowTable();
  AdvertisingSystem::ADShowNative();
  AdvertisingSystem::ADShowNativeCall();  // throws inside the host
  AdvertisingSystem::ADShowQuit();
  AdvertisingSystem::ADShowMoreExciting();
  AdvertisingSystem::ADShowMobileType();  // the host has no such method
  AdvertisingSystem::hideBanner();
  AdvertisingSystem::hideBannerAll();
  AdvertisingSystem::ADShowAward("Triple");
  AdvertisingSystem::ADShowAward1(-7);
  AdvertisingSystem::YinSiZhengCe();
  EXPECT_EQ(java.TakeCalls(),
            (std::vector<std::string>{"ADShowTable()", "ADShowNative()", "ADShowNativeCall()",
                                      "ADShowQuit()", "ADShowMoreExciting()", "hideBannerAd()",
                                      "hideBannerAllAd()", "ADShowAward(Triple)",
                                      "ADShowAward1(-7)", "YinSiZhengCe()"}));
  EXPECT_TRUE(log.Contains(
      "ADShowNativeCall failed in the host: java.lang.IllegalStateException: no advert loaded"));
  EXPECT_TRUE(log.Contains("ADShowMobileType()V: no such method"));
}

TEST_F(JniHostActivityTest, CallsReportWhatTheHostDid) {
  const struct {
    const char* method;
    std::vector<HostArg> args;
    HostCallStatus expected;
  } cases[] = {
      {"ADShowTable", {}, HostCallStatus::Done},
      {"ADShowNativeCall", {}, HostCallStatus::Failed},
      {"ADShowMobileType", {}, HostCallStatus::NoSuchMethod},
      {"adshowtable", {}, HostCallStatus::NoSuchMethod},
      {"ADShowAward", {std::int32_t{1}}, HostCallStatus::NoSuchMethod},  // it takes a String
      {"ADShowAward1", {std::string("1")}, HostCallStatus::NoSuchMethod},
      {"ADShowTable", {std::string("x")}, HostCallStatus::NoSuchMethod},
      {"ADShowAward1", {std::int32_t{2147483647}}, HostCallStatus::Done},
  };
  for (const auto& c : cases) EXPECT_EQ(host.Call(c.method, c.args), c.expected) << c.method;
  EXPECT_EQ(java.TakeCalls(), (std::vector<std::string>{"ADShowTable()", "ADShowNativeCall()",
                                                        "ADShowAward1(2147483647)"}));

  TestHostHandle::SetCurrentActivity(nullptr);  // the activity has finished
  EXPECT_EQ(CallHost("ADShowTable"), HostCallStatus::NoHost);
  EXPECT_TRUE(log.Contains("no activity is running"));
}

TEST_F(JniHostActivityTest, StringsArriveWholeWhateverTheirCharacters) {
  // Chinese, a character outside the basic plane (which JNI's "modified UTF-8" would garble), an
  // embedded NUL, and a malformed byte, which arrives as U+FFFD instead of crashing the JVM.
  const std::string text = std::string("双倍 \xF0\x9F\x92\x8E a") + '\0' + "b \xFF!";
  AdvertisingSystem::ADShowAward(text);
  const std::vector<std::string> calls = java.TakeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0],
            std::string("ADShowAward(双倍 \xF0\x9F\x92\x8E a") + '\0' + "b \xEF\xBF\xBD!)");
}

TEST_F(JniHostActivityTest, ManyCallsLeaveNoLocalReferencesOrExceptionsBehind) {
  // The main thread never returns to Java, so a leaked local reference would never be freed.
  for (int i = 0; i < 3000; ++i) {
    AdvertisingSystem::ADShowAward("Triple");
    AdvertisingSystem::ADShowNativeCall();
    AdvertisingSystem::ADShowMobileType();
  }
  EXPECT_EQ(java.TakeCalls().size(), 6000u);
  JNIEnv* env = TestJvm::env();
  EXPECT_FALSE(env->ExceptionCheck());
  // Room for many more local references than the frame's own: none were left behind.
  ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
  env->PopLocalFrame(nullptr);
}

TEST_F(JniHostActivityTest, ANativeThreadIsAttachedForItsCallAndDetachedAfter) {
  HostCallStatus status = HostCallStatus::NoHost;
  jint afterwards = JNI_OK;
  std::thread native([&] {
    status = host.Call("ADShowAward1", std::vector<HostArg>{std::int32_t{5}});
    void* env = nullptr;
    afterwards = TestJvm::vm()->GetEnv(&env, JNI_VERSION_1_6);
  });
  native.join();
  EXPECT_EQ(status, HostCallStatus::Done);
  EXPECT_EQ(afterwards, JNI_EDETACHED);
  EXPECT_EQ(java.TakeCalls(), (std::vector<std::string>{"ADShowAward1(5)"}));
}

TEST_F(JniHostActivityTest, AHostClassThatIsNotThereDropsEveryRequest) {
  JniHostActivity missing(TestJvm::vm(), {.hostClass = "org/lanedash/test/NoSuchHost"});
  EXPECT_FALSE(missing.ready());
  EXPECT_TRUE(log.Contains("host class org/lanedash/test/NoSuchHost not found"));
  EXPECT_EQ(missing.Call("ADShowTable", {}), HostCallStatus::NoHost);

  JniHostActivity noField(TestJvm::vm(),
                          {.hostClass = TestHostHandle::kClass, .activityField = "activity"});
  EXPECT_FALSE(noField.ready());
  EXPECT_EQ(noField.Call("ADShowTable", {}), HostCallStatus::NoHost);
  EXPECT_TRUE(java.TakeCalls().empty());
}

TEST_F(JniHostActivityTest, RewardedReplyDoublesTheGemsOnTheMainThreadNotTheJavaOne) {
  ld::testing::RunScene scene;
  scene.engine().AddEndOfFrameHook([] { TickHost(1.0f / 60.0f); });
  scene.Load();
  scene.StartRun();
  for (int i = 0; i < 4; ++i) scene.gui().OnGemCollected();
  scene.manager().GameIsOver();
  scene.Run(1.7f);  // the summary has saved the gems
  const int saved = scene.store().GetInt("TotalDiamonds");

  scene.gui().DoubelGem();  // the double-gems button: "ADShowAward" with "Double"
  java.AwaitReplies();      // the host's own thread has handed the reply over
  EXPECT_EQ(java.TakeCalls(), (std::vector<std::string>{"ADShowNative()", "ADShowAward(Double)"}))
      << "the summary's native advert, then the rewarded one";
  EXPECT_EQ(host.pendingReplies(), 1u);
  EXPECT_EQ(scene.gui().gemsCollected, 4) << "the Java thread must not touch the game";

  scene.Step();
  EXPECT_EQ(host.pendingReplies(), 0u);
  EXPECT_EQ(scene.gui().gemsCollected, 8);
  EXPECT_EQ(scene.store().GetInt("TotalDiamonds"), saved + 4);
  EXPECT_TRUE(log.Contains("reward reply GamePlayGUI.DoubelGemCall_Back"));

  // A reply naming nothing in the scene is dropped with a line in the log.
  java.SendReply("NoSuchObject", "DoubelGemCall_Back");
  java.AwaitReplies();
  scene.Step();
  EXPECT_TRUE(log.Contains("no active scene object \"NoSuchObject\"; reply dropped"));
  EXPECT_EQ(scene.gui().gemsCollected, 8);
}

TEST_F(JniHostActivityTest, AReplyAfterTheGameHasGoneIsDropped) {
  auto late = std::make_unique<JniHostActivity>(TestJvm::vm(), TestConfig());
  late.reset();  // the game's host is gone; the native stays registered
  SetCurrentHost(nullptr);
  java.SendReply("GamePlayGUI", "DoubelGemCall_Back");
  java.AwaitReplies();  // no crash, no Java exception on the host's thread
  EXPECT_EQ(host.pendingReplies(), 0u);
}

TEST_F(JniHostActivityTest, TheAppsActivityTakesEveryRequestTheGameMakes) {
  // android/'s LaneDashActivity, compiled against stand-ins of the Android classes.
  constexpr const char* kActivity = "org/lanedash/game/LaneDashActivity";
  JNIEnv* env = TestJvm::env();
  jclass cls = env->FindClass(kActivity);
  ASSERT_NE(cls, nullptr);
  jfieldID current =
      env->GetStaticFieldID(cls, "currentActivity", "Lorg/lanedash/game/LaneDashActivity;");
  jobject activity = env->NewObject(cls, env->GetMethodID(cls, "<init>", "()V"));
  ASSERT_NE(activity, nullptr);
  env->SetStaticObjectField(cls, current, activity);

  JniHostActivity phone(TestJvm::vm(), {.hostClass = kActivity});
  ASSERT_TRUE(phone.ready());
  ASSERT_TRUE(phone.repliesRegistered());
  SetCurrentHost(&phone);
  const struct {
    const char* method;
    std::vector<HostArg> args;
  } requests[] = {
      {"ADShowTable", {}},
      {"ADShowNative", {}},
      {"ADShowNativeCall", {}},
      {"ADShowQuit", {}},
      {"ADShowMoreExciting", {}},
      {"ADShowMobileType", {}},
      {"hideBannerAd", {}},
      {"hideBannerAllAd", {}},
      {"ADShowAward", {std::string("x")}},
      {"ADShowAward1", {std::int32_t{1}}},
      {"YinSiZhengCe", {}},
  };
  for (const auto& r : requests)
    EXPECT_EQ(phone.Call(r.method, r.args), HostCallStatus::Done) << r.method;
  EXPECT_EQ(phone.pendingReplies(), 0u);
  // Its stand-in reward answers "Double" through the reply native.
  EXPECT_EQ(CallHost("ADShowAward", {std::string("Double")}), HostCallStatus::Done);
  EXPECT_EQ(phone.pendingReplies(), 1u);
  phone.Tick(0.0f);
  EXPECT_TRUE(log.Contains("no active scene object \"GamePlayGUI\"; reply dropped"));

  SetCurrentHost(&host);
  env->SetStaticObjectField(cls, current, nullptr);
  env->DeleteLocalRef(activity);
  env->DeleteLocalRef(cls);
}

}  // namespace
}  // namespace ld::services::jni
