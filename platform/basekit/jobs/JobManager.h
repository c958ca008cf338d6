#pragma once
// The job manager: a pool of worker threads running tasks grouped by numbered ports. A port
// is waited on as a whole: WaitOnPort returns once every task started on it has ended, and
// frees the host memory taken for the port before the wait began. One manager per process
// (Create / Destroy); dumpkit's g_MDJobManager points at it while it lives.
#include <cstddef>
#include <cstdint>

class CJobManager {
 public:
  // What a task receives: its own parameter and where it runs.
  struct CTaskParams {
    void* m_pData;               // the parameter given for this task
    std::uint32_t m_TaskIndex;   // position in its RunTasks batch
    std::uint32_t m_TaskCount;   // size of that batch
    std::uint32_t m_Port;
    std::uint32_t m_ThreadIndex; // task thread index of the running thread
  };
  using TaskFunc = void (*)(const CTaskParams& params);

  // What a registered job receives: the data and count given to RunJobsInternal.
  struct CJobParams {
    void* m_pData;
    std::uint32_t m_Count;
    std::uint32_t m_Port;
    std::uint32_t m_ThreadIndex;
  };
  using JobFunc = void (*)(const CJobParams& params);

  struct FTaskTarget {
    enum TYPE : std::uint32_t { DEFAULT_SYNC = 1, DEFAULT_ASYNC = 2 };
  };
  struct FJobTarget {
    enum TYPE : std::uint32_t { DEFAULT_ASYNC = 2, DEFAULT_ASYNC_HPU = 4, ALL = 0xFF };
  };

  // Task thread indices run 0..31: 0 for any thread the manager does not know, workers
  // from 1, registered threads after them.
  static constexpr std::uint32_t kMaxTaskThreads = 32;
  static constexpr std::uint32_t kMaxWorkers = 28;
  static constexpr int kDefaultThreadCount = 15;

  // Starts the process's manager with `workerThreads` workers (0 or less: one per
  // processor; at most kMaxWorkers, at least 1). Deterministic mode has exactly one worker
  // and waiting threads never run tasks themselves, so every asynchronous task runs on that
  // worker in submission order (for tests). Returns null, with an error logged, when a
  // manager exists already or no worker could start.
  static CJobManager* Create(int workerThreads, bool deterministic = false);
  // Runs what is queued, stops the workers and frees all host memory. Nothing without a
  // manager.
  static void Destroy();
  // The live manager, or null.
  static CJobManager* Get();

  // The worker count the command-line switches ask for: "/nothreads" (any case) 1,
  // "/maxthreads" (any case) 0 = every processor, "-threads=N" N, otherwise 15. A malformed
  // or negative N is logged and gives 15. A null line gives 15.
  static int ThreadCountFromCommandLine(const char* commandLine);

  // Starts `count` tasks of `fn`, task k getting params[k] (params may be null: every task
  // gets null). DEFAULT_SYNC runs them on the calling thread before returning. Counts of 0
  // start nothing.
  void RunTasks(TaskFunc fn, void* const* params, std::uint32_t count, std::uint32_t flags,
                std::uint32_t port, std::uint32_t priority, std::uint32_t target);
  // One task with one parameter.
  void RunTask(TaskFunc fn, void* param, std::uint32_t flags, std::uint32_t port,
               std::uint32_t priority, std::uint32_t target);
  // Returns when every task started on `port` has ended (tasks of the port that the calling
  // thread is itself running do not count). Meanwhile the waiting thread runs queued tasks
  // of the port if it has a task thread index of its own or created the manager (never an
  // outside thread in deterministic mode). The remaining arguments are accepted for the
  // callers' sake.
  void WaitOnPort(std::uint32_t port, std::uint32_t mode = 0, std::uint32_t spin = 0,
                  bool flag = false);
  // True while tasks of the port are queued or running.
  bool IsPortBusy(std::uint32_t port);

  // Memory that lives until a later WaitOnPort on `port` returns (or Destroy). Alignment is
  // raised to a power of two of at least 8. Null for a size of 0.
  void* AllocHostMem(std::uint32_t port, std::size_t size, std::size_t alignment);

  // Registers a job function; the id is what RunJobsInternal takes. 0 when the table is
  // full (64 jobs).
  std::uint32_t RegisterJob(JobFunc fn, std::uint32_t stackSize, std::uint32_t maxJobs,
                            std::uint32_t target);
  // Runs a registered job once, as one task on `port`, with (data, count) as its
  // parameters. An unknown id is logged and runs nothing.
  void RunJobsInternal(std::uint32_t jobId, void* data, std::uint32_t count,
                       std::uint32_t port, std::uint32_t priority, std::uint32_t target);

  // The calling thread's task thread index, 0..31.
  std::uint32_t GetTaskThreadIndex() const;
  std::uint32_t GetNumDedicatedWorkerThreads() const { return m_WorkerCount; }
  bool IsDeterministic() const { return m_Deterministic; }

  // Gives the calling thread its own task thread index; false (index stays 0) when all 32
  // are taken. Registering twice keeps the first index.
  bool RegisterThread();
  void UnregisterThread();

  // Lets a task step aside; true when it ran other work meanwhile. Never runs other work
  // here: callers fall back to sleeping.
  bool YieldTask(int hint);

  // Tuning and statistics the engine's console reaches.
  void SetWorkerSpinsCountUntilGoingSleep(int spins);
  int GetWorkerSpinsCountUntilGoingSleep() const { return m_SpinCount; }
  void RefreshWin32AffinityMask() {}
  void ResetFrameCounters();
  void PrintStats();
  // Tasks run since creation.
  std::uint64_t GetTasksRun() const;

  struct Impl;

 private:
  CJobManager(std::uint32_t workers, bool deterministic);
  ~CJobManager();
  CJobManager(const CJobManager&) = delete;
  CJobManager& operator=(const CJobManager&) = delete;
  bool KnowsThisThread() const;

  Impl* m_Impl;
  std::uint32_t m_WorkerCount;
  bool m_Deterministic;
  int m_SpinCount = 0;
};
