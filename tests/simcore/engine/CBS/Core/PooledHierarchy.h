#pragma once
// Test support: hierarchy components living in the pool. Tree links name components by pool
// handle, so every component a test links must be pooled; a test subclass takes a slot of a
// system whose class is at least as large.
#include <new>

#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"

namespace qe::test {

inline constexpr cbs::WorldIndex kPooledHierarchyWorld = 13;

template <class T = CoHierarchy, class SystemOf = T>
class PooledHierarchy {
  static_assert(sizeof(T) <= sizeof(SystemOf), "the slot is sized for the system's class");

 public:
  explicit PooledHierarchy(cbs::WorldIndex world = kPooledHierarchyWorld) {
    cbs::detail::Handle handle = cbs::detail::kNullHandle;
    void* slot = cbs::GetComponentsPool().AllocateComponent(world, SystemOf::GetSystemInstance().GetSystemId(), handle);
    m_Object = ::new (slot) T();
    m_Object->SetPoolHandle(handle);
    m_Object->SetWorld(world);
  }
  ~PooledHierarchy() { Release(); }
  PooledHierarchy(const PooledHierarchy&) = delete;
  PooledHierarchy& operator=(const PooledHierarchy&) = delete;

  // Releases the component through its system (OnRelease runs) and frees the slot; the
  // object's memory is gone afterwards.
  void Release() {
    if (m_Object == nullptr) return;
    SystemOf::GetSystemInstance().Release(m_Object->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    m_Object = nullptr;
  }

  T* get() const { return m_Object; }
  T* operator->() const { return m_Object; }
  T& operator*() const { return *m_Object; }
  cbs::CPointer<CoHierarchy> handle() const { return cbs::CPointer<CoHierarchy>(m_Object); }

 private:
  T* m_Object = nullptr;
};

}  // namespace qe::test
