#pragma once
// The engine's timed routines: each is resumed at most once a frame, in the routines stage, when
// its wait is over (scaled time for WaitForSeconds, the next frame for NextFrame).
#include <vector>

#include "platform/engine/routine.h"

namespace ld::engine {

class Component;

class RoutineRunner {
 public:
  // Room for the routines a run keeps going at once (props, flights' coin lines), so that starting
  // one mid-run grows nothing.
  RoutineRunner() { entries_.reserve(64); }

  // Runs the first step at once (up to its first wait); returns 0 when the routine finished there.
  RoutineId Start(Component& owner, Routine routine, double now, int frame);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  void Resume(double now, int frame);
  // Frees stopped and finished routines and those of objects being destroyed.
  void Collect();
  int activeCount() const;

 private:
  struct Entry {
    RoutineId id;
    Component* owner;
    Routine routine;
    double due;
    int lastFrame;  // the frame of the last resume: never twice in one frame
    bool waitFrame;
    bool stopped;
  };
  // Reads the wait the routine suspended on.
  static void TakeWait(Entry& entry, double now);

  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
};

}  // namespace ld::engine
