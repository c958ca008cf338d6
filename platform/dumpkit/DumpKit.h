#pragma once
// dumpkit: per-frame allocators and memory dumps.
#include <cstddef>

class CJobManager;

// The process-wide job manager, set by whoever creates it; null before that.
extern CJobManager* g_MDJobManager;

// Per-frame allocation: a bump arena per thread. Blocks stay valid until the same thread calls
// doDavavOziziDozur and are never freed one by one. `alignment` is a power of two (1..4096).
// Returns null only when the process is out of memory; 0 bytes gives a valid unique pointer.
void* mdFrameAlloc(std::size_t bytes, std::size_t alignment);

// Grows or shrinks a frame block, keeping min(oldBytes, newBytes) bytes. A null `old` allocates.
// The newest block of the arena grows in place when it fits; otherwise a new block is taken
// and the old one is simply abandoned until the reset. Null only when out of memory.
void* mdFrameRealloc(void* old, std::size_t oldBytes, std::size_t newBytes, std::size_t alignment);

// Resets the calling thread's frame arena: every block it handed out becomes invalid. Keeps
// the largest chunk for the next frame and releases the others.
void doDavavOziziDozur();
