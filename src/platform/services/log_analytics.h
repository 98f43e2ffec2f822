#pragma once
// The desktop analytics service: each design event becomes a log line and is kept in order.
#include <string>
#include <vector>

#include "platform/services/analytics_service.h"

namespace ld::services {

class LogAnalytics final : public AnalyticsService {
 public:
  void NewDesignEvent(std::string_view eventName) override;
  const std::vector<std::string>& events() const { return events_; }

 private:
  std::vector<std::string> events_;
};

}  // namespace ld::services
