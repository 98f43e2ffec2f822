/*
 * Passes game requests to the host activity by method name, through one helper that logs on demand
 * and catches whatever the call throws. The class keeps no state, and a caller gets no sign of
 * success or failure; ShowsAdverts is the one method that reads an answer back.
 */
#include "services/advertising_system.h"

#include <exception>
#include <string>

#include "platform/engine/log.h"
#include "platform/services/host_activity.h"

namespace ld {

namespace {

// Fire and forget: the game continues as if the request had been made, whatever the host did.
void Request(std::string_view method, bool logIt, std::initializer_list<services::HostArg> args) {
  // Logged before the call, so the line appears even when the host then fails.
  if (logIt) engine::Log("AdvertisingSystem", method);
  try {
    (void)services::CallHost(method, args);
  } catch (const std::exception&) {
    // A failing host request changes nothing in the game.
  } catch (...) {
  }
}

}  // namespace

void AdvertisingSystem::ADShowTable() {
  Request("ADShowTable", true, {});
}
void AdvertisingSystem::ADShowNative() {
  Request("ADShowNative", true, {});
}
void AdvertisingSystem::ADShowNativeCall() {
  Request("ADShowNativeCall", true, {});
}
void AdvertisingSystem::ADShowQuit() {
  Request("ADShowQuit", false, {});
}
void AdvertisingSystem::ADShowMoreExciting() {
  Request("ADShowMoreExciting", true, {});
}
void AdvertisingSystem::ADShowMobileType() {
  Request("ADShowMobileType", true, {});
}
// The host's name for this differs from the method's, and the string is what the host is asked
// for.
void AdvertisingSystem::hideBanner() {
  Request("hideBannerAd", false, {});
}
void AdvertisingSystem::hideBannerAll() {
  Request("hideBannerAllAd", false, {});
}
void AdvertisingSystem::ADShowAward(std::string_view award) {
  Request("ADShowAward", true, {services::HostArg(std::string(award))});
}
void AdvertisingSystem::ADShowAward1(std::int32_t award) {
  Request("ADShowAward1", true, {services::HostArg(award)});
}
bool AdvertisingSystem::ShowsAdverts() {
  // No current host counts as no adverts.
  const services::HostActivity* host = services::CurrentHost();
  return host && host->showsAdverts();
}

void AdvertisingSystem::YinSiZhengCe() {
  Request("YinSiZhengCe", true, {});
}

}  // namespace ld
