#pragma once
// How the process takes memory from the system, set once at the very start of main().
namespace ld::sdl {

// Blocks of half a MiB and more (a sound being made, its mix, a large picture) come from and go
// back to the system directly. glibc would otherwise raise that threshold to the size of each large
// block freed, up to 32 MiB, and keep later ones on its heaps, where the start-up's temporary
// buffers stay resident once freed (about 1.5 MiB of the peak). Smaller blocks stay on the heap, so
// a frame's buffers (the instances, the rasterizer's bins) never map memory of their own: with a
// threshold of 32 KiB a frame took 3 ms longer. Does nothing off glibc.
void ApplyMemoryPolicy();

// Gives the system back the whole pages of freed memory inside the heaps: a text that changes
// every frame (a score) leaves its freed surfaces scattered between live blocks, where they would
// stay resident. Takes well under a millisecond; called every few seconds. Does nothing off glibc.
void ReturnFreedMemory();

}  // namespace ld::sdl
