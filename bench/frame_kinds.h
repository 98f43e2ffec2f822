#pragma once
// The heap allocations of a run's frames, sorted by what each frame did: made scene objects (a
// block, a power-up or letter, a pooled object), wrote to the saves (a letter taken, an objective
// met, the records at a run's end), or neither, the frames that should take nothing. The caller
// reads the allocation count (counting_allocator.h, included by one file of a program) around
// each frame.
#include <benchmark/benchmark.h>

#include "bot_run.h"

namespace ld::bench {

class FrameKinds {
 public:
  // Just before the frame, with the allocations so far.
  void Begin(BotRun& run, unsigned long long allocationsNow) {
    newest_ = NewestObjects(run.engine());
    writes_ = run.saveWrites();
    before_ = allocationsNow;
  }
  // Just after it.
  void End(BotRun& run, unsigned long long allocationsNow) {
    const unsigned long long made = allocationsNow - before_;
    all_ += made;
    ++frames_;
    if (newest_.CreatedSince(run.engine())) {
      ++making_;
      makingAllocations_ += made;
    } else if (run.saveWrites() != writes_) {
      ++saving_;
      savingAllocations_ += made;
    }
  }

  // The counters, filled after the frames (their map allocates).
  void Report(benchmark::State& state) const {
    const auto per = [](unsigned long long n, long long frames) {
      return frames > 0 ? static_cast<double>(n) / static_cast<double>(frames) : 0.0;
    };
    const long long quiet = frames_ - making_ - saving_;
    state.counters["allocs_per_frame"] = per(all_, frames_);
    state.counters["allocs_per_frame_making_nothing"] =
        per(all_ - makingAllocations_ - savingAllocations_, quiet);
    state.counters["allocs_per_saving_frame"] = per(savingAllocations_, saving_);
    state.counters["frames_making_objects_per_1k"] =
        1000.0 * per(static_cast<unsigned long long>(making_), frames_);
  }

 private:
  NewestObjects newest_;
  long long writes_ = 0;
  unsigned long long before_ = 0;
  long long frames_ = 0, making_ = 0, saving_ = 0;
  unsigned long long all_ = 0, makingAllocations_ = 0, savingAllocations_ = 0;
};

}  // namespace ld::bench
