// Last unit of the first library.
#define QE_LOADTIME_UNIT "first.C"
#include "tests/simcore/engine/Containers/LoadTime/LoadTimeUnitTable.h"

#include "simcore/engine/Containers/LoadTimeLock.h"

// Constant-initialised: FirstUnitA uses it before this unit's initializers run.
LoadTimeLock g_FirstLateLock;

namespace {
qe::test::LoadTimeTracer g_FirstC1("first.C.1");
qe::test::LoadTimeTracer g_FirstC2("first.C.2");
}  // namespace
