// The entity's interface chain and the spin lock guarding it. The lock is held only for a
// short walk, so spinning beats sleeping; after 255 busy passes the thread gives up its slice.
#include <thread>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Game/IGame.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace cbs {

namespace {

inline void InterfaceLockPause() {
#if defined(__x86_64__) || defined(__i386__)
  for (int i = 0; i < 8; ++i) _mm_pause();
#endif
}

}  // namespace

void CEntity::LockInterfaces() const {
  unsigned pass = 0;
  for (;;) {
    while (m_InterfacesLock.load(std::memory_order_relaxed) != 0) {
      if ((++pass & 0xFFu) == 0)
        std::this_thread::yield();
      else
        InterfaceLockPause();
    }
    std::uint32_t expected = 0;
    if (m_InterfacesLock.compare_exchange_weak(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
      return;
  }
}

void CEntity::UnlockInterfaces() const { m_InterfacesLock.store(0, std::memory_order_release); }

bool CEntity::AddInterface(EntityInterface* iface) {
  if (iface == nullptr || m_ActivityState >= EActivityState::Destroying) return false;
  LockInterfaces();
  iface->SetNextEntityInterfaceChain(m_Interfaces, {});
  m_Interfaces = iface;
  UnlockInterfaces();
  return true;
}

bool CEntity::RemoveInterface(EntityInterface* iface) {
  if (iface == nullptr) return false;
  bool found = false;
  LockInterfaces();
  EntityInterface* prev = nullptr;
  for (EntityInterface* it = m_Interfaces; it != nullptr; prev = it, it = it->GetNextEntityInterfaceChain({})) {
    if (it != iface) continue;
    EntityInterface* next = it->GetNextEntityInterfaceChain({});
    if (prev == nullptr)
      m_Interfaces = next;
    else
      prev->SetNextEntityInterfaceChain(next, {});
    it->SetNextEntityInterfaceChain(nullptr, {});
    found = true;
    break;
  }
  UnlockInterfaces();
  return found;
}

EntityInterface* CEntity::GetInterface(const CRTTI* cls, contracts::ApiGetInterface) const {
  if (cls == nullptr || m_ActivityState == EActivityState::Destroyed) return nullptr;
  EntityInterface* found = nullptr;
  LockInterfaces();
  for (EntityInterface* it = m_Interfaces; it != nullptr; it = it->GetNextEntityInterfaceChain({})) {
    if (it->GetRTTI() == cls) {
      found = it;
      break;
    }
  }
  // An interface the prefab implements is made on first request, under the lock so that two
  // threads asking at once make one. Editor-only interfaces are not made while a game runs.
  const bool editorOnlyInGame = IGame::GetGame() != nullptr && cls->IsClassFlag(CLASS_FLAG_EDITOR_ONLY);
  if (found == nullptr && m_Prefab != nullptr && !editorOnlyInGame && m_Prefab->ImplementsPrefabInterface(cls)) {
    CRTTIObject* made = cls->CreateInstance();
    found = dynamic_cast<EntityInterface*>(made);
    if (found == nullptr) {
      delete made;
    } else {
      m_Prefab->LinkInterfaceToEntity(*found, this);
      // The chain is the entity's cache of its interfaces: filling it does not change the
      // entity as callers see it.
      CEntity* self = const_cast<CEntity*>(this);
      found->SetNextEntityInterfaceChain(self->m_Interfaces, {});
      self->m_Interfaces = found;
    }
  }
  UnlockInterfaces();
  return found;
}

void CEntity::EnumerateInterfaces(kvl::function_ref<void(EntityInterface&)> fn) const {
  LockInterfaces();
  for (EntityInterface* it = m_Interfaces; it != nullptr; it = it->GetNextEntityInterfaceChain({})) fn(*it);
  UnlockInterfaces();
}

}  // namespace cbs
