#pragma once
// Box operations every extents computation shares. Boxes are centre + half size; EMPTY (any
// negative half size) holds nothing, so it stays empty when placed and vanishes when merged.
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"

namespace cbs {

// The smallest axis-aligned box enclosing `box` placed by `m` (absolute-rotation form, no
// corner walk); an empty box stays EMPTY.
aabb TransformExtents(const mtx34& m, const aabb& box);
// Grows `box` to enclose `other` as well; an empty `other` changes nothing, an empty `box`
// becomes `other`.
void MergeExtents(aabb& box, const aabb& other);

}  // namespace cbs
