#include "simcore/engine/CBS/Meshes/CoSkeleton.h"

#include <strings.h>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/assetmgmtkit/MeshMgr.h"
#include "simcore/engine/CBS/Meshes/CoSkeletonSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSkeleton, ICoSkeleton::GetSTTI(), "engine/CBS/Meshes/CoSkeleton", 1,
                           rtti::gen::kMemComponents, true)

void CoSkeleton::RegisterSTTI(CRTTI*) {}

CoSkeleton::~CoSkeleton() { Shutdown(); }

void CoSkeleton::OnPreCreate(cbs::contracts::ApiComponentOnPreCreate tag) {
  ICoSkeleton::OnPreCreate(tag);
  Initialize();
}

bool CoSkeleton::Initialize() {
  Shutdown();
  if (m_SkeletonName.empty()) {
    m_State = kInitializationFailed;
    return false;
  }
  CMeshMgr& meshes = CMeshMgr::Instance();
  const IMeshFile* mesh = meshes.LoadMesh(m_SkeletonName.c_str());
  // The placeholder stands in for a missing file: a skeleton without its own bones is unusable.
  if (mesh == nullptr || mesh == meshes.GetDefaultMeshFile()) {
    m_State = kInitializationFailed;
    return false;
  }
  m_Mesh = mesh;
  m_State = kInitialized;
  // Model transforms of the reference pose in one forward pass: the mesh lists every parent
  // before its children (a mesh where it does not is refused by the mesh manager).
  const auto& nodes = mesh->GetNodes();
  m_ModelXforms.resize(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const int parent = nodes[i].m_Parent;
    m_ModelXforms[i] = parent < 0 ? nodes[i].m_Local : m_ModelXforms[static_cast<std::size_t>(parent)] * nodes[i].m_Local;
  }
  return true;
}

void CoSkeleton::Shutdown() {
  m_Mesh = nullptr;
  m_ModelXforms.clear();
  m_State = kNotInitialized;
}

const mtx34& CoSkeleton::GetModelXformElement(int i) const {
  if (!IsInitialized() || i < 0 || static_cast<std::size_t>(i) >= m_ModelXforms.size()) return mtx34::IDENTITY;
  return m_ModelXforms[static_cast<std::size_t>(i)];
}

mtx34 CoSkeleton::GetWorldXformElement(int i) const {
  if (!IsInitialized() || i < 0 || static_cast<std::size_t>(i) >= m_ModelXforms.size()) return GetWorldXform();
  return GetWorldXform() * m_ModelXforms[static_cast<std::size_t>(i)];
}

mtx34 CoSkeleton::GetInvWorldXformElement(int i) const { return GetWorldXformElement(i).get_inverted(); }

void CoSkeleton::SetSkeletonName(const kvl::string_base<char>& name) {
  if (strcasecmp(name.c_str(), m_SkeletonName.c_str()) == 0) return;
  m_SkeletonName = name;
  Initialize();
}

std::uint32_t CoSkeleton::GetNumElements() const {
  return IsInitialized() ? static_cast<std::uint32_t>(m_Mesh->GetNodes().size()) : 0u;
}

int CoSkeleton::FindElement(std::uint32_t nameHash) const {
  return IsInitialized() ? m_Mesh->FindEntityID(nameHash) : -1;
}

int CoSkeleton::FindElement(const char* name) const { return IsInitialized() ? m_Mesh->FindEntityID(name) : -1; }

int CoSkeleton::FindElementByLowercaseName(const char* name) const {
  return IsInitialized() ? m_Mesh->FindEntityIDByLowercaseName(name) : -1;
}
