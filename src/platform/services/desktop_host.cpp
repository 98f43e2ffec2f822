/*
 * Answers host calls by checking the method name against a fixed table and the arguments against
 * that entry's signature. An accepted call is recorded and logged, and the rewarded award also
 * starts a countdown in advertLeft_. Tick runs that countdown down and sends the reply once, on
 * the tick that reaches zero.
 */
#include "platform/services/desktop_host.h"

#include <array>

#include "platform/engine/log.h"
#include "platform/services/host_reply.h"

namespace ld::services {

namespace {

constexpr std::string_view kModule = "DesktopHost";

enum class Signature { None, OneString, OneInt };

struct Method {
  std::string_view name;
  Signature signature;
};

// The methods the host activity implements; anything else (e.g. "ADShowMobileType") is unknown.
constexpr std::array kMethods{
    Method{"ADShowTable", Signature::None},        Method{"ADShowNative", Signature::None},
    Method{"ADShowNativeCall", Signature::None},   Method{"ADShowQuit", Signature::None},
    Method{"ADShowMoreExciting", Signature::None}, Method{"hideBannerAd", Signature::None},
    Method{"hideBannerAllAd", Signature::None},    Method{"ADShowAward", Signature::OneString},
    Method{"ADShowAward1", Signature::OneInt},     Method{"YinSiZhengCe", Signature::None},
};

// Count and type must fit exactly, with no conversion: the string "1" is refused where OneInt is
// wanted. The size test comes first, so args[0] is not read from an empty span.
bool Matches(Signature signature, std::span<const HostArg> args) {
  switch (signature) {
    case Signature::None:
      return args.empty();
    case Signature::OneString:
      return args.size() == 1 && std::holds_alternative<std::string>(args[0]);
    case Signature::OneInt:
      return args.size() == 1 && std::holds_alternative<std::int32_t>(args[0]);
  }
  return false;
}

// Strings are written without quotes, so a call reads ADShowAward(Double).
std::string Describe(std::string_view method, std::span<const HostArg> args) {
  std::string text(method);
  text += '(';
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += ", ";
    if (const auto* s = std::get_if<std::string>(&args[i]))
      text += *s;
    else
      text += std::to_string(std::get<std::int32_t>(args[i]));
  }
  text += ')';
  return text;
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostConfig config) : config_(std::move(config)) {}

HostCallStatus DesktopHost::Call(std::string_view method, std::span<const HostArg> args) {
  const std::string call = Describe(method, args);
  const Method* found = nullptr;
  for (const Method& m : kMethods)
    if (m.name == method) found = &m;
  if (!found) {
    engine::LogWarning(kModule, call + ": no such method");
    return HostCallStatus::NoSuchMethod;
  }
  if (!Matches(found->signature, args)) {
    engine::LogWarning(kModule, call + ": wrong arguments");
    return HostCallStatus::WrongArguments;
  }
  calls_.push_back(call);
  engine::Log(kModule, call);

  // std::get cannot throw here, because Matches has already required exactly one string for this
  // method.
  if (method == "ADShowAward" && std::get<std::string>(args[0]) == kRewardedAward) {
    // One advert at a time: a second request while one shows earns no second reward.
    if (advertShowing()) {
      engine::Log(kModule, "an advert is already showing; request ignored");
    } else {
      // A zero or negative setting becomes 0.001, since at zero Tick would return early and the
      // reply would not be sent.
      advertLeft_ = config_.advertSeconds > 0.0f ? config_.advertSeconds : 0.001f;
    }
  }
  return HostCallStatus::Done;
}

void DesktopHost::Tick(float unscaledDeltaTime) {
  if (!advertShowing()) return;
  // A negative delta counts as zero. From 1.5, ticks of 0.5 leave 1.0, 0.5 and 0, so the third one
  // replies.
  advertLeft_ -= unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0f;
  if (advertShowing()) return;
  // Cleared before the reply, so an advert requested from inside the reply keeps its new
  // countdown.
  advertLeft_ = 0.0f;
  // The advert was watched: reply by name, as the real host does through the engine.
  DeliverHostReply(kModule, config_.replyObject, config_.replyMethod);
}

}  // namespace ld::services
