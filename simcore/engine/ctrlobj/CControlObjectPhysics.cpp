// Collision settings and attached physics bodies of control objects.
#include "simcore/engine/Physics/Bullet/CBulletPhysics.h"
#include "simcore/engine/ctrlobj/CControlObject.h"
#include "simcore/engine/ctrlobj/IControlObject.h"

// Levels have no environment collision trees yet, so flag changes are only stored; the
// trees will re-file the object here when bit 0x1000 changes.
void CControlObject::SetCollType(int type) {
  m_CollFlags = (m_CollFlags & ~0xFu) | (static_cast<std::uint32_t>(type) & 0xFu);
}

void CControlObject::SetCollFlags(int f) { m_CollFlags |= static_cast<std::uint32_t>(f); }

void CControlObject::ClearCollFlags(int f) { m_CollFlags &= ~static_cast<std::uint32_t>(f); }

void CControlObject::ReplaceCollFlags(int f) {
  m_CollFlags = static_cast<std::uint32_t>(f) | (m_CollFlags & 0xFFF00FFFu);
}

void CControlObject::SetCollisionGroup(long long group) {
  if (m_CollisionScheme.group == group) return;
  m_CollisionScheme.group = group;
  for (CBulletPhysics* body : m_AttachedPhysics)
    if (body) body->SetCollisionGroup(group);
}

void CControlObject::SetCollisionMask(long long mask) {
  if (m_CollisionScheme.mask == mask) return;
  m_CollisionScheme.mask = mask;
  for (CBulletPhysics* body : m_AttachedPhysics)
    if (body) body->SetCollisionMask(mask);
}

void CControlObject::SetCollisionCallbackMask(long long mask) {
  // The callback mask goes to the entity's collidable components only, and entities do
  // not carry game objects yet.
  m_CollisionCallbackMask = mask;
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
  // The physics manager takes bodies back for destruction; levels have none yet, and the
  // object never owned its bodies, so letting go of the list is all there is to do.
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
