#include "platform/basekit/jobs/JobManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/dumpkit/DumpKit.h"
#include "platform/win32/Event.h"
#include "tests/support/ExpectLog.h"

namespace {

constexpr std::uint32_t kAsync = CJobManager::FTaskTarget::DEFAULT_ASYNC;
constexpr std::uint32_t kSync = CJobManager::FTaskTarget::DEFAULT_SYNC;

// Each test owns the process's manager for its duration.
class JobManagerTest : public ::testing::Test {
 protected:
  void Start(int workers, bool deterministic = false) {
    m_Jobs = CJobManager::Create(workers, deterministic);
    ASSERT_NE(m_Jobs, nullptr);
  }
  void TearDown() override { CJobManager::Destroy(); }
  CJobManager* m_Jobs = nullptr;
};

void CountTask(const CJobManager::CTaskParams& p) {
  static_cast<std::atomic<int>*>(p.m_pData)->fetch_add(1);
}

TEST_F(JobManagerTest, CreatePublishesTheManagerAndDestroyWithdrawsIt) {
  Start(3);
  EXPECT_EQ(CJobManager::Get(), m_Jobs);
  EXPECT_EQ(g_MDJobManager, m_Jobs);
  EXPECT_EQ(m_Jobs->GetNumDedicatedWorkerThreads(), 3u);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_EQ(CJobManager::Create(2), nullptr);  // one per process
  }
  CJobManager::Destroy();
  EXPECT_EQ(CJobManager::Get(), nullptr);
  EXPECT_EQ(g_MDJobManager, nullptr);
  CJobManager::Destroy();  // nothing to do
}

TEST_F(JobManagerTest, WorkerCountIsClampedToOneAndTheTableSize) {
  Start(1000);
  EXPECT_EQ(m_Jobs->GetNumDedicatedWorkerThreads(), CJobManager::kMaxWorkers);
  CJobManager::Destroy();
  Start(0);  // every processor
  EXPECT_GE(m_Jobs->GetNumDedicatedWorkerThreads(), 1u);
}

TEST_F(JobManagerTest, WaitReturnsOnlyAfterEveryTaskOfThePortEnded) {
  Start(4);
  constexpr std::uint32_t kTasks = 2000;
  std::vector<std::atomic<int>> done(kTasks);
  std::vector<void*> params(kTasks);
  for (std::uint32_t i = 0; i < kTasks; ++i) params[i] = &done[i];
  m_Jobs->RunTasks(&CountTask, params.data(), kTasks, 0, 7, 0, kAsync);
  m_Jobs->WaitOnPort(7, 4, 0, false);
  EXPECT_FALSE(m_Jobs->IsPortBusy(7));
  for (std::uint32_t i = 0; i < kTasks; ++i) ASSERT_EQ(done[i].load(), 1) << "task " << i;
}

TEST_F(JobManagerTest, WaitingOnAnIdlePortReturnsAtOnce) {
  Start(2);
  m_Jobs->WaitOnPort(42);
  EXPECT_FALSE(m_Jobs->IsPortBusy(42));
}

void BlockOnEvent(const CJobManager::CTaskParams& p) {
  WaitForSingleObject(static_cast<HANDLE>(p.m_pData), INFINITE);
}

TEST_F(JobManagerTest, PortsAreIndependent) {
  Start(4);
  HANDLE gate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  m_Jobs->RunTask(&BlockOnEvent, gate, 0, 9, 0, kAsync);  // held until the gate opens

  std::atomic<int> count{0};
  std::vector<void*> params(100, &count);
  m_Jobs->RunTasks(&CountTask, params.data(), 100, 0, 7, 0, kAsync);
  m_Jobs->WaitOnPort(7);  // must not wait for port 9
  EXPECT_EQ(count.load(), 100);
  EXPECT_TRUE(m_Jobs->IsPortBusy(9));

  SetEvent(gate);
  m_Jobs->WaitOnPort(9);
  EXPECT_FALSE(m_Jobs->IsPortBusy(9));
  CloseHandle(gate);
}

void RecordRunner(const CJobManager::CTaskParams& p) {
  *static_cast<std::thread::id*>(p.m_pData) = std::this_thread::get_id();
}

TEST_F(JobManagerTest, CreatorHelpsButOutsideThreadsOnlyWait) {
  Start(1);
  HANDLE gate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  m_Jobs->RunTask(&BlockOnEvent, gate, 0, 9, 0, kAsync);  // occupies the only worker

  // The creating thread runs its port's tasks itself while the worker is held.
  std::vector<std::thread::id> ranOn(8);
  std::vector<void*> params;
  for (auto& id : ranOn) params.push_back(&id);
  m_Jobs->RunTasks(&RecordRunner, params.data(), 4, 0, 7, 0, kAsync);
  m_Jobs->WaitOnPort(7);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ranOn[i], std::this_thread::get_id());

  // A thread the manager does not know shares index 0 with the creator: it only waits.
  m_Jobs->RunTasks(&RecordRunner, params.data() + 4, 4, 0, 8, 0, kAsync);
  std::thread::id outsider;
  std::thread waiter([&] {
    outsider = std::this_thread::get_id();
    m_Jobs->WaitOnPort(8);
  });
  SetEvent(gate);
  waiter.join();
  for (int i = 4; i < 8; ++i) EXPECT_NE(ranOn[i], outsider);
  m_Jobs->WaitOnPort(9);
  CloseHandle(gate);
}

struct IndexRecord {
  std::atomic<std::uint32_t> worst{0};
  std::atomic<std::uint32_t> least{999};
};
void RecordIndex(const CJobManager::CTaskParams& p) {
  auto* r = static_cast<IndexRecord*>(p.m_pData);
  const std::uint32_t i = g_MDJobManager->GetTaskThreadIndex();
  EXPECT_EQ(i, p.m_ThreadIndex);
  std::uint32_t w = r->worst.load();
  while (i > w && !r->worst.compare_exchange_weak(w, i)) {
  }
  std::uint32_t l = r->least.load();
  while (i < l && !r->least.compare_exchange_weak(l, i)) {
  }
}

TEST_F(JobManagerTest, TaskThreadIndicesStayInTheTable) {
  Start(6, true);  // deterministic: tasks run on the worker only
  IndexRecord record;
  std::vector<void*> params(50, &record);
  m_Jobs->RunTasks(&RecordIndex, params.data(), 50, 0, 3, 0, kAsync);
  m_Jobs->WaitOnPort(3);
  EXPECT_EQ(record.least.load(), 1u);
  EXPECT_EQ(record.worst.load(), 1u);
  EXPECT_EQ(m_Jobs->GetTaskThreadIndex(), 0u);  // this thread is unknown to the manager

  std::uint32_t registered = 0;
  std::thread([&] {
    EXPECT_TRUE(m_Jobs->RegisterThread());
    EXPECT_TRUE(m_Jobs->RegisterThread());  // keeps its index
    registered = m_Jobs->GetTaskThreadIndex();
    m_Jobs->UnregisterThread();
    EXPECT_EQ(m_Jobs->GetTaskThreadIndex(), 0u);
  }).join();
  EXPECT_GT(registered, m_Jobs->GetNumDedicatedWorkerThreads());
  EXPECT_LT(registered, CJobManager::kMaxTaskThreads);
}

TEST_F(JobManagerTest, RegistrationRunsOutCleanly) {
  Start(CJobManager::kMaxWorkers);
  const std::uint32_t free = CJobManager::kMaxTaskThreads - 1 - CJobManager::kMaxWorkers;
  std::vector<std::thread> threads;
  HANDLE hold = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<std::uint32_t> ok{0}, refused{0}, arrived{0};
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);
  for (std::uint32_t t = 0; t < free + 2; ++t) {
    threads.emplace_back([&] {
      (m_Jobs->RegisterThread() ? ok : refused).fetch_add(1);
      arrived.fetch_add(1);
      WaitForSingleObject(hold, INFINITE);  // keep the index until everyone has tried
      m_Jobs->UnregisterThread();
    });
  }
  while (arrived.load() < free + 2) std::this_thread::yield();
  SetEvent(hold);
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(ok.load(), free);
  EXPECT_EQ(refused.load(), 2u);
  CloseHandle(hold);
}

struct OrderLog {
  std::vector<std::uint32_t> order;
};
void AppendIndex(const CJobManager::CTaskParams& p) {
  // Deterministic mode runs tasks on one thread, so no lock is needed.
  static_cast<OrderLog*>(p.m_pData)->order.push_back(p.m_TaskIndex);
}

TEST_F(JobManagerTest, DeterministicModeRunsTasksInSubmissionOrder) {
  Start(8, true);
  EXPECT_TRUE(m_Jobs->IsDeterministic());
  EXPECT_EQ(m_Jobs->GetNumDedicatedWorkerThreads(), 1u);
  OrderLog log;
  std::vector<void*> params(64, &log);
  m_Jobs->RunTasks(&AppendIndex, params.data(), 32, 0, 5, 0, kAsync);
  m_Jobs->RunTasks(&AppendIndex, params.data() + 32, 32, 0, 6, 0, kAsync);
  m_Jobs->WaitOnPort(6);
  m_Jobs->WaitOnPort(5);
  ASSERT_EQ(log.order.size(), 64u);
  for (std::uint32_t i = 0; i < 64; ++i) EXPECT_EQ(log.order[i], i % 32) << i;
}

void RecordThread(const CJobManager::CTaskParams& p) {
  *static_cast<std::thread::id*>(p.m_pData) = std::this_thread::get_id();
}

TEST_F(JobManagerTest, SynchronousTargetRunsOnTheCallerBeforeReturning) {
  Start(2);
  std::thread::id ranOn;
  m_Jobs->RunTask(&RecordThread, &ranOn, 0, 96, 1, kSync);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(m_Jobs->IsPortBusy(96));
}

struct Nested {
  CJobManager* jobs;
  std::atomic<int> children{0};
  int seenAfterWait = -1;
};
void ChildTask(const CJobManager::CTaskParams& p) {
  static_cast<Nested*>(p.m_pData)->children.fetch_add(1);
}
void ParentTask(const CJobManager::CTaskParams& p) {
  auto* n = static_cast<Nested*>(p.m_pData);
  std::vector<void*> params(20, n);
  n->jobs->RunTasks(&ChildTask, params.data(), 20, 0, p.m_Port, 0, kAsync);
  // Waiting on its own port: the parent itself does not count, or it would wait forever.
  n->jobs->WaitOnPort(p.m_Port);
  n->seenAfterWait = n->children.load();
  // And a port of its own on the only worker: the waiting worker runs those tasks itself.
  n->jobs->RunTasks(&ChildTask, params.data(), 5, 0, p.m_Port + 1, 0, kAsync);
  n->jobs->WaitOnPort(p.m_Port + 1);
}

TEST_F(JobManagerTest, TasksMayWaitOnTheirOwnPortAndOthers) {
  Start(1, true);
  Nested n{m_Jobs};
  m_Jobs->RunTask(&ParentTask, &n, 0, 130, 0, kAsync);
  m_Jobs->WaitOnPort(130);
  EXPECT_EQ(n.seenAfterWait, 20);
  EXPECT_EQ(n.children.load(), 25);
}

struct Batch {
  std::uint64_t* slots;
  std::atomic<int>* sum;
};
void SumBatch(const CJobManager::CTaskParams& p) {
  auto* b = static_cast<Batch*>(p.m_pData);
  b->sum->fetch_add(static_cast<int>(b->slots[0] + b->slots[1]));
}

TEST_F(JobManagerTest, HostMemoryServesTasksUntilTheWait) {
  Start(3);
  std::atomic<int> sum{0};
  std::vector<void*> params;
  for (int i = 0; i < 40; ++i) {
    auto* b = static_cast<Batch*>(m_Jobs->AllocHostMem(126, sizeof(Batch), 8));
    auto* slots = static_cast<std::uint64_t*>(m_Jobs->AllocHostMem(126, 16, 64));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(slots) % 64, 0u);
    slots[0] = static_cast<std::uint64_t>(i);
    slots[1] = 1;
    *b = Batch{slots, &sum};
    params.push_back(b);
  }
  EXPECT_EQ(m_Jobs->AllocHostMem(126, 0, 8), nullptr);
  m_Jobs->RunTasks(&SumBatch, params.data(), 40, 0, 126, 4, kAsync);
  m_Jobs->WaitOnPort(126, 4, 0, false);  // frees the blocks; the sanitizer build checks it
  EXPECT_EQ(sum.load(), 39 * 40 / 2 + 40);
  // Memory taken and never waited for goes with the manager.
  m_Jobs->AllocHostMem(127, 128, 16);
}

void JobBody(const CJobManager::CJobParams& p) {
  static_cast<std::atomic<int>*>(p.m_pData)->fetch_add(static_cast<int>(p.m_Count));
}

TEST_F(JobManagerTest, RegisteredJobsRunOncePerCall) {
  Start(2);
  const std::uint32_t id = m_Jobs->RegisterJob(&JobBody, 0x20000, 1024,
                                                CJobManager::FJobTarget::ALL);
  ASSERT_NE(id, 0u);
  std::atomic<int> total{0};
  m_Jobs->RunJobsInternal(id, &total, 48, 87, 3, CJobManager::FJobTarget::DEFAULT_ASYNC_HPU);
  m_Jobs->RunJobsInternal(id, &total, 2, 87, 3, kAsync);
  m_Jobs->WaitOnPort(87, 4, 0, false);
  EXPECT_EQ(total.load(), 50);
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  m_Jobs->RunJobsInternal(id + 5, &total, 1, 87, 3, kAsync);
  EXPECT_FALSE(m_Jobs->IsPortBusy(87));
}

struct CountCase {
  const char* name;
  const char* line;
  int want;
  int errors;
};
constexpr CountCase kCounts[] = {
    {"null", nullptr, 15, 0},
    {"none", "qhost.exe -level=demo", 15, 0},
    {"nothreads", "qhost.exe /NoThreads", 1, 0},
    {"maxthreads", "qhost.exe /MAXTHREADS", 0, 0},
    {"explicit", "qhost.exe -threads=6 /window", 6, 0},
    {"explicit_at_end", "qhost.exe -threads=3", 3, 0},
    {"nothreads_wins", "qhost.exe -threads=6 /nothreads", 1, 0},
    {"explicit_is_case_exact", "qhost.exe -THREADS=6", 15, 0},
    {"not_a_number", "qhost.exe -threads=many", 15, 1},
    {"negative", "qhost.exe -threads=-2", 15, 1},
    {"trailing_junk", "qhost.exe -threads=4x", 15, 1},
    {"huge", "qhost.exe -threads=99999999999999999999", 15, 1},
};

TEST(JobManagerCommandLine, ThreadCountFollowsTheSwitches) {
  for (const CountCase& c : kCounts) {
    SCOPED_TRACE(c.name);
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, c.errors);
    EXPECT_EQ(CJobManager::ThreadCountFromCommandLine(c.line), c.want);
  }
}

}  // namespace
