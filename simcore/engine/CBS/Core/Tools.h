#pragma once
// Small entity services for game code: attaching one transform hierarchy to another by
// handle, and position texts for debug output.
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Core/CPointer.h"

class CoHierarchy;
struct vec3;

namespace cbs::Tools {

// "[x y z]" with four decimals per component; never fails.
kvl::string_base<char> ConvertVec3ToString(const vec3& v);

// Attaches `child` below element `parentElement` of `parent`. With a live `anchor`, the child
// is placed so that element `anchorElement` of the anchor lands on the parent's attachment
// point. Does nothing for a child that does not resolve; a parent that does not resolve
// leaves the child unattached (an anchor still places it).
void Attach(CPointer<CoHierarchy> parent, CPointer<CoHierarchy> child, int parentElement,
            CPointer<CoHierarchy> anchor, int anchorElement);

}  // namespace cbs::Tools
