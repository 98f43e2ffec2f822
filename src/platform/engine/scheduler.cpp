#include "platform/engine/scheduler.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace ld::engine {

void Scheduler::Insert(const Call& call) {
  heap_.push_back(call);
  std::push_heap(heap_.begin(), heap_.end(), Later);
  // A drain never takes out more than the heap holds: growing both together keeps a frame in
  // which unusually many calls fall due from allocating.
  if (firing_.capacity() < heap_.capacity()) firing_.reserve(heap_.capacity());
}

void Scheduler::Schedule(Component& target, const NamedMethod& method, double due, float period) {
  Insert({due, nextSeq_++, &target, &method, period});
}

void Scheduler::Cancel(const Component& target, std::string_view name) {
  for (Call& c : heap_)
    if (c.target == &target && c.method->name == name) c.target = nullptr;
  // A call already taken out for this drain must not fire either.
  for (std::size_t i = firingIndex_; i < firing_.size(); ++i)
    if (firing_[i].target == &target && firing_[i].method->name == name)
      firing_[i].target = nullptr;
}

void Scheduler::CancelAll(const Component& target) {
  for (Call& c : heap_)
    if (c.target == &target) c.target = nullptr;
  for (std::size_t i = firingIndex_; i < firing_.size(); ++i)
    if (firing_[i].target == &target) firing_[i].target = nullptr;
}

bool Scheduler::IsPending(const Component& target, std::string_view name) const {
  for (const Call& c : heap_)
    if (c.target == &target && c.method->name == name) return true;
  for (std::size_t i = firingIndex_; i < firing_.size(); ++i)
    if (firing_[i].target == &target && firing_[i].method->name == name) return true;
  return false;
}

int Scheduler::pendingCount() const {
  return static_cast<int>(
      std::count_if(heap_.begin(), heap_.end(), [](const Call& c) { return c.target != nullptr; }));
}

void Scheduler::RunDue(double now) {
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    if (heap_.back().target) firing_.push_back(heap_.back());
    heap_.pop_back();
  }
  // firingIndex_ counts the calls already handled, so that Cancel and IsPending see only those
  // still to come. It is advanced before each call: the call may cancel itself or others.
  for (firingIndex_ = 0; firingIndex_ < firing_.size();) {
    const Call call = firing_[firingIndex_++];
    if (!call.target || call.target->gameObject().destroyed()) continue;
    // Re-armed before it runs, so that the method may cancel its own repetition.
    if (call.period > 0.0f)
      Insert({call.due + call.period, nextSeq_++, call.target, call.method, call.period});
    call.method->fn(*call.target);
  }
  firing_.clear();
  firingIndex_ = 0;
}

void Scheduler::DropDestroyed() {
  for (Call& c : heap_)
    if (c.target && c.target->gameObject().destroyed()) c.target = nullptr;
}

}  // namespace ld::engine
