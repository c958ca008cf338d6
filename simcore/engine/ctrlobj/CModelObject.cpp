#include "simcore/engine/ctrlobj/CModelObject.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/fs/Path.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/Animations/IAnimBind.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/CBS/Physics/CoMeshPartClothSet.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Physics/Bullet/CBulletManager.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/Scene/CMesh.h"
#include "platform/assetcorekit/IMeshFile.h"
#include "simcore/engine/ctrlobj/IControlObject.h"
#include "simcore/engine/ctrlobj/IMissingMeshReporter.h"
#include "simcore/engine/ctrlobj/IModelObject.h"

QE_RTTI_IMPLEMENT_CLASS(CRTTI, CModelObject, CControlObject, 0x4001, static_cast<EMem::TYPE>(93))

// The reflected fields of the class come with the level-file chunks of model objects.
void CModelObject::RegisterSTTI(CRTTI*) {}

namespace {

// Sets the calling thread's context for a scope.
class MoContextScope {
 public:
  explicit MoContextScope(std::uint32_t context) : m_Saved(g_ThreadContextManager.GetThreadContext()) {
    g_ThreadContextManager.SetThreadContext(context);
  }
  ~MoContextScope() { g_ThreadContextManager.SetThreadContext(m_Saved); }
  MoContextScope(const MoContextScope&) = delete;
  MoContextScope& operator=(const MoContextScope&) = delete;

 private:
  std::uint32_t m_Saved;
};

void MoReportMissingMesh(const std::string& name) {
  if (IMissingMeshReporter* reporter = CModelObject::GetMissingMeshReporter())
    reporter->ReportMissingMesh(kvl::string_base<char>(name.c_str()));
  else
    SC_LOG_WARNING("CModelObject: mesh '{}' is missing (no editor reporter installed)", name);
}

}  // namespace

// --- Section: frame data

const CModelObject::SMOFrameData& CModelObject::CFrameData::Get() const {
  return g_ThreadContextManager.GetThreadContext() >= 2 ? m_Render : m_Logic;
}

CModelObject::SMOFrameData& CModelObject::CFrameData::GetForWrite() {
  MarkChanged();
  return m_Logic;
}

void CModelObject::CFrameData::Copy() {
  // During a group's synchronisation other render-side copies of this frame may still name
  // the mesh (a pipelined frame): its deletion waits for the trash to be emptied after the
  // synchronisation. Called directly (InitMesh without pipelining) it goes at once.
  if (m_Render.m_Mesh && m_Render.m_Mesh != m_Logic.m_Mesh) {
    if (g_ThreadContextManager.IsSynchronizing(CThreadContextManager::GetThreadGroup()))
      m_Render.m_Mesh->ThreadContextSyncDeleteThis();
    else
      m_Render.m_Mesh->DeleteThis();
  }
  m_Render = m_Logic;
}

// --- Section: life

CModelObject* CModelObject::CreateEngineHalf(IGSObject* script) {
  IModelObject* model = dynamic_cast<IModelObject*>(script);
  if (script && (!model || !dynamic_cast<IControlObject*>(script))) {
    SC_LOG_ERROR("CModelObject: script class '{}' has a model native class but is no IModelObject and "
                 "IControlObject; no object created",
                 script->GetClassNameA());
    return nullptr;
  }
  return new CModelObject(model);
}

CModelObject::CModelObject(IModelObject* script)
    : CControlObject(dynamic_cast<IControlObject*>(script)), m_MeshName(kNoMeshName) {
  m_PoseElement.AnimEnableWorldXFormRestoring(true);
  {
    MoContextScope context(0);
    m_FrameData.GetForWrite().m_Mesh = new CMesh();
  }
  m_ModelScript = script;
  if (script) script->m_EngineObject = this;
  SetFlags(kModelDefaultFlags);
}

CModelObject::~CModelObject() {
  // The script half may be gone already: shut animation down without telling it.
  m_ModelScript = nullptr;
  AnimShutdown();
  CMesh* logic = m_FrameData.GetLogic().m_Mesh;
  CMesh* render = m_FrameData.GetRender().m_Mesh;
  if (logic) logic->DeleteThis();
  if (render && render != logic) render->DeleteThis();
}

void CModelObject::SetGameScriptObject(IGSObject* script) {
  // The model face the carrying entity answers; a script object no entity carries keeps
  // its own (see CControlObject::SetGameScriptObject).
  const CoIGSObjectProxy* proxy = script ? script->GetProxyComponent() : nullptr;
  const cbs::CEntity* entity = proxy ? proxy->GetEntity() : nullptr;
  m_ModelScript = entity ? IModelObject::GetModelObject(entity) : dynamic_cast<IModelObject*>(script);
  if (m_ModelScript) m_ModelScript->m_EngineObject = this;
  CControlObject::SetGameScriptObject(script);
}

void CModelObject::ConstructObject(CGSObject* creator) {
  CControlObject::ConstructObject(creator);
  IGSObject* script = ToIGSObject();
  if (!script) return;
  kvl::string_base<char> value;
  if (script->GetFieldString("m_sMeshName", value) && !value.empty()) SetMeshName(value.c_str());
  value = kvl::string_base<char>();
  if (script->GetFieldString("m_sSkinName", value) && !value.empty()) SetSkinName(value.c_str());
}

void CModelObject::InitializeObject(CGSObject* creator) {
  InitializeMesh();
  CControlObject::InitializeObject(creator);
}

namespace {

// The mesh-part cloth set of the entity; null without entity or set.
CoMeshPartClothSet* MoClothSetOf(const cbs::CEntity* entity) {
  return entity ? dynamic_cast<CoMeshPartClothSet*>(entity->FindComponent(CoMeshPartClothSet::GetSTTI())) : nullptr;
}

// Whether the cloth set may act on the model: it follows no live target, or its target agrees.
bool MoClothSetMayAct(const CoMeshPartClothSet& cloth) {
  return cloth.GetTargetComponent().Get() == nullptr || cloth.QueryTarget();
}

}  // namespace

void CModelObject::DestroyObject() {
  CBulletManager* physics = GetLevel() ? GetLevel()->GetPhysicsManager() : nullptr;
  const cbs::CEntity* entity = physics ? GetEntity() : nullptr;
  if (CoMeshPartClothSet* cloth = MoClothSetOf(entity)) physics->ReleaseClothSet(cloth);
  // Layouts are read with the level-file chunks of models, which this build does not
  // load: the field stays null. Poses come with the animation runtime.
  m_StoredLayout = nullptr;
  AnimShutdown();
  CControlObject::DestroyObject();
}


// --- Section: mesh

void CModelObject::SetMeshName(kvl::string_const<char> name) {
  if (name.length() == 0) {
    m_MeshName = kvl::string_base<char>();
    return;
  }
  const fs::path::temp_path file = GetPathFileName(name);
  m_MeshName = kvl::string_base<char>(file.c_str());
}

void CModelObject::SetSkinName(kvl::string_const<char> skin) {
  std::string lower(skin.text(), skin.length());
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  m_SkinName = kvl::string_base<char>(lower.c_str());
}

std::string CModelObject::GetPathName() const {
  const IMeshFile* file = GetMeshFile();
  return file ? file->GetPathName() : std::string("not initialized");
}

IMeshFile* CModelObject::GetMeshFile() const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh ? mesh->GetMeshFile() : nullptr;
}

namespace {

bool MoSameMeshPath(const char* meshName, const std::string& loadedPath) {
  const kvl::string_base<char> a = fs::path::normalize_ex_fast(kvl::string_const<char>(meshName), true, true);
  const kvl::string_base<char> b = fs::path::normalize_ex_fast(
      kvl::string_const<char>(loadedPath.c_str()), true, true);
  return a.length() == b.length() && std::memcmp(a.c_str(), b.c_str(), a.length()) == 0;
}

}  // namespace

void CModelObject::LoadMesh(bool forceSkin) {
  CMesh* mesh = m_FrameData.GetLogic().m_Mesh;
  // Two spellings of one file (case, '\\', "./") keep the loaded mesh: only the skin may change.
  if (mesh && MoSameMeshPath(m_MeshName.c_str(), GetPathName())) {
    const std::string& worn = mesh->GetCurrentSkinName();
    const bool same = worn.size() == m_SkinName.length() && strcasecmp(worn.c_str(), m_SkinName.c_str()) == 0;
    if (!same || forceSkin)
      mesh->SetSkin(m_SkinName.c_str(), m_MustHaveTags, m_MustNotHaveTags, static_cast<unsigned>(m_Seed));
    return;
  }
  LoadMesh(kvl::string_const<char>(m_MeshName.c_str()));
}

void CModelObject::LoadMesh(kvl::string_const<char> meshFile) {
  DetachMeshElements();
  ReleaseAllAttachedBulletPhysics();
  if (CoMeshPartClothSet* cloth = MoClothSetOf(GetEntity()))
    if (MoClothSetMayAct(*cloth)) cloth->RequestFullRebuild();
  const std::string name(meshFile.text(), meshFile.length());
  const bool loaded = InitMesh(name.c_str());
  if (IsEditorMode()) {
    const IGame* game = IGame::GetGame();
    const bool missing = !loaded || ((!game || !game->SkipsMissingMeshCheck()) && !fs::exists(name));
    if (!loaded) InitMesh(kNoMeshName);
    if (missing) MoReportMissingMesh(name);
  }
  LinkMeshElements();
  m_FrameData.GetForWrite();
  RecalcExtents();
  if (CMesh* mesh = m_FrameData.GetLogic().m_Mesh) mesh->SetOwner(this);
}

bool CModelObject::InitMesh(const char* meshFile, int) {
  AnimShutdown();
  SMOFrameData& data = m_FrameData.GetForWrite();
  std::uint32_t keptFlags = 0;
  vec4 keptColours[2];
  const bool hadMesh = data.m_Mesh != nullptr;
  {
    MoContextScope context(0);
    if (hadMesh) {
      keptFlags = data.m_Mesh->GetMeshFlags();
      keptColours[0] = data.m_Mesh->GetMeshColor(0);
      keptColours[1] = data.m_Mesh->GetMeshColor(1);
      const CMesh* shown = m_FrameData.GetRender().m_Mesh;
      // The render copy's mesh is never deleted here: without pipelining the copy below
      // drops it at once; with pipelining the render side may draw it this frame, so the
      // next synchronisation step deletes it.
      if (data.m_Mesh != shown) data.m_Mesh->DeleteThis();
      data.m_Mesh = nullptr;
      if (!g_ThreadContextManager.IsFramePipeliningEnabled()) m_FrameData.Copy();
    }
    CMesh* mesh = new CMesh();
    if (hadMesh) {
      mesh->SetMeshFlagsWord(keptFlags);
      mesh->SetMeshColor(0, keptColours[0]);
      mesh->SetMeshColor(1, keptColours[1]);
    }
    if (!mesh->Initialize(meshFile, m_SkinName.c_str(), m_MustHaveTags, m_MustNotHaveTags, m_Seed)) {
      mesh->DeleteThis();
      SC_LOG_WARNING("CModelObject '{}': mesh '{}' could not be loaded; the object has no mesh", GetName(),
                     meshFile ? meshFile : "");
      return false;
    }
    data.m_Mesh = mesh;
    mesh->SetOwner(this);
  }
  if (!sm_AnimLoadBlocked && data.m_Mesh->GetMeshFile())
    AnimInit(data.m_Mesh->GetMeshFile()->GetSequenceBankName().c_str(), "");
  return true;
}

void CModelObject::InitializeMesh() {
  LoadMesh(false);
  const CMesh* mesh = m_FrameData.GetLogic().m_Mesh;
  std::uint32_t flags = GetFlags();
  if (!mesh || !(mesh->GetMeshFlags() & 0x1)) flags |= COFlags::NO_ANIMATION;
  flags |= COFlags::MODEL_OBJECT | COFlags::GRID_RENDERABLE | COFlags::RENDERABLE;
  SetFlags(flags);
}

std::uint32_t CModelObject::GetMeshFlags(std::uint32_t mask) const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh ? (mesh->GetMeshFlags() & mask) : 0u;
}

void CModelObject::SetMeshFlags(std::uint32_t mask) {
  if (CMesh* mesh = GetEmbeddedMesh()) mesh->SetMeshFlagsWord(mesh->GetMeshFlags() | mask);
}

void CModelObject::ClearMeshFlags(std::uint32_t mask) {
  if (CMesh* mesh = GetEmbeddedMesh()) mesh->SetMeshFlagsWord(mesh->GetMeshFlags() & ~mask);
}

// --- Section: skins

const char* CModelObject::GetSkin() const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh ? mesh->GetCurrentSkinName().c_str() : "";
}

bool CModelObject::SetSkin(const char* skin, long long mustHave, long long mustNot, unsigned seed, bool clean) {
  CMesh* mesh = GetEmbeddedMesh();
  if (!mesh) return false;
  // The cloth parts come off for the skin change and go on again after it; the set is held
  // by handle, as the skin change may end it.
  cbs::CPointer<CoMeshPartClothSet> cloth(MoClothSetOf(GetEntity()));
  const bool released = cloth.Get() && MoClothSetMayAct(*cloth.Get()) && cloth.Get()->ReleaseActiveClothParts();
  if (clean) mesh->CleanSkin();
  const bool result = mesh->SetSkin(skin, mustHave, mustNot, seed);
  if (released)
    if (CoMeshPartClothSet* still = cloth.Get()) still->ApplyClothParts();
  return result;
}

bool CModelObject::SkinExists(const kvl::string_base<char>& skin) const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh && mesh->SkinExists(skin.c_str());
}

// --- Section: elements

int CModelObject::FindElement(const char* name) const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh && mesh->GetMeshFile() ? mesh->GetMeshFile()->FindEntityID(name) : -1;
}

int CModelObject::GetNumElements() const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh ? static_cast<int>(mesh->GetNumElements()) : 0;
}

const char* CModelObject::GetElementName(unsigned i) const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh && i < mesh->GetNumElements() ? mesh->GetElementName(i).c_str() : nullptr;
}

CHierarchyElement* CModelObject::GetHElement(unsigned i) const { return GetEmbeddedMesh()->GetHElement(i); }

bool CModelObject::HideElement(unsigned i) {
  CMesh* mesh = GetEmbeddedMesh();
  if (!mesh || i >= mesh->GetNumElements()) return false;
  mesh->SetElementFlags(i, mesh->GetElementFlags(i) | CMesh::kElementHidden);
  return true;
}

bool CModelObject::UnhideElement(unsigned i) {
  CMesh* mesh = GetEmbeddedMesh();
  if (!mesh || i >= mesh->GetNumElements()) return false;
  mesh->SetElementFlags(i, mesh->GetElementFlags(i) & ~CMesh::kElementHidden);
  return true;
}

bool CModelObject::IsBiped() const {
  const CMesh* mesh = GetEmbeddedMesh();
  return mesh && mesh->IsBiped();
}

int CModelObject::GetElementParent(unsigned i) const {
  const CMesh* mesh = GetEmbeddedMesh();
  if (!mesh || i >= mesh->GetNumElements()) return -1;
  const CHierarchyElement* parent = mesh->GetHElement(i)->GetParent();
  return parent && parent->IsMeshElement() ? static_cast<int>(parent->GetIndex()) : -1;
}

int CModelObject::GetElementChild(unsigned i) const {
  const CMesh* mesh = GetEmbeddedMesh();
  if (!mesh || i >= mesh->GetNumElements()) return -1;
  for (const CHierarchyElement* c = mesh->GetHElement(i)->GetFirstChild(); c; c = c->GetNextSibling())
    if (c->IsMeshElement()) return static_cast<int>(c->GetIndex());
  return -1;
}

int CModelObject::GetElementNext(unsigned i) const {
  const CMesh* mesh = GetEmbeddedMesh();
  if (!mesh || i >= mesh->GetNumElements()) return -1;
  for (const CHierarchyElement* c = mesh->GetHElement(i)->GetNextSibling(); c; c = c->GetNextSibling())
    if (c->IsMeshElement()) return static_cast<int>(c->GetIndex());
  return -1;
}

int CModelObject::GetChildrenNumElements(unsigned i) const {
  const CMesh* mesh = GetEmbeddedMesh();
  if (!mesh || i >= mesh->GetNumElements()) return 0;
  int count = 0;
  for (const CHierarchyElement* c = mesh->GetHElement(i)->GetFirstChild(); c; c = c->GetNextSibling())
    if (c->IsMeshElement()) count += 1 + GetChildrenNumElements(c->GetIndex());
  return count;
}

void CModelObject::AttachChildToMeshElement(CControlObject* child, CHierarchyElement* element, bool keepWorld) {
  if (!child) return;
  if (!element) {
    AttachChild(child, keepWorld);
    return;
  }
  AttachChildUnder(child, element, keepWorld);
}

void CModelObject::AttachChildToNamedElement(CControlObject* child, const kvl::string_base<char>& element,
                                             bool keepWorld) {
  const int index = FindElement(element.c_str());
  if (index >= 0) {
    AttachChildToMeshElement(child, GetHElement(static_cast<unsigned>(index)), keepWorld);
    return;
  }
  if (IControlObject* script = child->GetScriptInterface()) script->OnParentElementNotFound(element);
  AttachChildToMeshElement(child, nullptr, keepWorld);
}

void CModelObject::DetachMeshElements() {
  CHierarchyElement* own = GetHierarchyElement();
  // Objects hanging under mesh elements move to the object's own element.
  std::vector<CHierarchyElement*> meshElements;
  std::vector<CHierarchyElement*> foreign;
  for (CHierarchyElement* c = own->GetFirstChild(); c; c = c->GetNextSibling())
    if (c->IsMeshElement()) meshElements.push_back(c);
  for (std::size_t k = 0; k < meshElements.size(); ++k)
    for (CHierarchyElement* c = meshElements[k]->GetFirstChild(); c; c = c->GetNextSibling())
      (c->IsMeshElement() ? meshElements : foreign).push_back(c);
  for (CHierarchyElement* c : foreign) {
    c->SetParent(own);
    c->InvalidateSubtree();
  }
  // Then the mesh's roots leave the object's element.
  std::vector<CHierarchyElement*> roots;
  for (CHierarchyElement* c = own->GetFirstChild(); c; c = c->GetNextSibling())
    if (c->IsMeshElement()) roots.push_back(c);
  for (CHierarchyElement* r : roots) {
    r->Unlink();
    r->InvalidateSubtree();
  }
}

void CModelObject::LinkMeshElements() {
  CMesh* mesh = m_FrameData.GetLogic().m_Mesh;
  if (!mesh) return;
  for (std::uint32_t r : mesh->GetRoots()) {
    CHierarchyElement* root = mesh->GetHElement(r);
    root->LinkAsLastChild(GetHierarchyElement());
    root->InvalidateSubtree();
  }
}

int CModelObject::FindElementEditor(const char* name) const {
  const CMesh* mesh = GetEmbeddedMesh();
  if (!name || !mesh || !mesh->GetMeshFile()) return -1;
  std::string lowered(name);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::uint32_t i = 0; i < mesh->GetNumElements(); ++i)
    if (mesh->GetElementName(i) == lowered) return static_cast<int>(i);
  return -1;
}

namespace {

constexpr std::size_t kMoBoneNameBuffer = 64;

// "bip01 " + name, or "" when it would not fit the name buffer.
std::string MoPrefixedBoneName(const char* name) {
  std::string prefixed = std::string("bip01 ") + name;
  return prefixed.size() < kMoBoneNameBuffer ? prefixed : std::string();
}

}  // namespace

int CModelObject::FindBoneElement(const char* name) const {
  const char* n = name ? name : "";
  const CMesh* mesh = GetEmbeddedMesh();
  const bool prefixed = strncasecmp(n, "bip01 ", 6) == 0;
  if (IsBiped() && !prefixed) {
    if (!mesh || !mesh->GetMeshFile()) return FindElement(n);
    const std::string lookup = *n ? MoPrefixedBoneName(n) : std::string("bip01");
    const int found = lookup.empty() ? -1 : mesh->GetMeshFile()->FindEntityID(lookup.c_str());
    if (found >= 0) return found;
  } else if (!*n) {
    return 0;
  }
  return FindElement(n);
}

int CModelObject::FindElementOrBoneElement(const char* name) const {
  const char* n = name ? name : "";
  if (!*n && !IsBiped()) return 0;
  const int direct = FindElement(n);
  if (direct >= 0 || !IsBiped()) return direct;
  if (!*n) return FindElement("bip01");
  const CMesh* mesh = GetEmbeddedMesh();
  if (!mesh || !mesh->GetMeshFile()) return -1;
  const std::string lookup = MoPrefixedBoneName(n);
  return lookup.empty() ? -1 : mesh->GetMeshFile()->FindEntityID(lookup.c_str());
}

void CModelObject::CopyElementsPosition(CModelObject* source) {
  CMesh* mine = GetEmbeddedMesh();
  CMesh* theirs = source ? source->GetEmbeddedMesh() : nullptr;
  if (mine && theirs) {
    // Matched by index; a source with fewer elements leaves the rest as they are.
    const std::uint32_t n = std::min(mine->GetNumElements(), theirs->GetNumElements());
    for (std::uint32_t i = 0; i < n; ++i) {
      CHierarchyElement* e = mine->GetHElement(i);
      e->InvalidateSubtree();
      e->LocalRef() = theirs->GetHElement(i)->GetLocalMatrix();
    }
  }
  OnObjectMoved(4, FOnObjectMovedPropagate::ALL);
}

void CModelObject::HideInHierarchy(CHierarchyElement* element, bool hide, bool recurse) {
  if (!element) return;
  if (element == GetHierarchyElement()) {
    EnableRendering(!hide);
    constexpr std::uint32_t kCollisionFlags =
        COFlags::RAYTRACE_COLLISION | COFlags::PHYSICS_COLLISION | COFlags::FXPARTICLE_COLLISION;
    if (hide)
      ClearFlag(kCollisionFlags);
    else
      SetFlags(GetFlags() | kCollisionFlags);
  }
  if (!recurse) return;
  std::vector<CControlObject*> children;
  GetChildren(children);
  for (CControlObject* child : children)
    if (auto* model = dynamic_cast<CModelObject*>(child)) model->HideInHierarchy(element, hide, true);
}
