// The second library depends on the first, so the loader builds the first one before it.
#define QE_LOADTIME_UNIT "second.A"
#include "tests/simcore/engine/Containers/LoadTime/LoadTimeUnitTable.h"

namespace {
qe::test::LoadTimeTracer g_SecondA1("second.A.1");
}  // namespace

extern "C" const char* LoadTimeFirstLongText();

extern "C" __attribute__((visibility("default"))) const char* LoadTimeSecondUsesFirst() { return LoadTimeFirstLongText(); }
