// The loader stand-in's call into DllMain. Game is the last subsystem linked, so this object
// is built after every other global of the library (load) and destroyed before them
// (unload), as DllMain runs around the runtime's own start-up and shut-down.
#include "platform/win32/DllEntry.h"

#include "simcore/engine/Game/EngineExports.h"

namespace {
DllEntryRegistration s_EngineDllEntry(&DllMain);
}
