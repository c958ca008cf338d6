#include "tests/simcore/engine/Containers/LoadTime/LoadTimeJournal.h"

namespace {
qe::test::LoadTimeTracer g_SecondB1("second.B.1");
}  // namespace
