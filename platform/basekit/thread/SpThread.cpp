#include "platform/basekit/thread/SpThread.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/thread/KernelObject.h"

namespace {

const core::logger::LogCategory kThreadLog("Thread");

// Windows reserves at least this much for any thread, whatever size the caller asks for;
// callers written for it pass sizes such as 1024 that would not hold a Linux frame chain.
constexpr std::size_t kMinStackReserve = 1u << 20;

// Copies at most 15 bytes of `name`, never splitting a UTF-8 sequence.
void CutThreadName(const char* name, char (&out)[sp_thread::kMaxNameLength + 1]) {
  std::size_t n = name ? std::strlen(name) : 0;
  if (n > sp_thread::kMaxNameLength) {
    n = sp_thread::kMaxNameLength;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0u) == 0x80u) --n;
  }
  if (n) std::memcpy(out, name, n);
  out[n] = '\0';
}

// The thread's kernel object: signalled for good once the routine has returned.
class ThreadObject final : public core::sync::KernelObject {
 public:
  bool Wait(std::uint32_t timeoutMs) override {
    std::unique_lock<std::mutex> lock(m_Lock);
    auto done = [this] { return m_Finished; };
    if (timeoutMs == kInfinite) {
      m_Changed.wait(lock, done);
      return true;
    }
    return m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
  }
  bool SetPriority(int priority) override {
    m_Priority.store(priority, std::memory_order_relaxed);
    return true;
  }
  int GetPriority() const override { return m_Priority.load(std::memory_order_relaxed); }

  void MarkStarted(std::uint32_t tid) {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Self = pthread_self();
    m_ThreadId = tid;
    m_Started = true;
    m_Changed.notify_all();
  }
  std::uint32_t WaitStarted() {
    std::unique_lock<std::mutex> lock(m_Lock);
    m_Changed.wait(lock, [this] { return m_Started; });
    return m_ThreadId;
  }
  // Only while the routine runs: a detached thread's id is dead once it has ended.
  void Rename(const char* name) {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_Started && !m_Finished) pthread_setname_np(m_Self, name);
  }
  void MarkFinished() {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Finished = true;
    m_Changed.notify_all();
  }

 private:
  std::mutex m_Lock;
  std::condition_variable m_Changed;
  bool m_Started = false;
  bool m_Finished = false;
  std::uint32_t m_ThreadId = 0;
  pthread_t m_Self{};
  std::atomic<int> m_Priority{0};
};

struct StartBlock {
  int (*trampoline)(void (*)(), void*, sp_thread&);
  void (*fn)();
  void* argument;
  sp_thread* thread;
  ThreadObject* object;  // one reference owned by the running thread
  char name[sp_thread::kMaxNameLength + 1];
};

void* ThreadMain(void* raw) {
  StartBlock block = *static_cast<StartBlock*>(raw);
  delete static_cast<StartBlock*>(raw);
  if (block.name[0]) pthread_setname_np(pthread_self(), block.name);
  block.object->MarkStarted(static_cast<std::uint32_t>(gettid()));
  block.trampoline(block.fn, block.argument, *block.thread);
  block.object->MarkFinished();
  block.object->Release();
  return nullptr;
}

int CallPlain(void (*fn)(), void* argument, sp_thread& thread) {
  return reinterpret_cast<sp_thread::routine>(fn)(argument, thread);
}

}  // namespace

void sp_thread::set_thread_name(const char* name) {
  CutThreadName(name, m_Name);
  // Renaming a running thread is best effort: it may already have ended.
  if (core::sync::KernelObject* object = core::sync::KernelObject::Acquire(m_hThread)) {
    if (auto* thread = dynamic_cast<ThreadObject*>(object)) thread->Rename(m_Name);
    object->Release();
  }
}

void sp_thread::set_current_thread_name(const char* name) {
  char cut[kMaxNameLength + 1];
  CutThreadName(name, cut);
  pthread_setname_np(pthread_self(), cut);
}

namespace {

// The kernel's id of the calling thread, asked once per thread: the recursive spin locks ask
// on every lock, and the system call cost more than the lock. A forked child forgets the
// parent thread's id.
__thread std::uint32_t t_CachedThreadId __attribute__((tls_model("initial-exec"))) = 0;

void ForgetCachedThreadId() { t_CachedThreadId = 0; }

}  // namespace

std::uint32_t sp_thread::current_thread_id() {
  if (t_CachedThreadId == 0) [[unlikely]] {
    static const int s_AtFork = pthread_atfork(nullptr, nullptr, &ForgetCachedThreadId);
    (void)s_AtFork;
    t_CachedThreadId = static_cast<std::uint32_t>(gettid());
  }
  return t_CachedThreadId;
}

bool sp_thread::run_thread(routine fn, std::size_t stackSize, void* argument, unsigned flags) {
  return Start(&CallPlain, reinterpret_cast<void (*)()>(fn), stackSize, argument, flags);
}

bool sp_thread::Start(Trampoline trampoline, void (*fn)(), std::size_t stackSize,
                      void* argument, unsigned /*flags*/) {
  auto* object = new ThreadObject;
  auto* block = new StartBlock{trampoline, fn, argument, this, object, {}};
  std::memcpy(block->name, m_Name, sizeof(m_Name));

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  if (stackSize != 0) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t size = std::max(stackSize, kMinStackReserve);
    size = (size + page - 1) / page * page;
    pthread_attr_setstacksize(&attr, size);
  }
  object->AddRef();  // the running thread's reference
  pthread_t id;
  const int rc = pthread_create(&id, &attr, &ThreadMain, block);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    SC_LOGC_ERROR(kThreadLog, "sp_thread: cannot start thread '{}': {}", m_Name,
                  std::strerror(rc));
    delete block;
    object->Release();
    object->Release();
    m_hThread = nullptr;
    m_ThreadId = 0;
    return false;
  }
  m_hThread = object->Publish();
  m_ThreadId = object->WaitStarted();
  return true;
}
