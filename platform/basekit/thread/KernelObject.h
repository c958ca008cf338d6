#pragma once
// A waitable object behind a Windows-style HANDLE (threads, events, semaphores). Threads are
// basekit's and events are the Windows layer's, yet one WaitForSingleObject and one
// CloseHandle serve both, so the handle table lives here, below both.
#include <atomic>
#include <cstdint>

namespace core::sync {

class KernelObject {
 public:
  static constexpr std::uint32_t kInfinite = 0xFFFFFFFFu;

  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;

  // Blocks until the object is signalled or `timeoutMs` passes (kInfinite: no limit).
  // Returns false on time-out. Auto-reset objects consume the signal they return.
  virtual bool Wait(std::uint32_t timeoutMs) = 0;
  // Thread objects record a priority; other objects refuse (false).
  virtual bool SetPriority(int priority);
  virtual int GetPriority() const;

  // Enters the object into the handle table; the table holds one reference until Close.
  void* Publish();
  // The live object behind `handle` with a reference for the caller (Release it), or null
  // when the handle is null, unknown or already closed.
  static KernelObject* Acquire(void* handle);
  // Removes the handle from the table and drops its reference. False for an unknown or
  // already closed handle, which is never touched.
  static bool Close(void* handle);

  void AddRef() { m_Refs.fetch_add(1, std::memory_order_relaxed); }
  void Release();

 protected:
  KernelObject() = default;
  virtual ~KernelObject();

 private:
  std::atomic<int> m_Refs{1};
};

}  // namespace core::sync
