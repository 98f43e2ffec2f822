#pragma once
// Calls by name that fall due later: one queue for the whole engine, ordered by due time (then by
// scheduling order), drained once a frame after the frame ticks. Each entry keeps the resolved
// table entry, so nothing is looked up or copied by name when it fires; once the queue has grown to
// its working size, scheduling and firing allocate nothing.
//
// The queue is a binary heap: every pooled obstacle re-arms a repeating call each second, so a
// re-arm must not shift the whole queue. A cancelled call stays in the heap as an empty entry
// (target null) until its due time comes round; cancelling is rare next to firing.
#include <cstdint>
#include <string_view>
#include <vector>

namespace ld::engine {

class Component;
struct NamedMethod;

class Scheduler {
 public:
  // period > 0 makes a repeating call, re-armed each time it fires.
  void Schedule(Component& target, const NamedMethod& method, double due, float period);
  void Cancel(const Component& target, std::string_view name);
  void CancelAll(const Component& target);
  bool IsPending(const Component& target, std::string_view name) const;
  // Fires every call due at or before `now`, in due order. Calls scheduled while firing wait for
  // the next drain, so a call that re-schedules itself cannot spin inside one frame.
  void RunDue(double now);
  // Forgets the calls of components whose objects are being destroyed (before they are freed).
  void DropDestroyed();
  int pendingCount() const;

 private:
  struct Call {
    double due;
    std::uint64_t seq;
    Component* target;  // null once cancelled
    const NamedMethod* method;
    float period;
  };
  // Heap order: the call that is due first (and was scheduled first among equals) on top.
  static bool Later(const Call& a, const Call& b) {
    return a.due > b.due || (a.due == b.due && a.seq > b.seq);
  }
  void Insert(const Call& call);

  std::vector<Call> heap_;
  std::vector<Call> firing_;  // the calls of the drain in progress, in due order
  std::size_t firingIndex_ = 0;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace ld::engine
