#include "simcore/engine/CBS/Core/CBaseObject.h"

#include <cstddef>

// The pool and the entity lists read the handle one pointer into the object.
static_assert(sizeof(CRTTIObject) == sizeof(void*),
              "CBaseObject's handle must follow the vtable pointer");
