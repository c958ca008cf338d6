#pragma once
// CObjectsArray: the engine's list of game-object pointers (memory owner 93), and the plain
// pointer vector behind it that simcore exports for the modules using game-object lists.
#include "platform/basekit/kvl/vector.h"

class CGSObject;

namespace kvl {
extern template class vector<CGSObject*, vector_allocators::heap_allocator<CGSObject*>, 1>;
extern template class vectorm<EMem::MEM_GAME_OBJECTS, CGSObject*, vector_allocators::heap_allocator<CGSObject*>, 1>;
}  // namespace kvl

using CObjectsArray =
    kvl::vectorm<EMem::MEM_GAME_OBJECTS, CGSObject*, kvl::vector_allocators::heap_allocator<CGSObject*>, 1>;

static_assert(sizeof(CObjectsArray) == 16);
