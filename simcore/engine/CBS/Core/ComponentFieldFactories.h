#pragma once
// Field descriptors that component field tables need beyond the generic ones: outgoing
// signal pipes, vectors of matrices and entity pointers.
#include <cstdint>

#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"

class CoHierarchy;
class CRTTI;
class CRTTIField;
class CRTTIObject;
template <class T>
class CRTTIFieldObjPtrNative;

namespace cbs {

class CEntity;

// An outgoing signal-pipe field over the member at `offset` (kind 56); not yet named or added.
CRTTIField* CreateSignalPipeOutField(int offset);

// A vector-of-matrices field over the member at `offset`, behind the optional getter and
// setter, named, initialised (flags 1) and added to `cls`. A refused metadata string is fatal;
// null should the abort handler return.
using Mtx34VectorGetter = void (*)(const CRTTIObject* holder, rtti::VectorFieldValue<mtx34>& out);
using Mtx34VectorSetter = bool (*)(CRTTIObject* holder, const rtti::VectorFieldValue<mtx34>& value);
CRTTIField* AddMtx34VectorField(CRTTI* cls, const char* name, const char* metadata, int offset,
                                Mtx34VectorGetter getter = nullptr, Mtx34VectorSetter setter = nullptr);

// An entity-pointer field (kind 52, target class cbs::CEntity) over the member at `offset`
// without callbacks, so setting it writes the member at once. Not yet named or added; null
// when out of memory.
CRTTIFieldObjPtrNative<CEntity>* CreateEntityPointerField(std::int32_t offset);
// The same for a pointer to a hierarchy component (target class CoHierarchy).
CRTTIFieldObjPtrNative<CoHierarchy>* CreateHierarchyPointerField(std::int32_t offset);

}  // namespace cbs
