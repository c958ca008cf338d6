#pragma once
// cbs::CPointer<T>: a typed pool handle. Cheap to copy and compare (one u64); it resolves to
// nothing as soon as the object is released, its slot reused or its handles invalidated.
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/Handle.h"

namespace cbs {

template <class T>
class CPointer {
 public:
  CPointer() = default;
  CPointer(decltype(nullptr)) {}
  explicit CPointer(detail::Handle handle) : m_Handle(handle) {}
  // The object's current handle; null for a null object or one outside the pool.
  explicit CPointer(const T* object) : m_Handle(object != nullptr ? object->GetHandle() : detail::kNullHandle) {}

  // The live object, or null when the handle is null, stale, released or of another world or
  // system. The class is not checked beyond the handle's system.
  T* Get() const { return static_cast<T*>(GetComponentsPool().GetComponentImpl(m_Handle)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return m_Handle == detail::kNullHandle; }
  detail::Handle GetHandle() const { return m_Handle; }

  friend bool operator==(CPointer a, CPointer b) { return a.m_Handle == b.m_Handle; }
  friend bool operator!=(CPointer a, CPointer b) { return a.m_Handle != b.m_Handle; }

 private:
  detail::Handle m_Handle = detail::kNullHandle;
};

}  // namespace cbs
