// Second unit of the first library: the header table comes first, then the unit's own
// globals, and a per-thread scratch container that threads started after load use.
#define QE_LOADTIME_UNIT "first.B"
#include "tests/simcore/engine/Containers/LoadTime/LoadTimeUnitTable.h"

#include <cstdint>

#include "platform/basekit/kvl/vector.h"
#include "tests/simcore/engine/Containers/LoadTime/LoadTimeProbe.h"

namespace {

qe::test::LoadTimeTracer g_FirstB1("first.B.1");

struct FirstThreadScratch {
  kvl::vectorm<EMem::MEM_MULTISPHERE, std::uint64_t, kvl::vector_allocators::heap_allocator<std::uint64_t>, 4> inlineSlots;
  kvl::vectorm<EMem::MEM_NAVMESH_BUILD, std::uint64_t> heapOnly;
  qe::test::LoadTimeTracer tracer{"scratch"};
};

}  // namespace

// Looks at the calling thread's scratch set, then fills it so that its release matters.
extern "C" __attribute__((visibility("default"))) LoadTimeScratchProbe LoadTimeFirstProbeScratch() {
  thread_local FirstThreadScratch t_Scratch;
  LoadTimeScratchProbe probe{};
  probe.empty = t_Scratch.inlineSlots.empty() && t_Scratch.heapOnly.empty();
  probe.inlineOwner = t_Scratch.inlineSlots.mem_owner();
  probe.heapOwner = t_Scratch.heapOnly.mem_owner();
  probe.inlineMode = !t_Scratch.inlineSlots.is_dynamic();
  for (std::uint64_t i = 0; i < 40; ++i) {
    t_Scratch.inlineSlots.push_back(i);
    t_Scratch.heapOnly.push_back(i);
  }
  thread_local FirstThreadScratch* t_Seen = nullptr;
  probe.sameOnSecondCall = t_Seen == nullptr || t_Seen == &t_Scratch;
  t_Seen = &t_Scratch;
  return probe;
}
