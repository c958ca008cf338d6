#pragma once
// The vectors of plain numbers and pointers that simcore compiles once for all its users
// (one body per element size and inline count). Types that appear later bring their own.
#include <cstdint>

#include "platform/basekit/kvl/vector.h"

namespace kvl {
#define QE_KVL_VECTOR_INSTANCE(T, N) extern template class vector<T, vector_allocators::heap_allocator<T>, N>;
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
