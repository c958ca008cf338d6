#include "simcore/engine/ctrlobj/CHierarchyElementPool.h"

#include <new>

#include "platform/basekit/logger/Assert.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/ctrlobj/CHierarchyElement.h"
#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"

void CHierarchyElementPool::Initialize(void* storage, std::uint32_t count, std::uint32_t tag, void* owner) {
  SC_ASSERT(count <= kMaxElements);
  SC_ASSERT((reinterpret_cast<std::uintptr_t>(storage) & 15u) == 0);
  auto* bytes = static_cast<unsigned char*>(storage);
  auto nextArray = [&bytes, count]() {
    unsigned char* at = bytes;
    bytes += static_cast<std::size_t>(count) * 48u;
    return at;
  };
  m_Relative = reinterpret_cast<mtx34*>(nextArray());
  m_RenderWorld = reinterpret_cast<mtx34*>(nextArray());
  m_Local = reinterpret_cast<mtx34*>(nextArray());
  m_InvWorld = reinterpret_cast<mtx34*>(nextArray());
  m_World = reinterpret_cast<mtx34*>(nextArray());
  m_Elements = reinterpret_cast<CHierarchyElement*>(nextArray());
  m_PrevRelative = reinterpret_cast<mtx34*>(nextArray());
  m_Flags = bytes;
  m_End = static_cast<unsigned char*>(storage) + StorageSize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    ::new (m_Relative + i) mtx34();
    ::new (m_RenderWorld + i) mtx34();
    ::new (m_Local + i) mtx34();
    ::new (m_InvWorld + i) mtx34();
    ::new (m_World + i) mtx34();
    ::new (m_PrevRelative + i) mtx34();
    CHierarchyElement* e = ::new (m_Elements + i) CHierarchyElement();
    e->m_Pool = this;
    e->m_Index = (tag & 0xFF000000u) | i | CHierarchyElement::kExtraMask;
    m_Flags[i] = 0;
  }
  m_Count = count;
  m_Owner = owner;
  m_PoolMatrix = mtx34::IDENTITY;
  m_PrevPoolMatrix = mtx34::IDENTITY;
  m_SyncState.store(kClean, std::memory_order_relaxed);
}

void CHierarchyElementPool::QueueForSynchronization() {
  CHierarchyElementSynchronizer* sync = g_pHierarchyElementSynchronizer;
  if (!sync) return;
  std::uint32_t expected = kClean;
  if (!m_SyncState.compare_exchange_strong(expected, kQueued, std::memory_order_acq_rel)) return;
  const std::uint32_t slot = sync->Append(this);
  if (slot == CHierarchyElementSynchronizer::kNoSlot) {
    // Full list: stay clean so that a later write queues the pool again.
    m_SyncState.store(kClean, std::memory_order_release);
    return;
  }
  m_SyncSlot = slot;
}

std::uint32_t CHierarchyElementPool::Synchronize() {
  std::uint32_t state = m_SyncState.load(std::memory_order_acquire);
  if (state != kQueued) return state;
  if (m_Count == 0) {
    m_SyncState.store(kClean, std::memory_order_release);
    return 0;
  }
  CHierarchyElement* first = m_Elements;
  CHierarchyElement* outerParent = first->GetParent();
  if (outerParent && (outerParent->GetFlags() & CHierarchyElement::kWorldStale) &&
      outerParent->GetPool()->Synchronize() != 0)
    return kQueued;
  if (!m_SyncState.compare_exchange_strong(state, kSynchronizing, std::memory_order_acq_rel)) return state;

  if (m_PrevRelative) {
    for (std::uint32_t i = 0; i < m_Count; ++i) m_PrevRelative[i] = m_Relative[i];
    m_PrevFrame = m_CurFrame;
    m_CurFrame = g_pGame ? static_cast<std::uint32_t>(g_pGame->GetFramesCounter()) : 0u;
  }
  m_PrevPoolMatrix = m_PoolMatrix;
  m_PoolMatrix = outerParent ? outerParent->GetWorldMatrixLogic() : first->GetWorldMatrixLogic();

  for (std::uint32_t i = 0; i < m_Count; ++i) {
    CHierarchyElement* e = m_Elements + i;
    std::uint8_t& flags = m_Flags[i];
    if (flags & CHierarchyElement::kLocalStale) {
      e->DeriveLocalFromWorld();
      flags &= static_cast<std::uint8_t>(~CHierarchyElement::kLocalStale);
    }
    e->UpdateWorldFromLocal();
    if (flags & CHierarchyElement::kRenderStale) {
      const CHierarchyElement* parent = e->GetParent();
      if (!parent)
        m_Relative[i] = mtx34::IDENTITY;
      else if (parent->GetPool() == this)
        m_Relative[i] = m_Relative[parent->GetIndex()] * m_Local[i];
      else
        m_Relative[i] = m_Local[i];
      m_RenderWorld[i] = m_PoolMatrix * m_Relative[i];
      flags &= static_cast<std::uint8_t>(~CHierarchyElement::kRenderStale);
    }
  }
  m_SyncState.store(kClean, std::memory_order_release);
  return 0;
}
