#pragma once
// A named, joinable thread: a Windows-style handle that WaitForSingleObject joins and
// CloseHandle releases, plus the thread's id (the kernel thread id, as GetCurrentThreadId
// reports it). The caller owns the handle; destroying the object does not close it.
#include <cstddef>
#include <cstdint>
#include <type_traits>

class sp_thread {
 public:
  // Linux keeps 15 characters of a thread name.
  static constexpr std::size_t kMaxNameLength = 15;

  using routine = int (*)(void* argument, sp_thread& thread);

  // Names the thread this object starts next (or renames it if it runs). Longer names are
  // cut to 15 bytes on a character boundary; never fails.
  void set_thread_name(const char* name);
  const char* get_thread_name() const { return m_Name; }

  // Starts `fn(argument, *this)` on a new thread. A stack size of 0 takes the default;
  // smaller sizes are raised to the 1 MiB that Windows reserves at least. `flags` are
  // accepted for the callers' sake and change nothing. Returns false (handle stays null)
  // when the system refuses the thread; this object must outlive the thread.
  bool run_thread(routine fn, std::size_t stackSize, void* argument, unsigned flags = 0);

  // Typed routines: int fn(T*), int fn(T*, sp_thread&), int fn(T*, const sp_thread&).
  template <class T>
  bool run_thread(int (*fn)(T*), std::size_t stackSize,
                  std::type_identity_t<T>* argument, unsigned flags = 0) {
    return Start(&Call1<T>, reinterpret_cast<void (*)()>(fn), stackSize,
                 const_cast<void*>(static_cast<const void*>(argument)), flags);
  }
  template <class T>
  bool run_thread(int (*fn)(T*, sp_thread&), std::size_t stackSize,
                  std::type_identity_t<T>* argument,
                  unsigned flags = 0) {
    return Start(&Call2<T>, reinterpret_cast<void (*)()>(fn), stackSize,
                 const_cast<void*>(static_cast<const void*>(argument)), flags);
  }
  template <class T>
  bool run_thread(int (*fn)(T*, const sp_thread&), std::size_t stackSize,
                  std::type_identity_t<T>* argument,
                  unsigned flags = 0) {
    return Start(&Call2c<T>, reinterpret_cast<void (*)()>(fn), stackSize,
                 const_cast<void*>(static_cast<const void*>(argument)), flags);
  }

  // Names the calling thread (cut to 15 bytes like set_thread_name).
  static void set_current_thread_name(const char* name);
  // The calling thread's kernel id (what m_ThreadId holds for a started thread).
  static std::uint32_t current_thread_id();

  void* m_hThread = nullptr;
  std::uint32_t m_ThreadId = 0;

 private:
  using Trampoline = int (*)(void (*fn)(), void* argument, sp_thread& thread);
  bool Start(Trampoline trampoline, void (*fn)(), std::size_t stackSize, void* argument,
             unsigned flags);

  template <class T>
  static int Call1(void (*fn)(), void* a, sp_thread&) {
    return reinterpret_cast<int (*)(T*)>(fn)(static_cast<T*>(a));
  }
  template <class T>
  static int Call2(void (*fn)(), void* a, sp_thread& t) {
    return reinterpret_cast<int (*)(T*, sp_thread&)>(fn)(static_cast<T*>(a), t);
  }
  template <class T>
  static int Call2c(void (*fn)(), void* a, sp_thread& t) {
    return reinterpret_cast<int (*)(T*, const sp_thread&)>(fn)(static_cast<T*>(a), t);
  }

  char m_Name[kMaxNameLength + 1] = {};
};
