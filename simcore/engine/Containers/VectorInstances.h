#pragma once
// The vectors of plain numbers and pointers that simcore compiles once for all its users
// (one body per element size and inline count). Types that appear later bring their own.
#include <cstdint>

#include "platform/basekit/kvl/vector.h"

// One list serves the declarations here and the definitions in ContainerInstances.cpp.
#define QE_KVL_PLAIN_VECTOR_INSTANCES(X) \
  X(char, 8)                              \
  X(unsigned char, 8)                     \
  X(bool, 8)                              \
  X(unsigned short, 4)                    \
  X(int, 0)                               \
  X(int, 2)                               \
  X(unsigned, 0)                          \
  X(unsigned, 2)                          \
  X(float, 0)                             \
  X(float, 2)                             \
  X(unsigned long long, 0)                \
  X(unsigned long long, 1)                \
  X(long long, 0)                         \
  X(void*, 0)                             \
  X(void*, 1)

namespace kvl {
#define QE_KVL_VECTOR_EXTERN(T, N) extern template class vector<T, vector_allocators::heap_allocator<T>, N>;
QE_KVL_PLAIN_VECTOR_INSTANCES(QE_KVL_VECTOR_EXTERN)
#undef QE_KVL_VECTOR_EXTERN
}  // namespace kvl
