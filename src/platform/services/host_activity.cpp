/*
 * Routes host calls and frame ticks through one global pointer, so callers need no null check of
 * their own.
 */
#include "platform/services/host_activity.h"

namespace ld::services {

namespace {
HostActivity* g_host = nullptr;
}

std::string_view ToString(HostCallStatus status) {
  switch (status) {
    case HostCallStatus::Done:
      return "done";
    case HostCallStatus::NoHost:
      return "no host activity";
    case HostCallStatus::NoSuchMethod:
      return "no such method";
    case HostCallStatus::WrongArguments:
      return "wrong arguments";
    case HostCallStatus::Failed:
      return "failed";
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return "unknown";
}

HostActivity* CurrentHost() {
  return g_host;
}
void SetCurrentHost(HostActivity* host) {
  g_host = host;
}

HostCallStatus CallHost(std::string_view method, std::initializer_list<HostArg> args) {
  if (!g_host) return HostCallStatus::NoHost;
  // The span only views the caller's argument list, so a host must copy any argument it keeps
  // after returning.
  return g_host->Call(method, std::span<const HostArg>(args.begin(), args.size()));
}

void TickHost(float unscaledDeltaTime) {
  if (g_host) g_host->Tick(unscaledDeltaTime);
}

}  // namespace ld::services
