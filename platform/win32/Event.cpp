#include "platform/win32/Event.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/basekit/thread/KernelObject.h"

namespace {

class EventObject final : public core::sync::KernelObject {
 public:
  EventObject(bool manualReset, bool signalled) : m_Manual(manualReset), m_Signalled(signalled) {}

  bool Wait(std::uint32_t timeoutMs) override {
    std::unique_lock<std::mutex> lock(m_Lock);
    auto ready = [this] { return m_Signalled; };
    if (timeoutMs == kInfinite) {
      m_Changed.wait(lock, ready);
    } else if (!m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
      return false;
    }
    if (!m_Manual) m_Signalled = false;
    return true;
  }

  void Set() {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Signalled = true;
    if (m_Manual) {
      m_Changed.notify_all();
    } else {
      m_Changed.notify_one();
    }
  }

  void Reset() {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Signalled = false;
  }

 private:
  std::mutex m_Lock;
  std::condition_variable m_Changed;
  const bool m_Manual;
  bool m_Signalled;
};

template <class Fn>
BOOL WithEvent(HANDLE handle, Fn fn) {
  core::sync::KernelObject* object = core::sync::KernelObject::Acquire(handle);
  auto* event = dynamic_cast<EventObject*>(object);
  if (event) fn(*event);
  if (object) object->Release();
  if (!event) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR) {
  auto* event = new EventObject(manualReset != FALSE, initialState != FALSE);
  return event->Publish();
}

BOOL SetEvent(HANDLE event) {
  return WithEvent(event, [](EventObject& e) { e.Set(); });
}

BOOL ResetEvent(HANDLE event) {
  return WithEvent(event, [](EventObject& e) { e.Reset(); });
}
