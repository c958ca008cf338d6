#include "platform/dumpkit/DumpKit.h"

CJobManager* g_MDJobManager = nullptr;
