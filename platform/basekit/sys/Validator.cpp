#include "platform/basekit/sys/Validator.h"

// Constant-initialised, so code running in load-time initialisers of any library sees null
// until the engine installs its validator.
kernel::IValidator* g_StartupValidator = nullptr;
