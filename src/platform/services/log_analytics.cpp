#include "platform/services/log_analytics.h"

#include "platform/engine/log.h"

namespace ld::services {

void LogAnalytics::NewDesignEvent(std::string_view eventName) {
  events_.emplace_back(eventName);
  // Quoted so that the trailing space of the event names stays visible.
  engine::Log("Analytics", "design event \"" + std::string(eventName) + "\"");
}

}  // namespace ld::services
