// Collision settings and attached physics bodies of control objects.
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Physics/ICoCollidable.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Physics/Bullet/CBulletManager.h"
#include "simcore/engine/Physics/Bullet/CBulletPhysics.h"
#include "simcore/engine/Physics/Bullet/CEnvTrees.h"
#include "simcore/engine/ctrlobj/CControlObject.h"
#include "simcore/engine/ctrlobj/IControlObject.h"

namespace {
// Collision-flag bit that files the object in the environment collision trees.
constexpr std::uint32_t kCoInEnvTrees = 0x1000u;

// Calls `fn` on every collidable component of the entity, in list order. Indexed, because
// components may be added to the list while it is walked.
template <class Fn>
void CoForEachCollidable(const cbs::CEntity* entity, Fn&& fn) {
  if (!entity) return;
  const unsigned count = entity->GetComponentCount();
  for (unsigned i = 0; i < count; ++i)
    if (auto* collidable = dynamic_cast<ICoCollidable*>(entity->GetComponentAt(i))) fn(*collidable);
}
}  // namespace

void CControlObject::SetCollType(int type) {
  m_CollFlags = (m_CollFlags & ~0xFu) | (static_cast<std::uint32_t>(type) & 0xFu);
}

void CControlObject::SetCollFlags(int f) {
  const std::uint32_t old = m_CollFlags;
  m_CollFlags |= static_cast<std::uint32_t>(f);
  if (m_CollFlags != old && (m_CollFlags & ~old & kCoInEnvTrees))
    if (CEnvTrees* trees = GetEnvTrees()) trees->OnCollFlagsChanged(this);
}

void CControlObject::ClearCollFlags(int f) {
  const std::uint32_t old = m_CollFlags;
  m_CollFlags &= ~static_cast<std::uint32_t>(f);
  if (m_CollFlags != old && (old & ~m_CollFlags & kCoInEnvTrees))
    if (CEnvTrees* trees = GetEnvTrees()) trees->OnCollFlagsChanged(this);
}

void CControlObject::ReplaceCollFlags(int f) {
  const std::uint32_t old = m_CollFlags;
  m_CollFlags = static_cast<std::uint32_t>(f) | (m_CollFlags & 0xFFF00FFFu);
  if ((m_CollFlags ^ old) & kCoInEnvTrees)
    if (CEnvTrees* trees = GetEnvTrees()) trees->OnCollFlagsChanged(this);
}

// Each setter passes a new value on to the trees, the bodies (group and mask only) and the
// collidable components of the object's entity.
void CControlObject::SetCollisionGroup(long long group) {
  if (m_CollisionScheme.group == group) return;
  m_CollisionScheme.group = group;
  if (CEnvTrees* trees = GetEnvTrees()) trees->UpdateCollisionScheme(this);
  for (CBulletPhysics* body : m_AttachedPhysics)
    if (body) body->SetCollisionGroup(group);
  CoForEachCollidable(GetEntity(), [group](ICoCollidable& c) { c.SetCollisionGroup(group); });
}

void CControlObject::SetCollisionMask(long long mask) {
  if (m_CollisionScheme.mask == mask) return;
  m_CollisionScheme.mask = mask;
  if (CEnvTrees* trees = GetEnvTrees()) trees->UpdateCollisionScheme(this);
  for (CBulletPhysics* body : m_AttachedPhysics)
    if (body) body->SetCollisionMask(mask);
  CoForEachCollidable(GetEntity(), [mask](ICoCollidable& c) { c.SetCollisionMask(mask); });
}

void CControlObject::SetCollisionCallbackMask(long long mask) {
  if (m_CollisionCallbackMask == mask) return;
  m_CollisionCallbackMask = mask;
  if (CEnvTrees* trees = GetEnvTrees()) trees->UpdateCollisionScheme(this);
  CoForEachCollidable(GetEntity(), [mask](ICoCollidable& c) { c.SetCollisionCallbackMask(mask); });
}

void CControlObject::RegisterPhysics(CBulletPhysics* body) {
  if (body) m_AttachedPhysics.push_back(body);
}

void CControlObject::UnregisterPhysics(CBulletPhysics* body) {
  for (unsigned i = 0; i < m_AttachedPhysics.size();) {
    if (m_AttachedPhysics[i] == body) {
      m_AttachedPhysics[i] = m_AttachedPhysics[m_AttachedPhysics.size() - 1];
      m_AttachedPhysics.pop_back();
    } else {
      ++i;
    }
  }
}

bool CControlObject::IsPhysicsRegistered(const CBulletPhysics* body) const {
  for (const CBulletPhysics* b : m_AttachedPhysics)
    if (b == body) return true;
  return false;
}

CBulletPhysics* CControlObject::GetPhysics(unsigned index) const {
  return index < m_AttachedPhysics.size() ? m_AttachedPhysics[index] : nullptr;
}

void CControlObject::ReleaseAllAttachedBulletPhysics() {
  // The object never owned its bodies: the level's physics manager takes them back for
  // destruction. Without one there is nobody to hand them to, and letting go is all.
  CBulletManager* physics = GetLevel() ? GetLevel()->GetPhysicsManager() : nullptr;
  if (physics)
    for (CBulletPhysics* body : m_AttachedPhysics)
      if (body) physics->ReleasePhysics(body);
  m_AttachedPhysics.clear();
}

void CControlObject::Physics_Clutch(const vec3& p) {
  for (CBulletPhysics* body : m_AttachedPhysics) {
    if (!body) continue;
    body->WakeUp();
    body->Clutch(p);
  }
}

void CControlObject::Physics_SynchroClutch(const vec3& p) {
  for (CBulletPhysics* body : m_AttachedPhysics) {
    if (!body) continue;
    body->WakeUp();
    body->SynchroClutch(p);
  }
}

void CControlObject::Physics_Unclutch() {
  for (CBulletPhysics* body : m_AttachedPhysics)
    if (body) body->Unclutch();
}

std::string CControlObject::Physics_GetClutchInfo() const {
  std::string info;
  for (const CBulletPhysics* body : m_AttachedPhysics)
    if (body) info += body->GetClutchInfo();
  return info;
}

void CControlObject::CallOnPhysicsStepStart(IPhysics* physics, float dt) {
  if (m_Script && !IsEditorMode()) m_Script->OnPhysicsStepStart(physics, dt);
}

void CControlObject::CallOnPhysicsStepPostCollision(IPhysics* physics, float dt) {
  if (m_Script && !IsEditorMode()) m_Script->OnPhysicsStepPostCollision(physics, dt);
}

void CControlObject::CallOnPhysicsStepEnd(IPhysics* physics, float dt) {
  if (m_Script && !IsEditorMode()) m_Script->OnPhysicsStepEnd(physics, dt);
}

void CControlObject::CallOnPhysicsSynchroMesh(IPhysics* physics, float a, float b) {
  if (m_Script) m_Script->OnPhysicsSynchroMesh(physics, a, b);
}

void CControlObject::CallOnPlodChanged(int plod) {
  if (m_Script) m_Script->OnPlodChanged(plod);
}
