#pragma once
// Requests to the host activity by method name: adverts and the privacy-policy page. Fire and
// forget: every failure (no host, no such method, an error inside it) is swallowed.
#include <cstdint>
#include <string_view>

namespace ld {

class AdvertisingSystem {
 public:
  static void ADShowTable();
  static void ADShowNative();
  static void ADShowNativeCall();
  static void ADShowQuit();
  static void ADShowMoreExciting();
  static void ADShowMobileType();
  static void hideBanner();
  static void hideBannerAll();
  static void ADShowAward(std::string_view award);
  static void ADShowAward1(std::int32_t award);
  static void YinSiZhengCe();
  // Whether the host shows real adverts: where it does not (a desktop), nothing speaks of them.
  static bool ShowsAdverts();
};

}  // namespace ld
