#pragma once
// DebugRenderer: one-frame debug shapes queued for the renderer's debug pass.
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/vec.h"

class CLevel;

namespace DebugRenderer {

// Queues `box` placed by `placement` (an axis-aligned box around the placed one) in `colour`
// for the current frame. The three floats (line width, depth bias, fade distance) and the
// level are what the graphics back end will take; the null renderer ignores them. Nothing
// for an empty box or while no renderer runs.
void RenderExtentsBoxOnce(const aabb& box, const mtx34& placement, const vec4& colour, float width, float bias,
                          float fade, const CLevel* level);

}  // namespace DebugRenderer
