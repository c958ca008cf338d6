#include "simcore/engine/ctrlobj/CEditorData.h"

#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/ctrlobj/CControlObject.h"

CEditorData::~CEditorData() { DeleteVisibilityMesh(); }

void CEditorData::CreateVisibilityMesh(const char* mesh, const char* skin) {
  if (!dynamic_cast<CControlObject*>(m_Owner) || !mesh || !*mesh) return;
  DeleteVisibilityMesh();
  m_VisibilityMesh = new CMesh();
  if (!m_VisibilityMesh->Initialize(mesh, skin ? skin : "", 0, 0, 0)) {
    DeleteVisibilityMesh();
    return;
  }
  SetFlag(EdDataFlags::EDDATA_VISIBILITY_MESH_ENABLED, true);
  const std::uint32_t count = m_VisibilityMesh->GetNumElements();
  m_ElementMatrices.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i)
    m_ElementMatrices.push_back(m_VisibilityMesh->GetHElement(i)->GetLocalMatrix());
}

void CEditorData::DeleteVisibilityMesh() {
  if (m_VisibilityMesh) {
    // The renderer may still hold the mesh of the last frame: a deferred deletion comes
    // with the renderer; the least mesh has no render side.
    m_VisibilityMesh->DeleteThis();
    m_VisibilityMesh = nullptr;
  }
  m_WorldExtents = extents::ZERO;
  m_ElementMatrices.clear();
  SetFlag(EdDataFlags::EDDATA_VISIBILITY_MESH_ENABLED, false);
}

void CEditorData::SetVisibilityMeshXform(const mtx34& m) {
  if (!m_VisibilityMesh) return;
  const std::uint32_t count = m_VisibilityMesh->GetNumElements();
  for (std::uint32_t i = 0; i < count; ++i) {
    const mtx34 world = i < m_ElementMatrices.size() ? m * m_ElementMatrices[i] : m;
    CHierarchyElement* e = m_VisibilityMesh->GetHElement(i);
    e->InvalidateSubtree();
    e->SetWorldMatrixWritten(world);
  }
  m_WorldExtents = CControlObject::CarryExtents(m_VisibilityMesh->GetExtents(), m);
  auto* owner = dynamic_cast<CControlObject*>(m_Owner);
  if (owner && owner->GetLevel()) owner->OnObjectMoved(2, FOnObjectMovedPropagate::ALL);
}
