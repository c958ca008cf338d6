#include "simcore/engine/Containers/StringVectorInstances.h"

namespace kvl {
template class vector<string_base<char>, vector_allocators::heap_allocator<string_base<char>>, 0>;
template class vector<string_base<char>, vector_allocators::heap_allocator<string_base<char>>, 1>;
template class vector<string_base<wchar16>, vector_allocators::heap_allocator<string_base<wchar16>>, 1>;
}  // namespace kvl
