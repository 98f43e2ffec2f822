#pragma once
// Counts every heap allocation of the program that includes this header. The global allocation
// functions are replaced, all of them, so that each form of new is freed by its own form of
// delete: plain, array, sized, nothrow, over-aligned. Include it from exactly one source file of a
// program; the replacements are ordinary (not inline) definitions, as the language requires.
//
// All are kept out of line: inlined into a caller, GCC sees the malloc inside new and the free
// inside delete and reports them as a mismatched pair (-Wmismatched-new-delete).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace ld::bench {

// Heap allocations so far, of every thread.
inline std::atomic<unsigned long long> allocationCount{0};
// Called after every counted allocation when set; the soak tool prints call stacks from here.
inline void (*onAllocation)() = nullptr;

inline unsigned long long Allocations() {
  return allocationCount.load(std::memory_order_relaxed);
}

namespace detail {

[[gnu::noinline]] inline void* Allocate(std::size_t size, std::size_t align) noexcept {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  void* p = nullptr;
  if (align <= alignof(std::max_align_t)) {
    p = std::malloc(size);
  } else {
    // aligned_alloc wants a size that is a multiple of the alignment.
    p = std::aligned_alloc(align, (size + align - 1) & ~(align - 1));
  }
  if (onAllocation) onAllocation();
  return p;
}

[[gnu::noinline]] inline void* AllocateOrThrow(std::size_t size, std::size_t align) {
  if (void* p = Allocate(size, align)) return p;
  throw std::bad_alloc();
}

[[gnu::noinline]] inline void Free(void* p) noexcept {
  std::free(p);
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

}  // namespace detail
}  // namespace ld::bench

// NOLINTBEGIN(misc-new-delete-overloads)
[[gnu::noinline]] void* operator new(std::size_t size) {
  return ld::bench::detail::AllocateOrThrow(size, ld::bench::detail::kPlain);
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  return ld::bench::detail::AllocateOrThrow(size, ld::bench::detail::kPlain);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return ld::bench::detail::Allocate(size, ld::bench::detail::kPlain);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return ld::bench::detail::Allocate(size, ld::bench::detail::kPlain);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align) {
  return ld::bench::detail::AllocateOrThrow(size, static_cast<std::size_t>(align));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t align) {
  return ld::bench::detail::AllocateOrThrow(size, static_cast<std::size_t>(align));
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align,
                                     const std::nothrow_t&) noexcept {
  return ld::bench::detail::Allocate(size, static_cast<std::size_t>(align));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t align,
                                       const std::nothrow_t&) noexcept {
  return ld::bench::detail::Allocate(size, static_cast<std::size_t>(align));
}

[[gnu::noinline]] void operator delete(void* p) noexcept {
  ld::bench::detail::Free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
  ld::bench::detail::Free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  ld::bench::detail::Free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
  ld::bench::detail::Free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
  ld::bench::detail::Free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
  ld::bench::detail::Free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
  ld::bench::detail::Free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept {
  ld::bench::detail::Free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  ld::bench::detail::Free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  ld::bench::detail::Free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  ld::bench::detail::Free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t,
                                         const std::nothrow_t&) noexcept {
  ld::bench::detail::Free(p);
}
// NOLINTEND(misc-new-delete-overloads)
