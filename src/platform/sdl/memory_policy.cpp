/*
 * Adjusts glibc's allocator: one call fixes the size from which blocks are mapped separately, the
 * other trims freed heap pages.
 */
#include "platform/sdl/memory_policy.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ld::sdl {

void ApplyMemoryPolicy() {
#if defined(__GLIBC__)
  constexpr int kLargeBlock = 512 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace ld::sdl
