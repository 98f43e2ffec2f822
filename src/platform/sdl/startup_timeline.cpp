/*
 * Collects named moments of the start-up in one process-wide list and prints how long each step
 * took. Mark appends a time stamp under the mutex, Finish closes the list, and Report walks it,
 * subtracting from each mark the one before. LaunchNs settles the zero point on its first call and
 * keeps it.
 */
#include "platform/sdl/startup_timeline.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <vector>

namespace ld::sdl {
namespace {

struct Moment {
  const char* what;
  double ns;
};

struct Timeline {
  std::mutex mutex;  // background start-up work marks too
  std::vector<Moment> marks;
  double launchNs = -1.0;
  bool closed = false;
};

Timeline& TheTimeline() {
  static Timeline timeline;
  return timeline;
}

double LaunchFromEnvironment(double now) {
  if (const char* launch = std::getenv("LD_LAUNCH_NS"); launch && *launch) {
    char* end = nullptr;
    const double ns = std::strtod(launch, &end);
    // Trailing characters, or a time later than now, reject the value.
    if (end && *end == '\0' && ns > 0.0 && ns <= now) return ns;
  }
  return now;
}

}  // namespace

double StartupTimeline::NowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

double StartupTimeline::LaunchNs() {
  Timeline& t = TheTimeline();
  const std::lock_guard lock(t.mutex);
  if (t.launchNs < 0.0) t.launchNs = LaunchFromEnvironment(NowNs());
  return t.launchNs;
}

void StartupTimeline::Mark(const char* what) {
  const double now = NowNs();
  // Called before the lock is taken: LaunchNs locks the same non-recursive mutex.
  LaunchNs();
  Timeline& t = TheTimeline();
  const std::lock_guard lock(t.mutex);
  if (t.closed) return;
  t.marks.push_back({what, now});
}

void StartupTimeline::Finish() {
  Timeline& t = TheTimeline();
  const std::lock_guard lock(t.mutex);
  t.closed = true;
}

std::string StartupTimeline::Report() {
  const double launch = LaunchNs();
  Timeline& t = TheTimeline();
  const std::lock_guard lock(t.mutex);
  if (t.marks.empty()) return {};
  std::string out = "start-up ms:";
  double last = launch;
  // Marks 40 and 43 ms after launch print as "libraries 40, saves 3 (43 in all)". The clamp covers
  // a first mark stamped just before LaunchNs read its fallback.
  for (std::size_t i = 0; i < t.marks.size(); ++i) {
    char part[96];
    std::snprintf(part, sizeof part, "%s %s %.0f", i ? "," : "", t.marks[i].what,
                  std::max(0.0, t.marks[i].ns - last) / 1e6);
    out += part;
    last = t.marks[i].ns;
  }
  char total[64];
  std::snprintf(total, sizeof total, " (%.0f in all)", (last - launch) / 1e6);
  return out + total;
}

}  // namespace ld::sdl
