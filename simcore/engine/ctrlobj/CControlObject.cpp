#include "simcore/engine/ctrlobj/CControlObject.h"

#include <cmath>

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "rendercore/Renderer/CBaseCamera.h"
#include "rendercore/Renderer/SPreRender.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CCtrlObjGrid.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Physics/Bullet/CBulletManager.h"
#include "simcore/engine/Physics/Bullet/CBulletPhysics.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/ctrlobj/CEditorData.h"
#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"
#include "simcore/engine/ctrlobj/IControlObject.h"

QE_RTTI_IMPLEMENT_CLASS(CRTTI, CControlObject, CGSObject, 0x4000, static_cast<EMem::TYPE>(93))

// Control objects declare no reflected fields of their own.
void CControlObject::RegisterSTTI(CRTTI*) {}

CControlObject::CDefaultExtents CControlObject::s_DefaultExtents;

namespace {

constexpr std::uint32_t kCoLodObjectClassId = 0x4006;

bool CoIsLodObject(const CControlObject* o) {
  const CRTTI* cls = o ? o->GetEngineRTTI() : nullptr;
  return cls && cls->GetClassID() == static_cast<int>(kCoLodObjectClassId);
}

// The direction rule of SetLocalDir / SetWorldDir: false when `d` is too short.
bool CoOrientation(const vec3& pos, const vec3& d, mtx34& out) {
  if (d.LengthSq() < 1e-4f) return false;
  vec3 up(0.f, 1.f, 0.f);
  if (std::fabs(d.z) <= 1e-5f && std::fabs(d.x) <= 1e-5f) up = vec3::perpendicular(d).GetNormalized();
  out = mtx34::orientation(pos, d, up);
  return true;
}

}  // namespace

CControlObject* CControlObject::CreateEngineHalf(IGSObject* script) {
  IControlObject* iface = dynamic_cast<IControlObject*>(script);
  if (script && !iface) {
    SC_LOG_ERROR("CControlObject: script class '{}' has a control-object native class but is no IControlObject; "
                 "no object created",
                 script->GetClassNameA());
    return nullptr;
  }
  return new CControlObject(iface);
}

CControlObject::CControlObject(IControlObject* script)
    : CGSObject(dynamic_cast<IGSObject*>(script)), m_Script(script) {
  m_Pool.Initialize(m_PoolStorage, 1, 0, this);
  SCOFrameData& data = m_FrameData.GetForWrite();
  data.m_Flags = kDefaultFlags;
  data.m_RenderFlags = kRenderAny;
  if (m_Script) m_Script->m_EngineObject = this;
}

CControlObject::~CControlObject() {
  // An object freed without DestroyObject must not stay filed in its grid.
  if (m_Grid) m_Grid->RemoveObject(this, false, true);
  m_ChildrenLoadData.reset();
  if (m_Pool.GetSyncState() == CHierarchyElementPool::kQueued && g_pHierarchyElementSynchronizer)
    g_pHierarchyElementSynchronizer->Withdraw(&m_Pool, m_Pool.GetSyncSlot());
}

bool CControlObject::IsEditorMode() {
  const IGame* game = IGame::GetGame();
  return game && game->IsEditor();
}

CEnvTrees* CControlObject::GetEnvTrees() const {
  CLevel* level = GetLevel();
  CBulletManager* physics = level ? level->GetPhysicsManager() : nullptr;
  return physics ? physics->GetEnvTrees() : nullptr;
}

CEditorData* CControlObject::GetVisualizationEditorData() const {
  CEditorData* data = GetEditorData();
  return data && data->GetVisibilityMesh() ? data : nullptr;
}

cbs::CEntity* CControlObject::GetEntity() const {
  const IGSObject* script = ToIGSObject();
  const CoIGSObjectProxy* proxy = script ? script->GetProxyComponent() : nullptr;
  return proxy ? proxy->GetEntity() : nullptr;
}

// --- Section: life

void CControlObject::SetGameScriptObject(IGSObject* script) {
  // The interface is the one the carrying entity answers. A script object that no entity
  // carries keeps its own interface: without it the engine half would lose every callback
  // to a script object it is still paired with.
  const CoIGSObjectProxy* proxy = script ? script->GetProxyComponent() : nullptr;
  const cbs::CEntity* entity = proxy ? proxy->GetEntity() : nullptr;
  m_Script = entity ? IControlObject::GetControlObject(entity) : dynamic_cast<IControlObject*>(script);
  if (m_Script) m_Script->m_EngineObject = this;
  CGSObject::SetGameScriptObject(script);
}

void CControlObject::SetLevel(CLevel* level, bool assignId) {
  if (m_Grid) m_Grid->RemoveObject(this, false, true);
  CGSObject::SetLevel(level, assignId);
  const float now = level ? level->GetTime() : 0.f;
  m_LastAnimUpdateTime = now;
  m_LastAnimApplyTime = now;
}

void CControlObject::SetLastUpdateNow() {
  const float now = GetLevel() ? GetLevel()->GetTime() : 0.f;
  m_LastAnimUpdateTime = now;
  m_LastAnimApplyTime = now;
}

void CControlObject::SetActiveOnLevel(bool active) {
  const bool wasActive = (GetGSOFlags() & gso::kActiveOnLevel) != 0;
  if (active)
    SetGSOFlags(gso::kActiveOnLevel);
  else
    ClearGSOFlags(gso::kActiveOnLevel);
  if (active != wasActive)
    if (CEnvTrees* trees = GetEnvTrees()) trees->OnControlObjectActiveChanged(this, active);
}

void CControlObject::DestroyObject() {
  ReleaseAllAttachedBulletPhysics();
  DeleteHierarchy();
  if (m_Grid) m_Grid->RemoveObject(this, true, true);
  if (GetLevel()) GetLevel()->ForgetInvalidMatrix(this);
  if (CEnvTrees* trees = GetEnvTrees()) trees->RemoveControlObject(this);
  CGSObject::DestroyObject();
}

std::size_t CControlObject::CalcMemoryUsage() const {
  return sizeof(*this) + (m_ChildrenLoadData ? m_ChildrenLoadData->size() * 48u : 0u);
}

// --- Section: transforms

vec3 CControlObject::GetLocalScale() {
  const mtx34& m = GetLocalXform();
  return {m.get_column(0).Length(), m.get_column(1).Length(), m.get_column(2).Length()};
}

vec3 CControlObject::PointWorldToLocal(const vec3& p) {
  mtx34 inv;
  GetInvWorldXform(inv);
  return inv.transform_vector(p - GetWorldPos());
}

vec3 CControlObject::VectorWorldToLocal(const vec3& v) {
  mtx34 inv;
  GetInvWorldXform(inv);
  return inv.transform_vector(v);
}

void CControlObject::StoreWorld(const mtx34& m, bool invalidateSubtree) {
  CHierarchyElement& e = Element();
  if (invalidateSubtree)
    e.InvalidateSubtree();
  else
    m_Pool.QueueForSynchronization();
  e.SetWorldMatrixWritten(m);
}

void CControlObject::StoreLocal(const mtx34& m) {
  CHierarchyElement& e = Element();
  e.InvalidateSubtree();
  e.LocalRef() = m;
}

void CControlObject::WriteWorldMatrix(const mtx34& m) { StoreWorld(m, true); }
void CControlObject::WriteLocalMatrix(const mtx34& m) { StoreLocal(m); }

void CControlObject::SetLocalXform(const mtx34& m) {
  StoreLocal(m);
  OnObjectMoved(1, FOnObjectMovedPropagate::ALL);
}

void CControlObject::SetLocalPos(const vec3& p) {
  mtx34 m = GetLocalXform();
  m.set_translation(p);
  StoreLocal(m);
  OnObjectMoved(1, FOnObjectMovedPropagate::ALL);
}

void CControlObject::SetLocalScale(const vec3& s) {
  mtx34 m = GetLocalXform();
  Element().InvalidateSubtree();
  for (int c = 0; c < 3; ++c) m.set_column(c, m.get_column(c).GetNormalized() * s[c]);
  Element().LocalRef() = m;
  OnObjectMoved(1, FOnObjectMovedPropagate::ALL);
}

void CControlObject::SetLocalDir(const vec3& d) {
  mtx34 m;
  if (!CoOrientation(GetLocalPos(), d, m)) return;
  StoreLocal(m);
  OnObjectMoved(1, FOnObjectMovedPropagate::ALL);
}

void CControlObject::SetWorldXform(const mtx34& m) {
  StoreWorld(m, true);
  OnObjectMoved(1, FOnObjectMovedPropagate::ALL);
}

void CControlObject::SetWorldXformNoPropagate(const mtx34& m) {
  StoreWorld(m, false);
  OnObjectMoved(1, FOnObjectMovedPropagate::NONE);
}

void CControlObject::SetWorldPos(const vec3& p) {
  mtx34 m = GetWorldXform();
  m.set_translation(p);
  SetWorldXform(m);
}

void CControlObject::SetWorldPosNoPropagate(const vec3& p) {
  mtx34 m = GetWorldXform();
  m.set_translation(p);
  SetWorldXformNoPropagate(m);
}

void CControlObject::SetWorldDir(const vec3& d) {
  mtx34 m;
  if (!CoOrientation(GetWorldPos(), d, m)) return;
  SetWorldXform(m);
}

void CControlObject::SetWorldPosDir(const vec3& p, const vec3& d) {
  mtx34 m;
  if (!CoOrientation(p, d, m)) return;
  SetWorldXform(m);
}

bool CControlObject::IsMatrixLockedEditor() const {
  const CEditorData* data = GetEditorData();
  return data && data->IsMatrixLocked();
}

void CControlObject::SetWorldXformEditor(const mtx34& m) {
  if (IsMatrixLockedEditor()) return;
  SetWorldXform(m);
  OnMatrixChangedInEditor();
}
void CControlObject::SetLocalXformEditor(const mtx34& m) {
  if (IsMatrixLockedEditor()) return;
  SetLocalXform(m);
  OnMatrixChangedInEditor();
}
void CControlObject::SetWorldPosEditor(const vec3& p) {
  if (IsMatrixLockedEditor()) return;
  SetWorldPos(p);
  OnMatrixChangedInEditor();
}
void CControlObject::SetLocalPosEditor(const vec3& p) {
  if (IsMatrixLockedEditor()) return;
  SetLocalPos(p);
  OnMatrixChangedInEditor();
}
void CControlObject::SetWorldDirEditor(const vec3& d) {
  if (IsMatrixLockedEditor()) return;
  SetWorldDir(d);
  OnMatrixChangedInEditor();
}

// --- Section: movement

void CControlObject::OnObjectMoved(std::uint8_t moveFlags, FOnObjectMovedPropagate::FLAGS propagate) {
  if (moveFlags == 0) return;
  m_FrameData.GetForWrite().m_RenderFlags &= ~kWorldExtentsValid;
  if (m_Grid) m_Grid->UpdateObject(this);
  if (CEnvTrees* trees = GetEnvTrees()) trees->OnControlObjectMoved(this, moveFlags);
  if (m_Script) {
    m_Script->OnObjectMoved(moveFlags);
    if (moveFlags & 0x1) m_Script->OnMatrixChanged(GetWorldXform());
  }
  if (moveFlags & 0x5)
    for (CBulletPhysics* body : m_AttachedPhysics)
      if (body) body->OnOwnerMoved(moveFlags);
  if ((propagate & FOnObjectMovedPropagate::CHILDREN) && (moveFlags & 0x5)) {
    const auto childPropagate =
        static_cast<FOnObjectMovedPropagate::FLAGS>(propagate & ~FOnObjectMovedPropagate::PARENT);
    for (CControlObject* c = m_FrameData.GetLogic().m_FirstChild; c;) {
      CControlObject* next = c->m_FrameData.GetLogic().m_NextSibling;
      std::uint8_t childFlags = static_cast<std::uint8_t>(moveFlags & ~0x4);
      const CHierarchyElement* parentElement = c->Element().GetParent();
      if (parentElement && parentElement->IsMeshElement()) childFlags |= 0x1;
      c->OnObjectMoved(childFlags, childPropagate);
      c = next;
    }
  }
  if ((propagate & FOnObjectMovedPropagate::PARENT) && m_FrameData.GetLogic().m_Parent)
    m_FrameData.GetLogic().m_Parent->OnChildMoved(moveFlags);
}

void CControlObject::OnChildMoved(std::uint8_t moveFlags) {
  if (CControlObject* parent = m_FrameData.GetLogic().m_Parent) parent->OnChildMoved(moveFlags);
}

void CControlObject::OnObjectPut() {
  if (m_Script) m_Script->OnObjectPut();
}

// --- Section: tree

void CControlObject::GetChildren(std::vector<CControlObject*>& out) const {
  for (CControlObject* c = GetChild(); c; c = c->GetNext()) out.push_back(c);
}

bool CControlObject::CanAttachChild(const CControlObject* child) const {
  if (!child) return false;
  for (const CControlObject* o = this; o; o = o->m_FrameData.GetLogic().m_Parent)
    if (o == child) return false;
  return true;
}

void CControlObject::AttachChild(CControlObject* child, bool keepWorld) {
  AttachChildUnder(child, &Element(), keepWorld);
}

void CControlObject::AttachChildUnder(CControlObject* child, CHierarchyElement* under, bool keepWorld) {
  if (!child) return;
  child->DetachFromParent(keepWorld);
  if (!CanAttachChild(child)) return;
  CHierarchyElement& ce = child->Element();
  if (keepWorld) {
    const mtx34 world = ce.GetWorldMatrix();
    ce.SetParent(under);
    child->m_Pool.QueueForSynchronization();
    ce.SetWorldMatrixWritten(world);
  } else {
    ce.InvalidateSubtree();
    ce.SetParent(under);
    child->OnObjectMoved(1, FOnObjectMovedPropagate::ALL);
  }
  AttachToCOTree(child);
}

void CControlObject::AttachToCOTree(CControlObject* child) {
  SCOFrameData& mine = m_FrameData.GetForWrite();
  SCOFrameData& theirs = child->m_FrameData.GetForWrite();
  CControlObject* oldFirst = mine.m_FirstChild;
  theirs.m_NextSibling = oldFirst;
  theirs.m_PrevSibling = nullptr;
  if (oldFirst) oldFirst->m_FrameData.GetForWrite().m_PrevSibling = child;
  mine.m_FirstChild = child;
  theirs.m_Parent = this;
  OnChildAttached(child);
  child->OnNewParent(this);
}

void CControlObject::DetachChild(CControlObject* child, bool keepWorld) {
  if (child) child->DetachFromParent(keepWorld);
}

void CControlObject::DetachFromParent(bool keepWorld) {
  SCOFrameData& mine = m_FrameData.GetForWrite();
  CControlObject* parent = mine.m_Parent;
  if (!parent) return;
  CHierarchyElement& e = Element();
  const mtx34 world = keepWorld ? e.GetWorldMatrix() : mtx34::IDENTITY;
  e.Unlink();
  if (mine.m_PrevSibling) {
    mine.m_PrevSibling->m_FrameData.GetForWrite().m_NextSibling = mine.m_NextSibling;
    if (mine.m_NextSibling) mine.m_NextSibling->m_FrameData.GetForWrite().m_PrevSibling = mine.m_PrevSibling;
  } else {
    parent->m_FrameData.GetForWrite().m_FirstChild = mine.m_NextSibling;
    if (mine.m_NextSibling) mine.m_NextSibling->m_FrameData.GetForWrite().m_PrevSibling = nullptr;
  }
  mine.m_Parent = nullptr;
  mine.m_PrevSibling = nullptr;
  mine.m_NextSibling = nullptr;
  if (keepWorld) {
    m_Pool.QueueForSynchronization();
    e.SetWorldMatrixWritten(world);
  } else {
    e.InvalidateSubtree();
    OnObjectMoved(1, FOnObjectMovedPropagate::ALL);
  }
  parent->OnChildDetached(this);
  OnNewParent(nullptr);
  if (m_Script) m_Script->OnDetached();
}

void CControlObject::OnNewParent(CControlObject* parent) {
  if (!parent || (!CoIsLodObject(parent) && (parent->GetFlags() & COFlags::GRID_RENDERABLE))) {
    SetFlagHierarchy(COFlags::GRID_RENDERABLE, true);
    return;
  }
  if (GetFlags() & COFlags::GRID_RENDERABLE) {
    ClearFlag(COFlags::GRID_RENDERABLE);
    for (CControlObject* c = m_FrameData.GetLogic().m_FirstChild; c; c = c->m_FrameData.GetLogic().m_NextSibling)
      c->ClearFlagHierarchy(COFlags::GRID_RENDERABLE, false);
  }
  if (!CoIsLodObject(parent)) SetLodCoarseObjectHierarchy(parent->IsLodCoarseObject());
}

void CControlObject::DeleteAllChildren() {
  while (CControlObject* child = m_FrameData.GetLogic().m_FirstChild) {
    child->DetachFromParent(false);
    if (g_pFactoryBind)
      g_pFactoryBind->DestroyObject(child);
  }
}

void CControlObject::DeleteHierarchy() {
  DetachFromParent(false);
  while (CControlObject* child = m_FrameData.GetLogic().m_FirstChild) child->DetachFromParent(true);
}

void CControlObject::OnDeleteObjectEditor() {
  DetachFromParent(true);
  while (CControlObject* child = m_FrameData.GetLogic().m_FirstChild) child->DetachFromParent(true);
}

void CControlObject::HideCOHierarchy(bool hide, bool skipSelf) {
  if (!skipSelf) HideObjectEditor(hide);
  for (CControlObject* c = m_FrameData.GetLogic().m_FirstChild; c; c = c->m_FrameData.GetLogic().m_NextSibling)
    c->HideCOHierarchy(hide, false);
}

void CControlObject::EnableVisualizationEditor(bool on) {
  SetFlags(on ? (GetFlags() | COFlags::RENDERABLE) : (GetFlags() & ~static_cast<std::uint32_t>(COFlags::RENDERABLE)));
  CGSObject::EnableVisualizationEditor(on);
}

void CControlObject::CopyObjectEditor(CGSObject* source) {
  auto* other = dynamic_cast<CControlObject*>(source);
  if (other && other != this) {
    SetWorldXform(other->GetWorldXform());
    SetFlags(other->GetFlags());
    ReplaceCollFlags(static_cast<int>(other->GetCollFlags()));
    SetCollType(other->GetCollType());
    SetLodCoarseObject(other->IsLodCoarseObject());
  }
  CGSObject::CopyObjectEditor(source);
}

int CControlObject::GetParentMeshElement() const {
  const CHierarchyElement* parent = Element().GetParent();
  if (parent && parent->IsMeshElement()) return static_cast<int>(parent->GetIndex());
  return -1;
}

// --- Section: flags

void CControlObject::SetFlags(std::uint32_t flags) {
  SCOFrameData& data = m_FrameData.GetForWrite();
  const std::uint32_t old = data.m_Flags;
  data.m_Flags = flags;
  if (old == flags) return;
  if (m_Grid) m_Grid->OnObjectFlagsChanged(this, flags);
  if (CEnvTrees* trees = GetEnvTrees()) trees->OnControlObjectFlagsChanged(this, old, flags);
}

void CControlObject::SetFlagHierarchy(std::uint32_t f, bool onlyIfMissing) {
  if (f == 0) return;
  if (onlyIfMissing && (GetFlags() & f) == f) return;
  SetFlags(GetFlags() | f);
  for (CControlObject* c = m_FrameData.GetLogic().m_FirstChild; c; c = c->m_FrameData.GetLogic().m_NextSibling)
    c->SetFlagHierarchy(f, false);
}

void CControlObject::ClearFlagHierarchy(std::uint32_t f, bool onlyIfPresent) {
  if (f == 0) return;
  if (onlyIfPresent && (GetFlags() & f) == 0) return;
  SetFlags(GetFlags() & ~f);
  for (CControlObject* c = m_FrameData.GetLogic().m_FirstChild; c; c = c->m_FrameData.GetLogic().m_NextSibling)
    c->ClearFlagHierarchy(f, false);
}

void CControlObject::SetLodCoarseObject(bool on) {
  std::uint32_t& rf = m_FrameData.GetForWrite().m_RenderFlags;
  rf = on ? (rf | kLodCoarse) : (rf & ~kLodCoarse);
}

void CControlObject::SetLodCoarseObjectHierarchy(bool on) {
  SetLodCoarseObject(on);
  for (CControlObject* c = m_FrameData.GetLogic().m_FirstChild; c; c = c->m_FrameData.GetLogic().m_NextSibling)
    c->SetLodCoarseObjectHierarchy(on);
}

namespace {
void CoSetRenderBits(std::uint32_t& rf, std::uint32_t bits, bool on) { rf = on ? (rf | bits) : (rf & ~bits); }
}  // namespace

void CControlObject::EnableRendering(bool on) { CoSetRenderBits(m_FrameData.GetForWrite().m_RenderFlags, kRenderAny, on); }
void CControlObject::EnableRenderingScene(bool on) {
  CoSetRenderBits(m_FrameData.GetForWrite().m_RenderFlags, kRenderScene, on);
}
void CControlObject::EnableRenderingShadows(bool on) {
  CoSetRenderBits(m_FrameData.GetForWrite().m_RenderFlags, kRenderShadows, on);
}
void CControlObject::EnableRenderingRayTracing(bool on) {
  CoSetRenderBits(m_FrameData.GetForWrite().m_RenderFlags, kRenderRayTracing, on);
}
void CControlObject::EnableRenderingRayTracingFppShadowCaster(bool on) {
  CoSetRenderBits(m_FrameData.GetForWrite().m_RenderFlags, kRenderRtFppShadowCaster, on);
}
void CControlObject::EnableExtentsRendering(bool on) {
  CoSetRenderBits(m_FrameData.GetForWrite().m_RenderFlags, kRenderExtents, on);
}
void CControlObject::EnableExtentOnlyRendering(bool on) {
  EnableRendering(!on);
  EnableExtentsRendering(on);
}

// --- Section: extents and pre-render

const extents& CControlObject::GetExtents() const {
  if (const CEditorData* data = GetVisualizationEditorData()) return data->GetVisibilityMesh()->GetExtents();
  return s_DefaultExtents.m_Extents;
}

void CControlObject::SetExtents(const extents& e) {
  if (CEditorData* data = GetVisualizationEditorData()) {
    data->GetVisibilityMesh()->SetExtents(e);
    return;
  }
  s_DefaultExtents.m_Extents = e;
}

const extents& CControlObject::GetExtentsInWorldEditor() {
  if (const CEditorData* data = GetVisualizationEditorData()) return data->GetWorldExtents();
  return GetExtentsInWorld();
}

extents CControlObject::CarryExtents(const extents& local, const mtx34& world) {
  const vec3 centre = world.transform_point(local.center());
  const vec3 half = local.size() * 0.5f;
  vec3 worldHalf;
  for (int r = 0; r < 3; ++r)
    worldHalf[r] = std::fabs(world.m[r][0]) * half.x + std::fabs(world.m[r][1]) * half.y +
                   std::fabs(world.m[r][2]) * half.z;
  return extents(centre - worldHalf, centre + worldHalf);
}

void CControlObject::RecalcExtents() {
  m_FrameData.GetForWrite().m_RenderFlags &= ~kWorldExtentsValid;
  if (m_Grid) m_Grid->UpdateObject(this);
}

const extents& CControlObject::GetExtentsInWorld() {
  const SCOFrameData& seen = m_FrameData.Get();
  if (seen.m_RenderFlags & kWorldExtentsValid) return seen.m_WorldExtents;
  const extents result = CarryExtents(GetExtents(), GetWorldXform());
  if (g_ThreadContextManager.GetThreadContext() >= 2) {
    // A renderer thread must not write the logic copy a logic thread may be writing.
    thread_local extents t_RenderResult;
    t_RenderResult = result;
    return t_RenderResult;
  }
  SCOFrameData& data = m_FrameData.GetForWrite();
  data.m_WorldExtents = result;
  data.m_RenderFlags |= kWorldExtentsValid;
  return data.m_WorldExtents;
}

void CControlObject::PreRenderObject(SPreRender* render) {
  // In the editor an object with every rendering switch off shows no visualisation either.
  if (!(IsEditorMode() && !IsRenderable())) {
    const CBaseCamera* camera = render ? render->m_Camera : nullptr;
    RenderVisualisation(camera ? camera->GetPosition() : vec3(0.f, 0.f, 0.f));
  }
  if (g_pGame) m_LastVisibleFrame = static_cast<std::uint32_t>(g_pGame->GetFramesCounter());
}
