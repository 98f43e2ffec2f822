/*
 * Holds the one pointer to the current analytics service and forwards design events to it; whoever
 * sets it must replace it, or set null, before that service is destroyed.
 */
#include "platform/services/analytics_service.h"

#include <string>

#include "platform/engine/log.h"

namespace ld::services {

namespace {
AnalyticsService* g_analytics = nullptr;
}

AnalyticsService* CurrentAnalytics() {
  return g_analytics;
}
void SetCurrentAnalytics(AnalyticsService* service) {
  g_analytics = service;
}

void RecordDesignEvent(std::string_view eventName) {
  if (g_analytics) {
    g_analytics->NewDesignEvent(eventName);
    return;
  }
  engine::Log("Analytics",
              "no analytics service; design event \"" + std::string(eventName) + "\" dropped");
}

}  // namespace ld::services
