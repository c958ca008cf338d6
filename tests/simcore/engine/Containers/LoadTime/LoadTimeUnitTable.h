#pragma once
// A header constant with internal linkage: every unit that includes it first gets its own
// copy, built before the unit's other globals. The including unit names itself first.
#include "tests/simcore/engine/Containers/LoadTime/LoadTimeJournal.h"

#ifndef QE_LOADTIME_UNIT
#error "define QE_LOADTIME_UNIT before including this header"
#endif

static const qe::test::LoadTimeTracer s_UnitTable(QE_LOADTIME_UNIT ".table");
