#pragma once
// The engine's control thread: the one thread allowed to run main-thread-only work. Code
// compares the caller's thread id (sp_thread::current_thread_id) with sp_control_thread_id.
#include <atomic>
#include <cstdint>

// Id of the control thread; 0 until one is set.
extern std::atomic<std::uint32_t> sp_control_thread_id;

// Makes a thread the control thread for the setter's lifetime, then restores the previous
// one (setters nest).
class sp_control_thread_setter {
 public:
  explicit sp_control_thread_setter(std::uint32_t threadId);
  ~sp_control_thread_setter();
  sp_control_thread_setter(const sp_control_thread_setter&) = delete;
  sp_control_thread_setter& operator=(const sp_control_thread_setter&) = delete;

 private:
  std::uint32_t m_Previous;
};
