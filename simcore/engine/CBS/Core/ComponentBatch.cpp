#include "simcore/engine/CBS/Core/ComponentBatch.h"

#include <cstring>
#include <vector>

#include "platform/basekit/jobs/JobManager.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace cbs {

namespace {

constexpr std::uint32_t kBatchDefaultSize = 16;
constexpr std::uint32_t kBatchesPerSubmit = 12;

void RunComponentBatch(const SComponentBatch& batch) {
  const std::uint32_t saved = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(batch.m_ThreadContext);
  batch.m_Fn(batch);
  g_ThreadContextManager.SetThreadContext(saved);
}

void ComponentBatchTask(const CJobManager::CTaskParams& params) {
  RunComponentBatch(*static_cast<const SComponentBatch*>(params.m_pData));
}

class ComponentBatcher {
 public:
  ComponentBatcher(ComponentBatchFunc fn, const void* context16, std::uint32_t value0, std::uint32_t value1,
                   const SComponentBatchOptions& options)
      : m_Jobs(CJobManager::Get()), m_Options(options), m_Size(options.m_BatchSize ? options.m_BatchSize : kBatchDefaultSize) {
    m_Template.m_Fn = fn;
    if (context16 != nullptr)
      std::memcpy(m_Template.m_Context, context16, sizeof(m_Template.m_Context));
    else
      std::memset(m_Template.m_Context, 0, sizeof(m_Template.m_Context));
    m_Template.m_Value0 = value0;
    m_Template.m_Value1 = value1;
    m_Template.m_ThreadContext = g_ThreadContextManager.GetThreadContext();
    m_Template.m_Count = 0;
  }
  ~ComponentBatcher() {
    for (SComponentBatch* b : m_Owned) ::operator delete(b);
  }

  void Add(CComponentBase* object) {
    if (m_Current == nullptr) m_Current = NewBatch();
    m_Current->Objects()[m_Current->m_Count++] = object;
    ++m_Total;
    if (m_Current->m_Count == m_Size) {
      m_Pending.push_back(m_Current);
      m_Current = nullptr;
      if (m_Pending.size() == kBatchesPerSubmit) Submit();
    }
  }

  unsigned Finish() {
    if (m_Current != nullptr) m_Pending.push_back(m_Current);
    m_Current = nullptr;
    Submit();
    if (m_Jobs != nullptr && m_Options.m_Wait && m_Total != 0) m_Jobs->WaitOnPort(m_Options.m_Port);
    return m_Total;
  }

 private:
  SComponentBatch* NewBatch() {
    const std::size_t bytes = std::size_t{m_Size} * sizeof(CComponentBase*) + sizeof(SComponentBatch);
    void* memory = m_Jobs != nullptr ? m_Jobs->AllocHostMem(m_Options.m_Port, bytes, 8) : ::operator new(bytes);
    if (m_Jobs == nullptr) m_Owned.push_back(static_cast<SComponentBatch*>(memory));
    auto* batch = static_cast<SComponentBatch*>(memory);
    std::memcpy(batch, &m_Template, sizeof(SComponentBatch));
    return batch;
  }

  void Submit() {
    if (m_Pending.empty()) return;
    if (m_Jobs == nullptr) {
      for (SComponentBatch* b : m_Pending) RunComponentBatch(*b);
    } else {
      m_Jobs->RunTasks(&ComponentBatchTask, reinterpret_cast<void* const*>(m_Pending.data()),
                       static_cast<std::uint32_t>(m_Pending.size()), m_Options.m_Flags, m_Options.m_Port,
                       m_Options.m_Priority, m_Options.m_Target);
    }
    m_Pending.clear();
  }

  CJobManager* m_Jobs;
  SComponentBatchOptions m_Options;
  std::uint32_t m_Size;
  SComponentBatch m_Template{};
  SComponentBatch* m_Current = nullptr;
  std::vector<SComponentBatch*> m_Pending;
  std::vector<SComponentBatch*> m_Owned;
  unsigned m_Total = 0;
};

}  // namespace

unsigned ForEachComponentOfClassInBatches(WorldIndex world, const CRTTI* cls, ComponentBatchFunc fn,
                                          const void* context16, std::uint32_t value0, std::uint32_t value1,
                                          const SComponentBatchOptions& options) {
  if (world < 0 || world >= kMaxWorlds || cls == nullptr || fn == nullptr) return 0;
  ComponentBatcher batcher(fn, context16, value0, value1, options);
  ForEachComponentOfClass([&batcher](CComponentBase* c) { batcher.Add(c); }, world, cls, true, false,
                          options.m_OnlyActive);
  return batcher.Finish();
}

}  // namespace cbs
