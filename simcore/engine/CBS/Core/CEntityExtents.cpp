// Entity bounds for preview generation and the entity's debug box. The plain extents
// operations are in CEntityXform.cpp.
#include <cstring>

#include "platform/basekit/math/vec.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/Extents.h"
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/CBS/Core/ICoWorldXform.h"
#include "simcore/engine/CBS/Editor/ICoEditorHelper.h"
#include "simcore/engine/CBS/Meshes/ICoMeshRender.h"
#include "simcore/engine/CBS/Meshes/ICoMeshSynchronizer.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/GameTools/DebugRenderer.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace cbs {

namespace {

// Same rule as the plain extents walk: parts made by tools (no prefab element) and parts
// whose element is marked editor-only.
bool PreviewIsEditorOnlyPart(const CComponent& component) {
  const PrefabElement* element = component.GetPrefabElement();
  if (element == nullptr) return true;
  const auto* entityElement = dynamic_cast<const PrefabEntityComponent*>(element);
  return entityElement != nullptr && entityElement->m_IsEditorOnly;
}

bool PreviewIsExactlyMultiArea(const CComponent& component) {
  const CRTTI* cls = component.GetRTTI();
  return cls != nullptr && std::strcmp(cls->GetClassNameA(), "CoMultiArea") == 0;
}

// The box a non-entity component adds to the preview bounds; null when it adds none.
const ICoExtents* PreviewContributor(const CComponent& component, bool skipEditorOnly, bool editorShapes) {
  if (editorShapes) {
    // Light helpers draw their range, which would swamp the preview.
    if (const auto* helper = dynamic_cast<const ICoEditorHelper*>(&component)) {
      if (!helper->IsOfClassType(ERTTIClassType::Light)) return dynamic_cast<const ICoExtents*>(&component);
      return nullptr;
    }
    return dynamic_cast<const ICoMeshRender*>(&component);
  }
  const auto* extents = dynamic_cast<const ICoExtents*>(&component);
  if (extents == nullptr || dynamic_cast<const ICoMeshSynchronizer*>(&component) != nullptr) return nullptr;
  if (skipEditorOnly && PreviewIsExactlyMultiArea(component)) return nullptr;
  return extents;
}

}  // namespace

aabb CEntity::CalcPreviewGenerationExtentsIn(const mtx34& m, bool skipEditorOnly, bool editorShapes) const {
  aabb result = aabb::EMPTY;
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count && i < m_Components.size(); ++i) {
    const CComponent* component = GetComponentAt(static_cast<unsigned>(i));
    if (component == nullptr || !component->IsActive()) continue;
    if (skipEditorOnly && PreviewIsEditorOnlyPart(*component)) continue;
    if (const CEntity* child = component->CastToEntity()) {
      MergeExtents(result, child->CalcPreviewGenerationExtentsIn(m, skipEditorOnly, editorShapes));
    } else if (const ICoExtents* extents = PreviewContributor(*component, skipEditorOnly, editorShapes)) {
      MergeExtents(result, extents->GetExtentsIn(m));
    }
  }
  return result;
}

aabb CEntity::CalcPreviewGenerationLocalExtents(bool skipEditorOnly, bool editorShapes) const {
  const ICoWorldXform* root = ResolveRootXform();
  return CalcPreviewGenerationExtentsIn(root != nullptr ? root->GetInvWorldXform() : mtx34::IDENTITY, skipEditorOnly,
                                        editorShapes);
}

void CEntity::DebugRenderExtents(const vec4& colour, float f) const {
  DebugRenderer::RenderExtentsBoxOnce(GetLocalExtents(), GetWorldXform(), colour, f, 0.01f, -1.0f, nullptr);
}

}  // namespace cbs
