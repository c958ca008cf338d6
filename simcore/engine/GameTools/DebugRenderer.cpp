#include "simcore/engine/GameTools/DebugRenderer.h"

#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/CBS/Core/Extents.h"

namespace DebugRenderer {

void RenderExtentsBoxOnce(const aabb& box, const mtx34& placement, const vec4& colour, float width, float bias,
                          float fade, const CLevel* level) {
  (void)width;
  (void)bias;
  (void)fade;
  (void)level;
  if (g_pRenderer == nullptr || box.is_empty()) return;
  g_pRenderer->DebugDrawBox(extents::from_aabb(cbs::TransformExtents(placement, box)), colour, false);
}

}  // namespace DebugRenderer
