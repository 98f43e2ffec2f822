// Requests to the host activity: names, arguments, debug lines, and swallowed failures.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/services/host_activity.h"
#include "services/advertising_system.h"

namespace ld {
namespace {

// Records each request as one line of text, then answers with the chosen status or throws, so a
// test can play a working, refusing or failing host.
class FakeHost : public services::HostActivity {
 public:
  std::vector<std::string> calls;
  services::HostCallStatus status = services::HostCallStatus::Done;
  bool throws = false;
  services::HostCallStatus Call(std::string_view method,
                                std::span<const services::HostArg> args) override {
    // The arguments follow the name, with strings in quotes and integers bare: "Double" gives
    // ADShowAward 'Double', and 3 gives ADShowAward1 3. A string "3" would therefore not pass for
    // the number.
    std::string call(method);
    for (const auto& a : args) {
      // Appended piece by piece: "x" + str + "y" trips a false -Wrestrict in GCC 12.
      call += ' ';
      if (const auto* s = std::get_if<std::string>(&a))
        call.append(1, '\'').append(*s).append(1, '\'');
      else
        call += std::to_string(std::get<std::int32_t>(a));
    }
    // Recorded before the throw, so a request that fails is still counted.
    calls.push_back(call);
    if (throws) throw std::runtime_error("host failed");
    return status;
  }
};

// The current host is global. Clearing it in the destructor also covers an ASSERT that returns
// early, and declaring the scope after the fake clears the pointer before the fake is destroyed.
struct HostScope {
  explicit HostScope(services::HostActivity* host) { services::SetCurrentHost(host); }
  ~HostScope() { services::SetCurrentHost(nullptr); }
};

TEST(AdvertisingSystem, EachRequestCallsItsHostMethodWithItsArgument) {
  struct Case {
    std::function<void()> request;
    const char* call;
    bool logged;
  };
  // The expected text is the host's method name, which can differ from the function's: hideBanner
  // calls hideBannerAd. The flag tells whether the request also writes a debug line.
  const Case cases[] = {
      {AdvertisingSystem::ADShowTable, "ADShowTable", true},
      {AdvertisingSystem::ADShowNative, "ADShowNative", true},
      {AdvertisingSystem::ADShowNativeCall, "ADShowNativeCall", true},
      {AdvertisingSystem::ADShowQuit, "ADShowQuit", false},
      {AdvertisingSystem::ADShowMoreExciting, "ADShowMoreExciting", true},
      {AdvertisingSystem::ADShowMobileType, "ADShowMobileType", true},
      {AdvertisingSystem::hideBanner, "hideBannerAd", false},
      {AdvertisingSystem::hideBannerAll, "hideBannerAllAd", false},
      {[] { AdvertisingSystem::ADShowAward("Double"); }, "ADShowAward 'Double'", true},
      {[] { AdvertisingSystem::ADShowAward1(3); }, "ADShowAward1 3", true},
      {AdvertisingSystem::YinSiZhengCe, "YinSiZhengCe", true},
  };
  for (const Case& c : cases) {
    // A new host and log for each case keep one request's call or debug line from satisfying the
    // next.
    FakeHost host;
    HostScope scope(&host);
    engine::LogCapture log;
    c.request();
    ASSERT_EQ(host.calls.size(), 1u) << c.call;
    EXPECT_EQ(host.calls[0], c.call);
    // Cuts at the first space, so ADShowAward 'Double' gives ADShowAward. With no space, find
    // returns npos and substr keeps the whole name.
    const std::string method = std::string(c.call).substr(0, std::string(c.call).find(' '));
    EXPECT_EQ(log.Contains(method), c.logged) << c.call;
  }
}

TEST(AdvertisingSystem, FailuresAreSwallowed) {
  {
    HostScope none(nullptr);
    AdvertisingSystem::ADShowNative();  // no host: nothing happens
  }
  FakeHost host;
  HostScope scope(&host);
  host.status = services::HostCallStatus::NoSuchMethod;
  AdvertisingSystem::ADShowMobileType();
  host.throws = true;
  EXPECT_NO_THROW(AdvertisingSystem::ADShowTable());
  // Both requests reached the host, the one answered NoSuchMethod and the one that threw, so the
  // failures were swallowed and not avoided by skipping the call.
  EXPECT_EQ(host.calls.size(), 2u);
}

}  // namespace
}  // namespace ld
