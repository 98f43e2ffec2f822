#pragma once
// The activity hosting the game: methods called by name with string and integer arguments (adverts,
// the privacy-policy page). The call blocks until the method returns; its outcome goes back to the
// caller, which may ignore it.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace ld::services {

using HostArg = std::variant<std::string, std::int32_t>;

enum class HostCallStatus {
  Done,            // the host ran the method
  NoHost,          // no host activity is installed
  NoSuchMethod,    // the host has no method of that name
  WrongArguments,  // it has one, but not for these arguments
  Failed,          // the method raised an error
};

std::string_view ToString(HostCallStatus status);

class HostActivity {
 public:
  virtual ~HostActivity() = default;
  virtual HostCallStatus Call(std::string_view method, std::span<const HostArg> args) = 0;
  // Once a frame with the frame's unscaled time: a host that answers later (a rewarded advert
  // finishing) does it from here, on the main thread.
  virtual void Tick(float /*unscaledDeltaTime*/) {}
  // Whether the host shows the player real adverts (a phone's activity does; the desktop stand-in
  // answers a rewarded advert at once and shows nothing).
  virtual bool showsAdverts() const { return true; }
};

// The host the game calls; set by the app (or a test), not owned. Null when there is none.
HostActivity* CurrentHost();
void SetCurrentHost(HostActivity* host);

// Calls the current host; NoHost when there is none.
HostCallStatus CallHost(std::string_view method, std::initializer_list<HostArg> args = {});
// Ticks the current host, if any; the app calls it once a frame (an end-of-frame hook).
void TickHost(float unscaledDeltaTime);

}  // namespace ld::services
