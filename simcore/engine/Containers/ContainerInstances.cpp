// Explicit instances of the kvl containers for the element types this library uses.
#include "simcore/engine/Containers/ObjectsArray.h"
#include "simcore/engine/Containers/VectorInstances.h"

namespace kvl {
template class vector<CGSObject*, vector_allocators::heap_allocator<CGSObject*>, 1>;
template class vectorm<EMem::MEM_GAME_OBJECTS, CGSObject*, vector_allocators::heap_allocator<CGSObject*>, 1>;

#define QE_KVL_VECTOR_INSTANCE(T, N) template class vector<T, vector_allocators::heap_allocator<T>, N>;
QE_KVL_VECTOR_INSTANCE(char, 8)
QE_KVL_VECTOR_INSTANCE(unsigned char, 8)
QE_KVL_VECTOR_INSTANCE(bool, 8)
QE_KVL_VECTOR_INSTANCE(unsigned short, 4)
QE_KVL_VECTOR_INSTANCE(int, 0)
QE_KVL_VECTOR_INSTANCE(int, 2)
QE_KVL_VECTOR_INSTANCE(unsigned, 0)
QE_KVL_VECTOR_INSTANCE(unsigned, 2)
QE_KVL_VECTOR_INSTANCE(float, 0)
QE_KVL_VECTOR_INSTANCE(float, 2)
QE_KVL_VECTOR_INSTANCE(unsigned long long, 0)
QE_KVL_VECTOR_INSTANCE(unsigned long long, 1)
QE_KVL_VECTOR_INSTANCE(long long, 0)
QE_KVL_VECTOR_INSTANCE(void*, 0)
QE_KVL_VECTOR_INSTANCE(void*, 1)
#undef QE_KVL_VECTOR_INSTANCE
}  // namespace kvl
