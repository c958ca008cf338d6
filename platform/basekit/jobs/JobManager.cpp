#include "platform/basekit/jobs/JobManager.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/basekit/logger/Assert.h"
#include "platform/basekit/logger/Logger.h"

// dumpkit publishes the process's job manager, but dumpkit is built on basekit, so basekit
// cannot link against it. A weak reference binds to dumpkit's variable whenever dumpkit is
// in the process and stays null otherwise.
extern CJobManager* g_MDJobManager __attribute__((weak));

namespace {

const core::logger::LogCategory kJobLog("JobManager");

// A thread's index belongs to one manager; the serial tells a later manager at the same
// address from the one that gave the index.
thread_local CJobManager* t_Manager = nullptr;
thread_local std::uint64_t t_ManagerSerial = 0;
thread_local std::uint32_t t_Index = 0;
std::atomic<std::uint64_t> s_ManagerSerial{0};
// Ports of the tasks this thread is running now, innermost last.
thread_local std::vector<std::uint32_t> t_RunningPorts;

// Read lock-free on hot paths (entity lifecycles ask for it); the lock only orders create/destroy.
std::atomic<CJobManager*> s_Instance{nullptr};
std::mutex s_InstanceLock;

void PublishInstance(CJobManager* manager) {
  s_Instance.store(manager, std::memory_order_release);
  if (&g_MDJobManager != nullptr) g_MDJobManager = manager;
}

}  // namespace

// Named (not anonymous): CJobManager::Impl has external linkage and holds these.
namespace jobs_detail {
struct QueuedTask {
  CJobManager::TaskFunc task;
  CJobManager::JobFunc job;
  void* data;
  std::uint32_t index;
  std::uint32_t count;
  std::uint32_t port;
};

struct HostBlock {
  void* memory;
  std::size_t alignment;
  std::uint64_t serial;
};

struct PortState {
  std::uint32_t pending = 0;  // queued + running
  std::vector<HostBlock> memory;
};
}  // namespace jobs_detail

struct CJobManager::Impl {
  using QueuedTask = jobs_detail::QueuedTask;
  using HostBlock = jobs_detail::HostBlock;
  using PortState = jobs_detail::PortState;

  std::mutex lock;
  std::condition_variable work;      // workers sleep here
  std::condition_variable progress;  // port waiters sleep here
  std::deque<QueuedTask> queue;
  std::unordered_map<std::uint32_t, PortState> ports;
  std::vector<std::thread> workers;
  std::vector<JobFunc> jobs;
  bool indexUsed[kMaxTaskThreads] = {};
  bool stopping = false;
  // The thread that created the manager holds index 0 for itself; other threads the
  // manager does not know also read 0, so they must not run tasks (slots per index would
  // be shared).
  std::thread::id creator = std::this_thread::get_id();
  std::uint64_t serial = ++s_ManagerSerial;
  std::uint64_t tasksRun = 0;
  std::uint64_t frameTasksRun = 0;
  std::uint64_t nextSerial = 0;

  // Runs one task taken off the queue (or started synchronously) with `lock` held on entry
  // and exit; the task itself runs unlocked.
  void Run(std::unique_lock<std::mutex>& held, const QueuedTask& t) {
    held.unlock();
    struct Finish {
      Impl& impl;
      std::unique_lock<std::mutex>& held;
      std::uint32_t port;
      ~Finish() {
        t_RunningPorts.pop_back();
        held.lock();
        PortState& ps = impl.ports[port];
        --ps.pending;
        ++impl.tasksRun;
        ++impl.frameTasksRun;
        impl.progress.notify_all();
      }
    } finish{*this, held, t.port};
    t_RunningPorts.push_back(t.port);
    const std::uint32_t index = t_Index;
    if (t.job) {
      t.job(CJobParams{t.data, t.count, t.port, index});
    } else {
      t.task(CTaskParams{t.data, t.index, t.count, t.port, index});
    }
  }

  void FreeBlocks(PortState& ps, std::uint64_t before) {
    auto keep = std::remove_if(ps.memory.begin(), ps.memory.end(), [&](const HostBlock& b) {
      if (b.serial >= before) return false;
      ::operator delete(b.memory, std::align_val_t(b.alignment));
      return true;
    });
    ps.memory.erase(keep, ps.memory.end());
  }
};

CJobManager::CJobManager(std::uint32_t workers, bool deterministic)
    : m_Impl(new Impl), m_WorkerCount(workers), m_Deterministic(deterministic) {}

CJobManager::~CJobManager() { delete m_Impl; }

CJobManager* CJobManager::Create(int workerThreads, bool deterministic) {
  std::lock_guard<std::mutex> guard(s_InstanceLock);
  if (s_Instance.load(std::memory_order_relaxed)) {
    SC_LOGC_ERROR(kJobLog, "CJobManager::Create: a job manager exists already");
    return nullptr;
  }
  std::uint32_t workers;
  if (deterministic) {
    workers = 1;
  } else if (workerThreads <= 0) {
    workers = std::max(1u, std::thread::hardware_concurrency());
  } else {
    workers = static_cast<std::uint32_t>(workerThreads);
  }
  workers = std::clamp<std::uint32_t>(workers, 1u, kMaxWorkers);

  auto* manager = new CJobManager(workers, deterministic);
  Impl& impl = *manager->m_Impl;
  for (std::uint32_t i = 0; i <= workers; ++i) impl.indexUsed[i] = true;
  try {
    for (std::uint32_t i = 0; i < workers; ++i) {
      impl.workers.emplace_back([manager, i] {
        char name[16];
        std::snprintf(name, sizeof(name), "Job Worker %u", i + 1);
        pthread_setname_np(pthread_self(), name);
        t_Manager = manager;
        t_ManagerSerial = manager->m_Impl->serial;
        t_Index = i + 1;
        Impl& im = *manager->m_Impl;
        std::unique_lock<std::mutex> held(im.lock);
        for (;;) {
          im.work.wait(held, [&] { return im.stopping || !im.queue.empty(); });
          if (im.queue.empty()) break;  // stopping, and nothing left to run
          Impl::QueuedTask t = im.queue.front();
          im.queue.pop_front();
          im.Run(held, t);
        }
      });
    }
  } catch (const std::system_error& e) {
    SC_LOGC_ERROR(kJobLog, "CJobManager::Create: cannot start worker threads: {}", e.what());
    {
      std::lock_guard<std::mutex> stop(impl.lock);
      impl.stopping = true;
    }
    impl.work.notify_all();
    for (std::thread& w : impl.workers) w.join();
    delete manager;
    return nullptr;
  }
  PublishInstance(manager);
  return manager;
}

void CJobManager::Destroy() {
  CJobManager* manager;
  {
    std::lock_guard<std::mutex> guard(s_InstanceLock);
    manager = s_Instance.load(std::memory_order_relaxed);
    if (!manager) return;
    PublishInstance(nullptr);
  }
  Impl& impl = *manager->m_Impl;
  {
    std::lock_guard<std::mutex> stop(impl.lock);
    impl.stopping = true;
  }
  impl.work.notify_all();
  for (std::thread& w : impl.workers) w.join();
  for (auto& [port, ps] : impl.ports) impl.FreeBlocks(ps, UINT64_MAX);
  delete manager;
}

CJobManager* CJobManager::Get() { return s_Instance.load(std::memory_order_acquire); }

int CJobManager::ThreadCountFromCommandLine(const char* commandLine) {
  if (!commandLine) return kDefaultThreadCount;
  std::string lower(commandLine);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("/nothreads") != std::string::npos) return 1;
  if (lower.find("/maxthreads") != std::string::npos) return 0;
  const char* at = std::strstr(commandLine, "-threads=");
  if (!at) return kDefaultThreadCount;
  const char* digits = at + std::strlen("-threads=");
  char* end = nullptr;
  errno = 0;
  const long n = std::isdigit(static_cast<unsigned char>(*digits)) ? std::strtol(digits, &end, 10)
                                                                      : -1;
  const bool endsWell = end && (*end == '\0' || std::isspace(static_cast<unsigned char>(*end)));
  if (n < 0 || errno == ERANGE || !endsWell || n > 1024) {
    SC_LOGC_ERROR(kJobLog, "command line: bad thread count in '{:.32}'; using {}", at,
                  kDefaultThreadCount);
    return kDefaultThreadCount;
  }
  return static_cast<int>(n);
}

void CJobManager::RunTasks(TaskFunc fn, void* const* params, std::uint32_t count,
                           std::uint32_t /*flags*/, std::uint32_t port,
                           std::uint32_t /*priority*/, std::uint32_t target) {
  if (count == 0) return;
  SC_ASSERT(fn != nullptr);
  Impl& impl = *m_Impl;
  std::unique_lock<std::mutex> held(impl.lock);
  impl.ports[port].pending += count;
  if (target == FTaskTarget::DEFAULT_SYNC) {
    for (std::uint32_t k = 0; k < count; ++k) {
      impl.Run(held, Impl::QueuedTask{fn, nullptr, params ? params[k] : nullptr, k, count, port});
    }
    return;
  }
  for (std::uint32_t k = 0; k < count; ++k) {
    impl.queue.push_back(Impl::QueuedTask{fn, nullptr, params ? params[k] : nullptr, k, count, port});
  }
  held.unlock();
  if (count == 1) {
    impl.work.notify_one();
  } else {
    impl.work.notify_all();
  }
  impl.progress.notify_all();
}

void CJobManager::RunTask(TaskFunc fn, void* param, std::uint32_t flags, std::uint32_t port,
                          std::uint32_t priority, std::uint32_t target) {
  RunTasks(fn, &param, 1, flags, port, priority, target);
}

void CJobManager::WaitOnPort(std::uint32_t port, std::uint32_t, std::uint32_t, bool) {
  Impl& impl = *m_Impl;
  const std::uint32_t own =
      static_cast<std::uint32_t>(std::count(t_RunningPorts.begin(), t_RunningPorts.end(), port));
  // In deterministic mode only the worker itself runs tasks, so that order never depends on
  // who waits; a task waiting on its one worker must still help, or it would wait forever.
  const bool known = KnowsThisThread();
  const bool isWorker = known && t_Index <= m_WorkerCount;
  const bool mayHelp = m_Deterministic
                           ? isWorker
                           : known || std::this_thread::get_id() == impl.creator;
  std::unique_lock<std::mutex> held(impl.lock);
  Impl::PortState& ps = impl.ports[port];
  const std::uint64_t before = impl.nextSerial;
  while (ps.pending > own) {
    if (mayHelp) {
      auto it = std::find_if(impl.queue.begin(), impl.queue.end(),
                             [port](const Impl::QueuedTask& t) { return t.port == port; });
      if (it != impl.queue.end()) {
        Impl::QueuedTask t = *it;
        impl.queue.erase(it);
        impl.Run(held, t);
        continue;
      }
    }
    impl.progress.wait(held);
  }
  // Blocks of a port whose tasks are still running (our own) stay until a later wait.
  if (own == 0) impl.FreeBlocks(ps, before);
}

bool CJobManager::IsPortBusy(std::uint32_t port) {
  std::lock_guard<std::mutex> guard(m_Impl->lock);
  auto it = m_Impl->ports.find(port);
  return it != m_Impl->ports.end() && it->second.pending != 0;
}

void* CJobManager::AllocHostMem(std::uint32_t port, std::size_t size, std::size_t alignment) {
  if (size == 0) return nullptr;
  std::size_t align = 8;
  while (align < alignment) align <<= 1;
  void* memory = ::operator new(size, std::align_val_t(align));
  std::lock_guard<std::mutex> guard(m_Impl->lock);
  m_Impl->ports[port].memory.push_back(Impl::HostBlock{memory, align, m_Impl->nextSerial++});
  return memory;
}

std::uint32_t CJobManager::RegisterJob(JobFunc fn, std::uint32_t, std::uint32_t, std::uint32_t) {
  std::lock_guard<std::mutex> guard(m_Impl->lock);
  if (!fn || m_Impl->jobs.size() >= 64) {
    SC_LOGC_ERROR(kJobLog, "CJobManager::RegisterJob: {}", fn ? "job table full" : "null job");
    return 0;
  }
  m_Impl->jobs.push_back(fn);
  return static_cast<std::uint32_t>(m_Impl->jobs.size());
}

void CJobManager::RunJobsInternal(std::uint32_t jobId, void* data, std::uint32_t count,
                                  std::uint32_t port, std::uint32_t, std::uint32_t target) {
  Impl& impl = *m_Impl;
  std::unique_lock<std::mutex> held(impl.lock);
  if (jobId == 0 || jobId > impl.jobs.size()) {
    held.unlock();
    SC_LOGC_ERROR(kJobLog, "CJobManager::RunJobsInternal: unknown job id {}", jobId);
    return;
  }
  const Impl::QueuedTask t{nullptr, impl.jobs[jobId - 1], data, 0, count, port};
  ++impl.ports[port].pending;
  if (target == FTaskTarget::DEFAULT_SYNC) {
    impl.Run(held, t);
    return;
  }
  impl.queue.push_back(t);
  held.unlock();
  impl.work.notify_one();
  impl.progress.notify_all();
}

bool CJobManager::KnowsThisThread() const {
  return t_Manager == this && t_ManagerSerial == m_Impl->serial && t_Index != 0;
}

std::uint32_t CJobManager::GetTaskThreadIndex() const { return KnowsThisThread() ? t_Index : 0u; }

bool CJobManager::RegisterThread() {
  if (KnowsThisThread()) return true;
  std::lock_guard<std::mutex> guard(m_Impl->lock);
  for (std::uint32_t i = m_WorkerCount + 1; i < kMaxTaskThreads; ++i) {
    if (!m_Impl->indexUsed[i]) {
      m_Impl->indexUsed[i] = true;
      t_Manager = this;
      t_ManagerSerial = m_Impl->serial;
      t_Index = i;
      return true;
    }
  }
  SC_LOGC_ERROR(kJobLog, "CJobManager::RegisterThread: all {} task thread indices are taken",
                kMaxTaskThreads);
  return false;
}

void CJobManager::UnregisterThread() {
  if (!KnowsThisThread() || t_Index <= m_WorkerCount) return;
  std::lock_guard<std::mutex> guard(m_Impl->lock);
  m_Impl->indexUsed[t_Index] = false;
  t_Manager = nullptr;
  t_Index = 0;
}

bool CJobManager::YieldTask(int) {
  std::this_thread::yield();
  return false;
}

void CJobManager::SetWorkerSpinsCountUntilGoingSleep(int spins) { m_SpinCount = std::max(spins, 0); }

void CJobManager::ResetFrameCounters() {
  std::lock_guard<std::mutex> guard(m_Impl->lock);
  m_Impl->frameTasksRun = 0;
}

void CJobManager::PrintStats() {
  std::uint64_t total, frame;
  std::size_t queued;
  {
    std::lock_guard<std::mutex> guard(m_Impl->lock);
    total = m_Impl->tasksRun;
    frame = m_Impl->frameTasksRun;
    queued = m_Impl->queue.size();
  }
  SC_LOGC_INFO(kJobLog, "job manager: {} workers, {} tasks run ({} this frame), {} queued",
               m_WorkerCount, total, frame, queued);
}

std::uint64_t CJobManager::GetTasksRun() const {
  std::lock_guard<std::mutex> guard(m_Impl->lock);
  return m_Impl->tasksRun;
}
