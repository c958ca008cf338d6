#include "simcore/engine/ctrlobj/IControlObject.h"

#include <cmath>
#include <cstring>

#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/Audio/HighLevel/ICoAudioEventControl.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/CBS/Core/IGSObjectEntity.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/GameTools/CSGChunk.h"
#include "simcore/engine/Levels/CCtrlObjGrid.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Physics/Bullet/CBulletPhysics.h"
#include "simcore/engine/Physics/Bullet/SExtCollInfo.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/ctrlobj/hashtab.h"

void IControlObject::SetEngineObject(CGSObject* engine) { m_EngineObject = dynamic_cast<CControlObject*>(engine); }

const CRTTI* IControlObject::GetNativeClass() { return CControlObject::GetSTTI(); }

IGSObject* IControlObject::GetEntityGameObject(const cbs::CEntity* entity) {
  if (!entity) return nullptr;
  IGSObject* object = nullptr;
  entity->EnumerateInterfaces([&object](cbs::EntityInterface& iface) {
    if (object) return;
    if (const auto* binding = dynamic_cast<const IGSObjectEntity*>(&iface)) object = binding->GetObject();
  });
  return object;
}

IControlObject* IControlObject::GetControlObject(const cbs::CEntity* entity) {
  return dynamic_cast<IControlObject*>(GetEntityGameObject(entity));
}

// --- Section: queries

vec3 IControlObject::GetWorldPosition() const { return m_EngineObject->GetWorldPos(); }
vec3 IControlObject::GetUpVector() const { return m_EngineObject->GetUpVector(); }
vec3 IControlObject::GetForwardVector() const { return m_EngineObject->GetForwardVector(); }
vec3 IControlObject::GetLocalScale() const { return m_EngineObject->GetLocalScale(); }
vec3 IControlObject::VectorWorldToLocal(const vec3& v) const { return m_EngineObject->VectorWorldToLocal(v); }

float IControlObject::GetDistanceTo(const vec3& p) const { return std::sqrt(GetDistance2To(p)); }

float IControlObject::GetDistanceTo(const IControlObject* other) const {
  if (!other) return -1.f;
  return GetDistanceTo(other->GetWorldPosition());
}

float IControlObject::GetDistance2To(const vec3& p) const { return (GetWorldPosition() - p).LengthSq(); }

float IControlObject::GetDistance2To(const IControlObject* other) const {
  if (!other) return -1.f;
  return GetDistance2To(other->GetWorldPosition());
}

vec3 IControlObject::GetClosestExtentPoint(const vec3& p) const {
  const vec3 local = PointWorldToLocal(p);
  const extents& box = m_EngineObject->GetExtents();
  const vec3 centre = box.center();
  const vec3 half = box.size() * 0.5f;
  vec3 clamped;
  for (int i = 0; i < 3; ++i) {
    const float lo = centre[i] - half[i];
    const float hi = centre[i] + half[i];
    clamped[i] = local[i] < lo ? lo : (local[i] > hi ? hi : local[i]);
  }
  // A point inside the box is its own closest point: no round trip through the matrices.
  if (clamped == local) return p;
  return PointLocalToWorld(clamped);
}

float IControlObject::GetExtentsDistance2To(const vec3& p) const { return (GetClosestExtentPoint(p) - p).LengthSq(); }

float IControlObject::GetExtentsDistanceTo(const vec3& p) const { return std::sqrt(GetExtentsDistance2To(p)); }

float IControlObject::GetCurrentObjectSize() const {
  const extents& box = m_EngineObject->GetExtents();
  return GetWorldXform().transform_vector(box.max - box.min).Length();
}

bool IControlObject::GetObjectsAABB(const std::vector<IControlObject*>& objects, vec3* outMin, vec3* outMax) const {
  if (objects.empty() || !outMin || !outMax) return false;
  extents all = extents::EMPTY;
  bool any = false;
  for (IControlObject* o : objects) {
    if (!o || !o->m_EngineObject) continue;
    const extents& e = o->m_EngineObject->GetExtentsInWorld();
    if (!any) {
      all = e;
      any = true;
    } else {
      all.merge(e);
    }
  }
  if (!any) return false;
  *outMin = all.min;
  *outMax = all.max;
  return true;
}

void IControlObject::SetFlag(COFlags::TYPE f) { m_EngineObject->SetFlags(m_EngineObject->GetFlags() | f); }
void IControlObject::ClearFlag(COFlags::TYPE f) {
  m_EngineObject->SetFlags(m_EngineObject->GetFlags() & ~static_cast<std::uint32_t>(f));
}
bool IControlObject::IsFlagSet(COFlags::TYPE f) const { return (m_EngineObject->GetFlags() & f) != 0; }

unsigned IControlObject::AttachAudioEvent(const kvl::string_base<char>& name, const Audio::SAudioEventExtraData* extra,
                                          const vec3& offset) {
  if (!m_EngineObject) return 0;
  // The handle stops resolving once the component is gone.
  cbs::ICoAudioEventControl* control = m_EngineObject->GetAudioEventControl().Get();
  if (!control) return 0;
  const IGSObject* script = m_EngineObject->ToIGSObject();
  CoIGSObjectProxy* proxy = script ? script->GetProxyComponent() : nullptr;
  return control->AttachEvent(name.c_str(), proxy, m_EngineObject->GetHierarchyElement(), extra, offset);
}

unsigned IControlObject::GetPhysicsNum() const { return m_EngineObject->GetPhysicsNum(); }

IPhysics* IControlObject::GetPhysics(int index) const {
  if (index < 0) return nullptr;
  CBulletPhysics* body = m_EngineObject->GetPhysics(static_cast<unsigned>(index));
  return body ? body->GetIPhysics() : nullptr;
}

void IControlObject::SetCollisionGroup(long long group) { m_EngineObject->SetCollisionGroup(group); }
void IControlObject::SetCollisionMask(long long mask) { m_EngineObject->SetCollisionMask(mask); }
void IControlObject::SetCollisionCallbackMask(long long mask) { m_EngineObject->SetCollisionCallbackMask(mask); }
CollisionScheme IControlObject::GetCollisionScheme() const { return m_EngineObject->GetCollisionScheme(); }
long long IControlObject::GetCollisionMask() const { return GetCollisionScheme().mask; }
long long IControlObject::GetCollisionCallbackMask() const { return m_EngineObject->GetCollisionCallbackMask(); }

// --- Section: transform writes

void IControlObject::RotateLocal(const vec3& axis, float angleDeg) {
  const mtx34 r = mtx34::rotation(angleDeg, axis);
  mtx34 local = GetLocalXform();
  const vec3 t = local.get_translation();
  local = local * r;
  local.set_translation(t);
  m_EngineObject->SetLocalXform(local);
}

void IControlObject::FromUpForwardPos(const vec3& up, const vec3& forward, const vec3& pos) {
  vec3 u = up.GetNormalized();
  if (std::fabs(dot(u, forward)) > 0.9998f) u = vec3::perpendicular(forward);
  const vec3 left = cross(u, forward).GetNormalized();
  const vec3 fwd = cross(left, u).GetNormalized();
  m_EngineObject->SetWorldXform(mtx34(left, u, fwd, pos));
}

namespace {

void IcoWriteMatrix(ISGChunk& chunk, const mtx34& m) {
  for (int i = 0; i < 12; ++i) chunk.WriteFloat(m.at(i));
}

mtx34 IcoReadMatrix(ISGChunk& chunk) {
  mtx34 m;
  for (int i = 0; i < 12; ++i) m.at(i) = chunk.ReadFloat();
  return m;
}

}  // namespace

void IControlObject::SaveWorldMatrix(ISGChunk* chunk) const {
  if (!dynamic_cast<CSGChunk*>(chunk)) return;
  IcoWriteMatrix(*chunk, GetWorldXform());
}

void IControlObject::LoadWorldMatrix(ISGChunk* chunk) {
  if (!dynamic_cast<CSGChunk*>(chunk)) return;
  m_EngineObject->SetWorldXform(IcoReadMatrix(*chunk));
}

void IControlObject::SaveLocalMatrix(ISGChunk* chunk) const {
  if (!dynamic_cast<CSGChunk*>(chunk)) return;
  const mtx34& m = GetLocalXform();
  bool identity = true;
  for (int r = 0; r < 3 && identity; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::fabs(m.m[r][c] - (r == c ? 1.f : 0.f)) >= 1e-4f) {
        identity = false;
        break;
      }
  if (identity) {
    chunk->WriteChar(2);
    chunk->WriteVec3(m.get_translation());
  } else {
    chunk->WriteChar(1);
    IcoWriteMatrix(*chunk, m);
  }
}

void IControlObject::LoadLocalMatrix(ISGChunk* chunk) {
  if (!dynamic_cast<CSGChunk*>(chunk)) return;
  mtx34 m;
  if (chunk->ReadChar() == 2) {
    vec3 t;
    chunk->ReadVec3(t);
    m.set_translation(t);
  } else {
    m = IcoReadMatrix(*chunk);
  }
  m_EngineObject->SetLocalXform(m);
}

// --- Section: tree

namespace {
IControlObject* IcoScriptOf(const CControlObject* o) { return o ? o->GetScriptInterface() : nullptr; }
}  // namespace

IControlObject* IControlObject::GetHierarchyParent() const { return IcoScriptOf(m_EngineObject->GetParent()); }
IControlObject* IControlObject::GetHierarchyChild() const { return IcoScriptOf(m_EngineObject->GetChild()); }
IControlObject* IControlObject::GetHierarchyNext() const { return IcoScriptOf(m_EngineObject->GetNext()); }
IControlObject* IControlObject::GetHierarchyPrev() const { return IcoScriptOf(m_EngineObject->GetPrev()); }

void IControlObject::GetChildren(std::vector<IControlObject*>* out) const {
  if (!out) return;
  out->clear();
  for (CControlObject* c = m_EngineObject->GetChild(); c; c = c->GetNext()) out->push_back(c->GetScriptInterface());
}

void IControlObject::AttachChild(IControlObject* child, bool keepWorld) {
  if (child) m_EngineObject->AttachChild(child->m_EngineObject, keepWorld);
}

void IControlObject::DetachChild(IControlObject* child, bool keepWorld) {
  if (child) m_EngineObject->DetachChild(child->m_EngineObject, keepWorld);
}

void IControlObject::UpdateChildInGrid() {
  for (CControlObject* c = m_EngineObject->GetChild(); c; c = c->GetNext())
    c->OnObjectMoved(1, FOnObjectMovedPropagate::CHILDREN);
}

bool IControlObject::HasChildrenEditor() const { return m_EngineObject->GetChildrenLoadData() != nullptr; }

bool IControlObject::HasChildrenAttachedToMeshElementEditor() const {
  const auto* data = m_EngineObject->GetChildrenLoadData();
  if (!data) return false;
  for (const CControlObject::SChildLoadData& record : *data)
    if (!record.m_ParentElement.empty()) return true;
  return false;
}

void IControlObject::RestoreHierarchyFromChildrenLoadData() {
  if (!m_EngineObject || !m_EngineObject->GetLevel() || !g_pFactoryBind) return;
  CLevel* level = m_EngineObject->GetLevel();
  hashtab table;
  for (CGSObject* o = g_pFactoryBind->GetFirst(); o; o = o->GetNextObject()) {
    if (o->GetLevel() != level || o->IsDestroyingOrDestroyed()) continue;
    if (auto* co = dynamic_cast<CControlObject*>(o)) table.Add(static_cast<std::uint32_t>(co->GetID()), co);
  }
  // Children destroyed here must not be attached again.
  std::vector<CControlObject*> doomed;
  m_EngineObject->GetChildren(doomed);
  m_EngineObject->DeleteAllChildren();
  for (CControlObject* gone : doomed) table.Remove(gone);
  m_EngineObject->BuildHierarchyFromChildrenLoadData(table);
}

bool IControlObject::IsVisible() const {
  const CLevel* level = m_EngineObject->GetLevel();
  return level && m_EngineObject->GetLastVisibleFrame() >= level->GetRenderedFrame();
}

// --- Section: physics

void IControlObject::PhysicsClutch(const vec3& p) {
  if (m_EngineObject) m_EngineObject->Physics_Clutch(p);
}

std::string IControlObject::PhysicsGetClutchInfo() const {
  return m_EngineObject ? m_EngineObject->Physics_GetClutchInfo() : std::string();
}

void IControlObject::PhysicsWakeUpNeighbours(const vec3&) {
  for (unsigned i = 0; i < m_EngineObject->GetPhysicsNum(); ++i)
    if (CBulletPhysics* body = m_EngineObject->GetPhysics(i)) body->WakeUp();
}

// --- Section: ground, ray tests, debug drawing, mesh parent

namespace {

// Whether two boxes overlap (touching counts).
bool IcoBoxesMeet(const extents& a, const extents& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}

}  // namespace

void IControlObject::AlignToGround() {
  CLevel* level = m_EngineObject ? m_EngineObject->GetLevel() : nullptr;
  if (!level) return;
  const vec3 p = m_EngineObject->GetWorldPos();
  SExtCollInfo hit;
  hit.m_RequestFlags = SExtCollInfo::kWantNormal;
  if (level->RayTest(0x4, p, p - vec3(0.f, 1.f, 0.f), &hit) == 0) return;
  const vec3 n = hit.m_HitNormal;
  const vec3 f = m_EngineObject->GetForwardVector();
  vec3 left = cross(n, f);
  // A forward axis along the normal leaves no left axis: the matrix would collapse. Any
  // direction across the normal serves instead.
  if (left.LengthSq() <= 1e-12f) left = cross(n, vec3::perpendicular(n));
  left = left.GetNormalized();
  m_EngineObject->SetWorldXform(mtx34(left, n, cross(left, n), p));
}

void IControlObject::RenderWorldExtents(const vec4& colour, bool flag) const {
  if (!m_EngineObject || !g_pRenderer) return;
  g_pRenderer->DebugDrawBox(m_EngineObject->GetExtentsInWorld(), colour, flag);
}

bool IControlObject::RaytestToTarget(IControlObject* target, const vec3& from, const vec3& to, unsigned flags) const {
  if (!target || !target->m_EngineObject || !m_EngineObject || !m_EngineObject->GetLevel()) return false;
  CControlObject* targetObject = target->m_EngineObject;
  vec3 end = to;
  targetObject->Raytrace(from, end, nullptr);
  // Flag 0x2 would let the level's lofter geometry block: levels carry none yet.
  if (!(flags & 0x1)) return true;
  CCtrlObjGrid* grid = m_EngineObject->GetGrid();
  if (!grid) return true;
  const extents segment(vec3(std::fmin(from.x, end.x), std::fmin(from.y, end.y), std::fmin(from.z, end.z)),
                        vec3(std::fmax(from.x, end.x), std::fmax(from.y, end.y), std::fmax(from.z, end.z)));
  std::vector<CControlObject*> objects;
  grid->GetObjects(objects);
  for (CControlObject* o : objects) {
    if (!o || o == m_EngineObject || o == targetObject) continue;
    if (!(o->GetFlags() & COFlags::RAYTRACE_COLLISION)) continue;
    if (!IcoBoxesMeet(o->GetExtentsInWorld(), segment)) continue;
    if (o->Raytest(from, end, nullptr)) return false;
  }
  return true;
}

bool IControlObject::RaytestFromMeToTarget(IControlObject* target, const vec3* fromOffset, const vec3* toOffset,
                                           unsigned flags) const {
  if (!target || !target->m_EngineObject || !m_EngineObject) return false;
  vec3 from = m_EngineObject->GetWorldPos();
  vec3 to = target->m_EngineObject->GetWorldPos();
  if (fromOffset) from = from + *fromOffset;
  if (toOffset) to = to + *toOffset;
  return RaytestToTarget(target, from, to, flags);
}

kvl::string_base<char> IControlObject::GetParentMeshElementName() const {
  const CHierarchyElement* parent = m_EngineObject->GetHierarchyElement()->GetParent();
  if (!parent || !parent->IsMeshElement() || !parent->GetPool()) return kvl::string_base<char>();
  const auto* mesh = static_cast<const CMesh*>(parent->GetPool()->GetOwner());
  if (!mesh || !mesh->GetMeshFile() || parent->GetIndex() >= mesh->GetNumElements()) return kvl::string_base<char>();
  return kvl::string_base<char>(mesh->GetElementName(parent->GetIndex()).c_str());
}
