#include "platform/engine/routine_runner.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace ld::engine {

void RoutineRunner::TakeWait(Entry& entry, double now) {
  auto& promise = entry.routine.handle().promise();
  entry.waitFrame = promise.wait != Routine::promise_type::Wait::Seconds;
  entry.due = entry.waitFrame ? now : now + static_cast<double>(promise.seconds);
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine, double now, int frame) {
  if (routine.done()) return 0;
  const RoutineId id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  // The entry goes in first: the first step may stop this very routine or start others.
  entries_.push_back({id, &owner, std::move(routine), now, frame, true, false});
  Routine::Handle handle = entries_.back().routine.handle();
  handle.resume();
  // Find it again: starting other routines in the first step may have moved the vector.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->id != id) continue;
    if (handle.done())
      it->stopped = true;
    else if (!it->stopped)
      TakeWait(*it, now);
    return it->stopped ? 0 : id;
  }
  return 0;
}

void RoutineRunner::Stop(RoutineId id) {
  if (id == 0) return;
  // Only marked: the routine may be the one running now, and its frame must outlive this call.
  for (Entry& e : entries_)
    if (e.id == id) e.stopped = true;
}

void RoutineRunner::StopAll(const Component& owner) {
  for (Entry& e : entries_)
    if (e.owner == &owner) e.stopped = true;
}

void RoutineRunner::Resume(double now, int frame) {
  // Routines started during this stage have a newer lastFrame and are left for the next frame.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry* e = &entries_[i];
    if (e->stopped || e->lastFrame == frame) continue;
    if (e->owner->gameObject().destroyed()) {
      e->stopped = true;
      continue;
    }
    if (!e->waitFrame && now < e->due) continue;
    e->lastFrame = frame;
    Routine::Handle handle = e->routine.handle();
    handle.resume();
    e = &entries_[i];
    if (handle.done())
      e->stopped = true;
    else if (!e->stopped)
      TakeWait(*e, now);
  }
  Collect();
}

void RoutineRunner::Collect() {
  std::erase_if(entries_,
                [](const Entry& e) { return e.stopped || e.owner->gameObject().destroyed(); });
}

int RoutineRunner::activeCount() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace ld::engine
