// Explicit instances of the kvl containers for the element types this library uses.
#include "simcore/engine/Containers/ObjectsArray.h"
#include "simcore/engine/Containers/VectorInstances.h"

namespace kvl {
template class vector<CGSObject*, vector_allocators::heap_allocator<CGSObject*>, 1>;
template class vectorm<EMem::MEM_GAME_OBJECTS, CGSObject*, vector_allocators::heap_allocator<CGSObject*>, 1>;

#define QE_KVL_VECTOR_INSTANCE(T, N) template class vector<T, vector_allocators::heap_allocator<T>, N>;
QE_KVL_PLAIN_VECTOR_INSTANCES(QE_KVL_VECTOR_INSTANCE)
#undef QE_KVL_VECTOR_INSTANCE
}  // namespace kvl
