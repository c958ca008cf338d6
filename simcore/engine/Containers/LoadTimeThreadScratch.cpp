#include "simcore/engine/Containers/LoadTimeThreadScratch.h"

namespace {

// Per-thread flag: the set is built once per thread and never again on that thread.
thread_local bool t_ScratchBuilt = false;

LoadTimeThreadScratch& ScratchOfThisThread() {
  // Built on first use by this thread; its destructor runs when the thread ends.
  thread_local LoadTimeThreadScratch t_Scratch;
  t_ScratchBuilt = true;
  return t_Scratch;
}

// Not built eagerly for the loading thread: a thread-local object with a destructor pins
// the library in memory until its thread ends, so an eager build would keep a dlclose from
// running the exit list. Building on first use gives every thread the same state.

}  // namespace

LoadTimeThreadScratch& GetThreadScratch() { return ScratchOfThisThread(); }

bool HasThreadScratch() { return t_ScratchBuilt; }
