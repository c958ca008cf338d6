// Element lookups, flags and pivot of model objects (the rest of the element API is in
// CModelObject.cpp).
#include "platform/assetcorekit/IMeshFile.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/Scene/CMeshElement.h"
#include "simcore/engine/ctrlobj/CModelObject.h"

int CModelObject::FindElement(unsigned int nameHash) const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh && mesh->GetMeshFile() ? mesh->GetMeshFile()->FindEntityID(static_cast<std::uint32_t>(nameHash)) : -1;
}

int CModelObject::FindElementByLowercaseName(const char* name) const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh && mesh->GetMeshFile() ? mesh->GetMeshFile()->FindEntityIDByLowercaseName(name) : -1;
}

CMeshElement* CModelObject::FindMeshElement(const char* name) const {
  const int i = FindElement(name);
  return i >= 0 ? &Element(static_cast<unsigned>(i)) : nullptr;
}

CMeshElement& CModelObject::Element(unsigned i) const { return GetEmbeddedMesh()->GetElements()[i]; }

CMeshElement* CModelObject::GetElements() const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh ? mesh->GetElements() : nullptr;
}

CHierarchyElement* CModelObject::GetHElements() const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh && mesh->GetNumElements() ? mesh->GetHElement(0) : nullptr;
}

bool CModelObject::HasMeshElement(const CMeshElement* element) const {
  const CMesh* mesh = GetEmbeddedMesh();
  if (!mesh || !element || !mesh->GetElements()) return false;
  const CMeshElement* first = mesh->GetElements();
  // Compared as addresses: a pointer into another array is not ordered with ours.
  const auto p = reinterpret_cast<std::uintptr_t>(element);
  const auto b = reinterpret_cast<std::uintptr_t>(first);
  return p >= b && p < b + sizeof(CMeshElement) * mesh->GetNumElements();
}

std::uint32_t CModelObject::GetElementTypeEditor(unsigned i) const { return GetEmbeddedMesh()->GetElementType(i); }

const mtx34& CModelObject::GetLocalMatrix(unsigned i) const { return GetHElement(i)->GetLocalMatrix(); }

const mtx34& CModelObject::GetWorldMatrix(unsigned i) const { return GetHElement(i)->GetWorldMatrix(); }

void CModelObject::GetInvWorldMatrix(unsigned i, mtx34& out) const { GetHElement(i)->GetInvWorldMatrix(out); }

mtx34 CModelObject::GetMeshAttributeMtx(MeshConstBuffer::AttributeInfo info, unsigned char index) const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh ? mesh->GetMeshAttributeMtx(info, index) : mtx34::IDENTITY;
}

void CModelObject::SetMeshAttributeMtx(MeshConstBuffer::AttributeInfo info, unsigned char index, const mtx34& m) {
  if (CMesh* mesh = GetEmbeddedMesh()) mesh->SetMeshAttributeMtx(info, index, m);
}

void CModelObject::SetPivotPointFromElement(unsigned i) {
  const mtx34 elementWorld = GetWorldMatrix(i);
  const mtx34 world = GetWorldXform();
  CHierarchyElement* own = GetHierarchyElement();
  own->InvalidateSubtree();
  own->LocalRef() = elementWorld.get_inverted() * world;
  OnObjectMoved(1, FOnObjectMovedPropagate::ALL);
  OnObjectMoved(1, FOnObjectMovedPropagate::ALL);
}

std::uint32_t CModelObject::GetElementFlags(unsigned i) const { return GetEmbeddedMesh()->GetElementFlags(i); }

void CModelObject::SetElementFlags(unsigned i, std::uint32_t flags) { GetEmbeddedMesh()->SetElementFlags(i, flags); }
