#include "platform/win32/Semaphore.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/basekit/thread/KernelObject.h"

namespace {

class SemaphoreObject final : public core::sync::KernelObject {
 public:
  SemaphoreObject(LONG initial, LONG maximum) : m_Count(initial), m_Maximum(maximum) {}

  bool Wait(std::uint32_t timeoutMs) override {
    std::unique_lock<std::mutex> lock(m_Lock);
    auto ready = [this] { return m_Count > 0; };
    if (timeoutMs == kInfinite) {
      m_Changed.wait(lock, ready);
    } else if (!m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
      return false;
    }
    --m_Count;
    return true;
  }

  DWORD Release(LONG count, LONG* previous) {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (count > m_Maximum - m_Count) return ERROR_TOO_MANY_POSTS;
    if (previous) *previous = m_Count;
    m_Count += count;
    if (count == 1) {
      m_Changed.notify_one();
    } else {
      m_Changed.notify_all();
    }
    return ERROR_SUCCESS;
  }

 private:
  std::mutex m_Lock;
  std::condition_variable m_Changed;
  LONG m_Count;
  const LONG m_Maximum;
};

}  // namespace

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCSTR) {
  if (initialCount < 0 || maximumCount < 1 || initialCount > maximumCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return (new SemaphoreObject(initialCount, maximumCount))->Publish();
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount) {
  core::sync::KernelObject* object = core::sync::KernelObject::Acquire(semaphore);
  auto* sem = dynamic_cast<SemaphoreObject*>(object);
  DWORD error = ERROR_INVALID_HANDLE;
  if (sem) error = releaseCount < 1 ? ERROR_INVALID_PARAMETER : sem->Release(releaseCount, previousCount);
  if (object) object->Release();
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}
