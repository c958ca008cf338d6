#pragma once
// CMesh, least form: the scene mesh a model object shows. Initialize takes the mesh file
// from the mesh manager and builds one mesh element per file node: a hierarchy element in
// the mesh's own pool (index words tagged as mesh elements), the node's reference local
// matrix and its element flags. Skins only select a name from the file's skin list; GPU
// data, materials, LODs and collision come with the renderer. Deleted only through
// DeleteThis, or through ThreadContextSyncDeleteThis when the render side may still draw it
// this frame.
//
// Header-only: the scene-object folder has no compiled sources yet.
#include <strings.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/assetmgmtkit/MeshMgr.h"
#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/vec.h"
#include "platform/basekit/thread/ThreadContextData.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "rendercore/Scene/MeshConstBuffer.h"
#include "simcore/engine/Scene/CMeshElement.h"
#include "simcore/engine/ctrlobj/CHierarchyElement.h"
#include "simcore/engine/ctrlobj/CHierarchyElementPool.h"
#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"

class CModelObject;

class CMesh {
 public:
  // Element flag bits used by model objects.
  static constexpr std::uint32_t kElementHidden = 0x10000000u;

  CMesh() { LiveCount().fetch_add(1, std::memory_order_relaxed); }
  CMesh(const CMesh&) = delete;
  // Meshes alive in the process (made and not yet deleted, queued ones included).
  static std::atomic<std::int64_t>& LiveCount() {
    static std::atomic<std::int64_t> live{0};
    return live;
  }

  // The mesh pre-render job the engine start-up registers: one batch of mesh elements
  // (`m_pData`, `m_Count` of them) prepared for the frame. Without a GPU back end nothing
  // is uploaded, so a batch is only counted; an empty batch counts nothing.
  static void PrerenderMeshElementJob(const CJobManager::CJobParams& params) {
    if (!params.m_pData || params.m_Count == 0) return;
    PrerenderBatchesRun().fetch_add(1);
  }
  // Batches the pre-render job has run in this process.
  static std::atomic<std::uint32_t>& PrerenderBatchesRun() {
    static std::atomic<std::uint32_t> batches{0};
    return batches;
  }
  CMesh& operator=(const CMesh&) = delete;

  // Takes `meshFile` from the mesh manager and builds the elements, then applies the skin
  // (its answer ignored); false (mesh left empty) when the manager has no such file.
  bool Initialize(const char* meshFile, const char* skin, long long mustHave, long long mustNot, int seed) {
    const std::uint32_t savedContext = g_ThreadContextManager.GetThreadContext();
    g_ThreadContextManager.SetThreadContext(0);
    IMeshFile* file = CMeshMgr::Instance().LoadMesh(meshFile);
    if (file) BuildElements(*file);
    g_ThreadContextManager.SetThreadContext(savedContext);
    if (!file) return false;
    SetSkin(skin, mustHave, mustNot, static_cast<unsigned>(seed));
    return true;
  }
  void DeleteThis() { delete this; }
  // Queues the mesh for deletion by the next ClearThreadContextSyncTrash (any thread): the
  // frame being drawn may still read it. Never fails.
  void ThreadContextSyncDeleteThis() {
    SSyncTrash& trash = SyncTrash();
    std::lock_guard<std::mutex> lock(trash.m_Lock);
    m_TrashNext = nullptr;
    if (trash.m_Tail)
      trash.m_Tail->m_TrashNext = this;
    else
      trash.m_Head = this;
    trash.m_Tail = this;
  }
  // Deletes every queued mesh in queue order, also those queued while it runs. Called once
  // no render copy can refer to a queued mesh (after the frame's synchronisation).
  static void ClearThreadContextSyncTrash() {
    SSyncTrash& trash = SyncTrash();
    for (;;) {
      CMesh* mesh = nullptr;
      {
        std::lock_guard<std::mutex> lock(trash.m_Lock);
        mesh = trash.m_Head;
        if (!mesh) return;
        trash.m_Head = mesh->m_TrashNext;
        if (!trash.m_Head) trash.m_Tail = nullptr;
      }
      // Outside the lock: a mesh's teardown may queue another.
      delete mesh;
    }
  }
  // Meshes waiting in the trash.
  static std::size_t GetThreadContextSyncTrashCount() {
    SSyncTrash& trash = SyncTrash();
    std::lock_guard<std::mutex> lock(trash.m_Lock);
    std::size_t n = 0;
    for (const CMesh* m = trash.m_Head; m; m = m->m_TrashNext) ++n;
    return n;
  }

  // Null before a successful Initialize.
  IMeshFile* GetMeshFile() const { return m_File; }
  // Applies a skin of the file: null or empty means "Default", an unknown name falls back
  // to "Default"; false (nothing changed) without a file or when that is missing too.
  bool SetSkin(const char* skin, long long, long long, unsigned) {
    if (!m_File) return false;
    std::string name = skin && *skin ? skin : "Default";
    if (!HasSkin(name)) name = "Default";
    if (!HasSkin(name)) return false;
    m_SkinName = name;
    return true;
  }
  void CleanSkin() {}
  bool SkinExists(const std::string& name) const { return m_File && HasSkin(name); }
  const std::string& GetCurrentSkinName() const { return m_SkinName; }

  std::uint32_t GetMeshFlags() const { return m_MeshFlags; }
  void SetMeshFlagsWord(std::uint32_t flags) { m_MeshFlags = flags; }
  // Colours 0 and 1; other indices read colour 0 and write nothing.
  const vec4& GetMeshColor(unsigned index) const { return m_Colors[index < 2 ? index : 0]; }
  void SetMeshColor(unsigned index, const vec4& colour) {
    if (index < 2) m_Colors[index] = colour;
  }
  const extents& GetExtents() const { return m_Extents; }
  void SetExtents(const extents& e) { m_Extents = e; }
  CModelObject* GetOwner() const { return m_Owner; }
  void SetOwner(CModelObject* owner) { m_Owner = owner; }
  // Whether the skeleton uses the "bip01" bone names.
  bool IsBiped() const { return m_Biped; }

  // --- Elements (index i valid when below GetNumElements; not checked)
  std::uint32_t GetNumElements() const { return m_Pool.GetCount(); }
  CHierarchyElement* GetHElement(std::uint32_t i) const { return m_Pool.GetElement(i); }
  const CHierarchyElementPool& GetPool() const { return m_Pool; }
  const std::string& GetElementName(std::uint32_t i) const { return m_File->GetNodes()[i].m_Name; }
  std::uint32_t GetElementType(std::uint32_t i) const { return m_File->GetNodes()[i].m_Type; }
  // Flags of the calling context's copy; a write goes to the logic copy (element queued).
  std::uint32_t GetElementFlags(std::uint32_t i) const { return m_Elements[i].GetFlags(); }
  void SetElementFlags(std::uint32_t i, std::uint32_t flags) { m_Elements[i].SetFlags(flags); }
  // The element array (null before a successful Initialize).
  CMeshElement* GetElements() const { return m_Elements.get(); }
  // The attribute word of element i's mesh-file node.
  std::uint32_t GetElementAttributes(std::uint32_t i) const { return m_File->GetNodes()[i].m_Attributes; }

  // Forced LOD byte of the calling context's copy; 0xFF when none is forced.
  std::uint8_t GetForcedLod() const { return m_ForcedLod.Get(); }
  void SetForcedLod(std::uint8_t lod) { m_ForcedLod.GetForWrite() = lod; }

  // A matrix attribute of the mesh's shader constants; identity when never written.
  mtx34 GetMeshAttributeMtx(MeshConstBuffer::AttributeInfo info, unsigned char index) const {
    const std::uint16_t slot = MeshConstBuffer::GetConstBufferIndex(info, index, 0);
    for (const auto& a : m_AttributeMtx)
      if (a.first == slot) return a.second;
    return mtx34::IDENTITY;
  }
  void SetMeshAttributeMtx(MeshConstBuffer::AttributeInfo info, unsigned char index, const mtx34& m) {
    const std::uint16_t slot = MeshConstBuffer::GetConstBufferIndex(info, index, 0);
    for (auto& a : m_AttributeMtx)
      if (a.first == slot) {
        a.second = m;
        return;
      }
    m_AttributeMtx.emplace_back(slot, m);
  }
  // Root elements in file order (element 0 and the elements without a parent node).
  const std::vector<std::uint32_t>& GetRoots() const { return m_Roots; }

 private:
  struct SSyncTrash {
    std::mutex m_Lock;
    CMesh* m_Head = nullptr;
    CMesh* m_Tail = nullptr;
  };
  static SSyncTrash& SyncTrash() {
    static SSyncTrash trash;
    return trash;
  }

  ~CMesh() {
    LiveCount().fetch_sub(1, std::memory_order_relaxed);
    // The roots may still hang under a model's element and other objects' elements under
    // ours: no element may keep a link into the freed pool.
    for (std::uint32_t r : m_Roots) m_Pool.GetElement(r)->Unlink();
    std::vector<CHierarchyElement*> foreign;
    for (std::uint32_t i = 0; i < m_Pool.GetCount(); ++i)
      for (CHierarchyElement* c = m_Pool.GetElement(i)->GetFirstChild(); c; c = c->GetNextSibling())
        if (c->GetPool() != &m_Pool) foreign.push_back(c);
    for (CHierarchyElement* c : foreign) c->Unlink();
    if (m_Pool.GetSyncState() == CHierarchyElementPool::kQueued && g_pHierarchyElementSynchronizer)
      g_pHierarchyElementSynchronizer->Withdraw(&m_Pool, m_Pool.GetSyncSlot());
    if (m_Storage) ::operator delete(m_Storage, std::align_val_t(16));
  }

  bool HasSkin(const std::string& name) const {
    for (const IMeshFile::SSkin& s : m_File->GetSkins())
      if (strcasecmp(s.m_Name.c_str(), name.c_str()) == 0) return true;
    return false;
  }

  void BuildElements(IMeshFile& file) {
    m_File = &file;
    const std::vector<IMeshFile::SNode>& nodes = file.GetNodes();
    const auto count = static_cast<std::uint32_t>(nodes.size());
    m_Storage = ::operator new(CHierarchyElementPool::StorageSize(count ? count : 1), std::align_val_t(16));
    m_Pool.Initialize(m_Storage, count, CHierarchyElement::kMeshElementBit, this);
    m_Elements = std::make_unique<CMeshElement[]>(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      CHierarchyElement* e = m_Pool.GetElement(i);
      e->LocalRef() = nodes[i].m_Local;
      e->FlagsRef() = CHierarchyElement::kInvalidated;
      m_Elements[i].Setup(nodes[i].m_Type, e, nodes[i].m_Flags);
      if (nodes[i].m_Flags & 0x1) m_MeshFlags |= 0x1;
      if (strncasecmp(nodes[i].m_Name.c_str(), "bip01", 5) == 0) m_Biped = true;
    }
    // Linked last to first so that each child list runs in file order.
    for (std::uint32_t i = count; i-- > 0;)
      if (nodes[i].m_Parent >= 0) m_Pool.GetElement(i)->SetParent(m_Pool.GetElement(nodes[i].m_Parent));
    for (std::uint32_t i = 0; i < count; ++i)
      if (nodes[i].m_Parent < 0) m_Roots.push_back(i);
  }

  IMeshFile* m_File = nullptr;
  void* m_Storage = nullptr;
  CHierarchyElementPool m_Pool;
  std::unique_ptr<CMeshElement[]> m_Elements;
  CThreadContextData<std::uint8_t, 1, 0, 0, 0> m_ForcedLod{0xFF};
  std::vector<std::pair<std::uint16_t, mtx34>> m_AttributeMtx;
  std::vector<std::uint32_t> m_Roots;
  std::string m_SkinName;
  std::uint32_t m_MeshFlags = 0;
  bool m_Biped = false;
  vec4 m_Colors[2] = {vec4(1.f, 1.f, 1.f, 1.f), vec4(1.f, 1.f, 1.f, 1.f)};
  extents m_Extents;
  CModelObject* m_Owner = nullptr;
  CMesh* m_TrashNext = nullptr;  // the next mesh in the sync trash, while queued
};
