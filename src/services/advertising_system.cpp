#include "services/advertising_system.h"

#include <string>

#include "platform/engine/log.h"

namespace ld {

namespace {

// Wired to the host activity once its interface exists; until then every request is dropped.
void CallHost(std::string_view method, bool logIt) {
  if (logIt) engine::Log("AdvertisingSystem", method);
}

}  // namespace

void AdvertisingSystem::ADShowTable() { CallHost("ADShowTable", true); }
void AdvertisingSystem::ADShowNative() { CallHost("ADShowNative", true); }
void AdvertisingSystem::ADShowNativeCall() { CallHost("ADShowNativeCall", true); }
void AdvertisingSystem::ADShowQuit() { CallHost("ADShowQuit", false); }
void AdvertisingSystem::ADShowMoreExciting() { CallHost("ADShowMoreExciting", true); }
void AdvertisingSystem::ADShowMobileType() { CallHost("ADShowMobileType", true); }
void AdvertisingSystem::hideBanner() { CallHost("hideBannerAd", false); }
void AdvertisingSystem::hideBannerAll() { CallHost("hideBannerAllAd", false); }
void AdvertisingSystem::ADShowAward(std::string_view) { CallHost("ADShowAward", true); }
void AdvertisingSystem::ADShowAward1(std::int32_t) { CallHost("ADShowAward1", true); }
void AdvertisingSystem::YinSiZhengCe() { CallHost("YinSiZhengCe", true); }

}  // namespace ld
