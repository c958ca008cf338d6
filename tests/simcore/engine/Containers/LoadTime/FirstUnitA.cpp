// First unit of the first library: plain globals, string constants, an empty container, and
// a lock of a later unit used before that unit's initializers have run.
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Containers/LoadTimeLock.h"
#include "tests/simcore/engine/Containers/LoadTime/LoadTimeJournal.h"

extern LoadTimeLock g_FirstLateLock;  // FirstUnitC.cpp

namespace {

qe::test::LoadTimeTracer g_FirstA1("first.A.1");

// Runs while the library loads, ahead of FirstUnitC's initializers.
struct FirstEarlyLockUser {
  FirstEarlyLockUser() {
    LoadTimeLockScope scope(g_FirstLateLock);
    LoadTimeLockScope again(g_FirstLateLock);  // recursive, as critical sections are
    qe::test::LoadTimeJournalAdd(g_FirstLateLock.IsReady() ? "lock.used_early" : "lock.not_ready");
  }
} g_FirstEarlyLockUser;

const kvl::string_base<char> g_FirstEmptyText("");
const kvl::string_base<char> g_FirstLongText("a name long enough to need heap storage");
kvl::vectorm<EMem::MEM_NAVMESH_BUILD, std::uint32_t> g_FirstEmptyVector;

qe::test::LoadTimeTracer g_FirstA2("first.A.2");

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* LoadTimeFirstEmptyText(std::uint32_t* length) {
  *length = g_FirstEmptyText.length();
  return g_FirstEmptyText.c_str();
}

extern "C" __attribute__((visibility("default"))) const char* LoadTimeFirstLongText() { return g_FirstLongText.c_str(); }

extern "C" __attribute__((visibility("default"))) int LoadTimeFirstVectorOwner(std::uint32_t* size) {
  *size = g_FirstEmptyVector.size();
  return g_FirstEmptyVector.mem_owner();
}
