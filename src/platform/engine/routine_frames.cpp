// The store of finished routines' frames. Frames are grouped by size, rounded up to 64 bytes; a
// finished frame goes on its group's free list, and the next routine of that size takes it. Main
// thread only, as every routine is. Frames larger than the largest group are not kept.
#include <array>
#include <cstddef>
#include <new>

#include "platform/engine/routine.h"

namespace ld::engine {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kGroups = 32;  // frames up to 2 KiB are kept
constexpr std::size_t kKeptPerGroup = 64;

struct FreeFrame {
  FreeFrame* next;
};

struct Group {
  FreeFrame* head = nullptr;
  std::size_t count = 0;
};

std::array<Group, kGroups>& Groups() {
  static std::array<Group, kGroups> groups;
  return groups;
}

std::size_t GroupOf(std::size_t size) {
  return (size + kGrain - 1) / kGrain;  // 1 .. ; 0 for an empty frame is never asked for
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t group = GroupOf(size);
  if (group < kGroups) {
    Group& g = Groups()[group];
    if (g.head) {
      FreeFrame* frame = g.head;
      g.head = frame->next;
      --g.count;
      return frame;
    }
    return ::operator new(group* kGrain);
  }
  return ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t group = GroupOf(size);
  if (group < kGroups && Groups()[group].count < kKeptPerGroup) {
    Group& g = Groups()[group];
    g.head = new (frame) FreeFrame{g.head};
    ++g.count;
    return;
  }
  ::operator delete(frame);
}

}  // namespace ld::engine
