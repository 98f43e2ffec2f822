#pragma once
// The analytics service: named design events ("Game Start ", "Game Pause ", ...), names used
// exactly, trailing spaces included.
#include <string_view>

namespace ld::services {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void NewDesignEvent(std::string_view eventName) = 0;
};

// The service the game records to; set by the app (or a test), not owned. Null when there is none.
AnalyticsService* CurrentAnalytics();
void SetCurrentAnalytics(AnalyticsService* service);

// Records to the current service; with none, the event is only logged.
void RecordDesignEvent(std::string_view eventName);

}  // namespace ld::services
