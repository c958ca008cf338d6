// The per-thread frame arena behind mdFrameAlloc / mdFrameRealloc / doDavavOziziDozur.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/basekit/logger/Assert.h"
#include "platform/dumpkit/DumpKit.h"

namespace {

constexpr std::size_t kFrameChunkBytes = 64 * 1024;

struct FrameChunk {
  unsigned char* base;
  std::size_t size;
};

// Chunks are only ever appended during a frame; a block never straddles two chunks. The newest
// block is remembered so the common "grow the vector I just filled" case stays in place.
struct FrameArena {
  std::vector<FrameChunk> chunks;
  std::size_t offset = 0;  // into chunks.back()
  unsigned char* lastBlock = nullptr;

  FrameArena() = default;
  FrameArena(const FrameArena&) = delete;
  FrameArena& operator=(const FrameArena&) = delete;
  ~FrameArena() {
    for (const FrameChunk& c : chunks) std::free(c.base);
  }

  // Aligned position for `bytes` in the current chunk, or null when it does not fit.
  unsigned char* FitInCurrent(std::size_t bytes, std::size_t alignment) const {
    if (chunks.empty()) return nullptr;
    const FrameChunk& c = chunks.back();
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(c.base) + offset;
    const std::uintptr_t aligned = (start + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
    const std::size_t used = static_cast<std::size_t>(aligned - reinterpret_cast<std::uintptr_t>(c.base));
    if (used > c.size || c.size - used < bytes) return nullptr;
    return c.base + used;
  }

  void* Allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes == 0) bytes = 1;  // distinct blocks get distinct addresses
    unsigned char* p = FitInCurrent(bytes, alignment);
    if (!p) {
      // malloc aligns to 16; larger alignments get the slack inside the chunk.
      const std::size_t size = bytes + alignment > kFrameChunkBytes ? bytes + alignment : kFrameChunkBytes;
      auto* base = static_cast<unsigned char*>(std::malloc(size));
      if (!base) return nullptr;
      chunks.push_back({base, size});
      offset = 0;
      p = FitInCurrent(bytes, alignment);
    }
    offset = static_cast<std::size_t>(p - chunks.back().base) + bytes;
    lastBlock = p;
    return p;
  }

  void Reset() {
    if (chunks.size() > 1) {
      std::size_t keep = 0;
      for (std::size_t i = 1; i < chunks.size(); ++i)
        if (chunks[i].size > chunks[keep].size) keep = i;
      for (std::size_t i = 0; i < chunks.size(); ++i)
        if (i != keep) std::free(chunks[i].base);
      const FrameChunk kept = chunks[keep];
      chunks.clear();
      chunks.push_back(kept);
    }
    offset = 0;
    lastBlock = nullptr;
  }
};

thread_local FrameArena t_FrameArena;

bool FrameIsPowerOfTwo(std::size_t v) { return v != 0 && (v & (v - 1)) == 0; }

}  // namespace

void* mdFrameAlloc(std::size_t bytes, std::size_t alignment) {
  SC_ASSERT(FrameIsPowerOfTwo(alignment));
  return t_FrameArena.Allocate(bytes, alignment);
}

void* mdFrameRealloc(void* old, std::size_t oldBytes, std::size_t newBytes, std::size_t alignment) {
  SC_ASSERT(FrameIsPowerOfTwo(alignment));
  FrameArena& arena = t_FrameArena;
  if (!old) return arena.Allocate(newBytes, alignment);
  if (newBytes <= oldBytes) return old;
  auto* p = static_cast<unsigned char*>(old);
  if (p == arena.lastBlock && !arena.chunks.empty()) {
    const FrameChunk& c = arena.chunks.back();
    const std::size_t start = static_cast<std::size_t>(p - c.base);
    if (c.size - start >= newBytes) {
      arena.offset = start + newBytes;
      return old;
    }
  }
  void* block = arena.Allocate(newBytes, alignment);
  if (block && oldBytes) std::memcpy(block, old, oldBytes);
  return block;
}

void doDavavOziziDozur() { t_FrameArena.Reset(); }
