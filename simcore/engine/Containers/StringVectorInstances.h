#pragma once
// Vectors of the engine's one-word strings that simcore compiles once: elements are copied
// with copy_construct, relocated by move_construct then destroy, and destroyed last to first.
#include "platform/basekit/compat/Types.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"

namespace kvl {
extern template class vector<string_base<char>, vector_allocators::heap_allocator<string_base<char>>, 0>;
extern template class vector<string_base<char>, vector_allocators::heap_allocator<string_base<char>>, 1>;
extern template class vector<string_base<wchar16>, vector_allocators::heap_allocator<string_base<wchar16>>, 1>;
}  // namespace kvl
