#pragma once
// The per-thread scratch containers and records of this library.
//
// Each thread gets its own set, built the first time the thread asks for it and released
// when the thread ends. The containers start empty with their memory owner tags; callers
// clear what they use; a set is never shared between threads.
#include <cstdint>

#include "platform/basekit/kvl/vector.h"

// Two zeroed words followed by a flag that starts set.
struct LoadTimeFlaggedPair {
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  std::uint8_t flag = 1;
};

struct LoadTimeZeroTriple {
  std::uint64_t words[3] = {0, 0, 0};
};

// 48 cleared bytes followed by a member that starts at 1.
struct LoadTimeClearedBlock {
  std::uint8_t bytes[48] = {};
  std::uint64_t next = 1;
};

struct LoadTimeThreadScratch {
  static constexpr unsigned kInlineSlots = 16;

  kvl::vectorm<EMem::MEM_ANIM_EDITOR, void*, kvl::vector_allocators::heap_allocator<void*>, kInlineSlots> animEditor;
  kvl::vectorm<EMem::MEM_NAVMESH_BUILD, void*> navBuild[3];
  kvl::vectorm<EMem::MEM_NAVMESH_BUILD, void*, kvl::vector_allocators::heap_allocator<void*>, kInlineSlots> navBuildInline;
  kvl::vectorm<EMem::MEM_MULTISPHERE, void*, kvl::vector_allocators::heap_allocator<void*>, kInlineSlots> multisphere;
  LoadTimeFlaggedPair flaggedPairs[4];
  LoadTimeZeroTriple zeroTriple;
  LoadTimeClearedBlock clearedBlock;
};

// The calling thread's scratch set; built on the thread's first call, released at its end.
// Cannot fail.
LoadTimeThreadScratch& GetThreadScratch();
// True when the calling thread's set has been built (a test and diagnostics aid).
bool HasThreadScratch();
