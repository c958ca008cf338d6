#pragma once
// CHierarchyElementPool: the storage of a set of hierarchy elements: seven parallel arrays
// of 48-byte entries (relative, render world, local, inverse world and world matrices, the
// elements, previous relative matrices) and one flag byte per element, laid out over
// storage the owner provides. A control object embeds a pool of one element; a mesh owns
// one with an element per mesh element. Written pools are queued with the synchroniser,
// which brings their render copies up to date at the frame's synchronisation point.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/basekit/math/mtx.h"
#include "simcore/engine/ctrlobj/CHierarchyElement.h"

class CHierarchyElementPool {
 public:
  // Synchronisation states.
  static constexpr std::uint32_t kClean = 0;
  static constexpr std::uint32_t kSynchronizing = 1;
  static constexpr std::uint32_t kQueued = 2;
  static constexpr std::uint32_t kMaxElements = 4096;

  // Bytes of storage (16-byte aligned) that Initialize needs for `count` elements.
  static constexpr std::size_t StorageSize(std::uint32_t count) {
    return (static_cast<std::size_t>(count) * 48u * 7u + count + 15u) & ~static_cast<std::size_t>(15);
  }

  CHierarchyElementPool() = default;
  CHierarchyElementPool(const CHierarchyElementPool&) = delete;
  CHierarchyElementPool& operator=(const CHierarchyElementPool&) = delete;

  // Lays the pool out over `storage` (16-byte aligned, StorageSize(count) bytes): matrices
  // identity, flags 0, elements unlinked with index words tag | index | 0x00FFF000.
  // `count` above kMaxElements is our own bug (asserted).
  void Initialize(void* storage, std::uint32_t count, std::uint32_t tag, void* owner);

  // Queues the pool with the synchroniser when one exists and the pool is clean.
  void QueueForSynchronization();
  // Brings the render copies up to date; returns 0 when done, otherwise the state seen (2
  // when a parent pool could not be synchronised first: retry later).
  std::uint32_t Synchronize();

  std::uint32_t GetCount() const { return m_Count; }
  void* GetOwner() const { return m_Owner; }
  std::uint32_t GetSyncState() const { return m_SyncState.load(std::memory_order_acquire); }
  std::uint32_t GetSyncSlot() const { return m_SyncSlot; }
  const mtx34& GetPoolMatrix() const { return m_PoolMatrix; }
  const mtx34& GetPrevPoolMatrix() const { return m_PrevPoolMatrix; }
  std::uint32_t GetPrevFrame() const { return m_PrevFrame; }
  std::uint32_t GetCurFrame() const { return m_CurFrame; }

  CHierarchyElement* GetElement(std::uint32_t i) const { return m_Elements + i; }
  mtx34* GetRelativeMatrices() const { return m_Relative; }
  mtx34* GetRenderWorldMatrices() const { return m_RenderWorld; }
  mtx34* GetLocalMatrices() const { return m_Local; }
  mtx34* GetInvWorldMatrices() const { return m_InvWorld; }
  mtx34* GetWorldMatrices() const { return m_World; }
  std::uint8_t* GetFlags() const { return m_Flags; }
  mtx34* GetPrevRelativeMatrices() const { return m_PrevRelative; }
  // A mesh may drop the previous-relative copy (null stops it).
  void SetPrevRelativeMatrices(mtx34* prev) { m_PrevRelative = prev; }

 private:
  friend class CHierarchyElementSynchronizer;

  std::uint32_t m_SyncSlot = 0;
  std::atomic<std::uint32_t> m_SyncState{kClean};
  void* m_Owner = nullptr;
  std::uint32_t m_Count = 0;
  mtx34 m_PoolMatrix;
  mtx34* m_Relative = nullptr;
  mtx34* m_RenderWorld = nullptr;
  mtx34* m_Local = nullptr;
  mtx34* m_InvWorld = nullptr;
  mtx34* m_World = nullptr;
  CHierarchyElement* m_Elements = nullptr;
  std::uint8_t* m_Flags = nullptr;
  void* m_End = nullptr;
  mtx34 m_PrevPoolMatrix;
  mtx34* m_PrevRelative = nullptr;
  std::uint32_t m_PrevFrame = 0;
  std::uint32_t m_CurFrame = 0;
};
