// The window's frame pacing: when the next frame is due, on time, a little late and after a stall.
#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace ld::sdl {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

TEST(FramePacer, EachFrameIsDueAPeriodAfterTheLastAndAStallStartsTheCountAgain) {
  const Clock::time_point t0{};
  const milliseconds period{16};
  const struct {
    const char* what;
    milliseconds now;  // after t0, when the frame was swapped
    milliseconds due;  // after t0, when the next frame is due
  } cases[] = {
      {"a quick frame waits for the rest of its period", milliseconds(5), milliseconds(16)},
      {"a frame a little late is due on the beat, to catch up", milliseconds(20),
       milliseconds(16)},
      {"up to a period late still keeps the beat", milliseconds(32), milliseconds(16)},
      {"a stall counts from now, with no burst after it", milliseconds(500), milliseconds(500)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FramePacer::NextDue(t0, t0 + c.now, period), t0 + c.due) << c.what;
}

}  // namespace
}  // namespace ld::sdl
