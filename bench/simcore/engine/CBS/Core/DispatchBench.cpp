// The entity-component core's hot paths: entity creation and destruction with pooled
// components, the per-frame OnFrame dispatch over one type, an almost empty frame of 100
// callable systems, and the raw cost of walking a type's components.
// Each figure is followed by the same work done by a minimal sparse-set store
// (SparseSetYardstick.h, "Yardstick_" benchmarks), run in the same process under the same load.
// Goals: create and destroy within 1.5x of the yardstick, dispatch per component at least as
// fast as the yardstick's call through a handler pointer, an empty frame of 100 systems
// under 10 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CSystemCallManager.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "bench/simcore/engine/CBS/Core/SparseSetYardstick.h"

namespace cbsbench {

class Position : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(cbsbench::Position)
 public:
  static void OnFrame(cbs::CComponentBase* c) { static_cast<Position*>(c)->m_X += 1.f; }
  // Exposed for the bench: the pool's active bit without an entity around the component.
  void SetActiveForBench() { SetLowLevelActive(true); }
  float m_X = 0.f;
};

class Velocity : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(cbsbench::Velocity)
 public:
  float m_V = 1.f;
};

class Health : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(cbsbench::Health)
 public:
  int m_Hp = 100;
};

}  // namespace cbsbench

QE_GEN_IMPLEMENT_COMPONENT(cbsbench::Position, cbs::CComponent::GetSTTI(), "BenchPosition.gen", 1,
                           rtti::gen::kMemComponents, false)
QE_GEN_IMPLEMENT_COMPONENT(cbsbench::Velocity, cbs::CComponent::GetSTTI(), "BenchVelocity.gen", 1,
                           rtti::gen::kMemComponents, false)
QE_GEN_IMPLEMENT_COMPONENT(cbsbench::Health, cbs::CComponent::GetSTTI(), "BenchHealth.gen", 1,
                           rtti::gen::kMemComponents, false)
void cbsbench::Position::RegisterSTTI(CRTTI*) {}
void cbsbench::Velocity::RegisterSTTI(CRTTI*) {}
void cbsbench::Health::RegisterSTTI(CRTTI*) {}

namespace {

using cbsbench::Health;
using cbsbench::Position;
using cbsbench::Velocity;

constexpr cbs::WorldIndex kCreateWorld = 1;
constexpr cbs::WorldIndex kFrameWorld = 2;
constexpr cbs::WorldIndex kEmptyWorld = 3;

// --- Create and destroy: entity, its components, creation phases and activation; then
// destruction, release and the frame's release point.
void BM_CreateDestroyEntities(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool third = state.range(1) == 3;
  g_ThreadContextManager.SetThreadContext(0);
  cbs::CSystemBase& entities = cbs::CEntity::GetSystemInstance();
  cbs::ComponentsPool& pool = cbs::GetComponentsPool();
  std::vector<cbs::CEntity*> made(static_cast<std::size_t>(count));
  // Steady state: the pool's memory is committed and touched once before timing.
  for (bool warm = true;; warm = false) {
    if (!warm && !state.KeepRunning()) break;
    for (int i = 0; i < count; ++i) {
      cbs::CEntity* e = cbs::CEntity::Create(kCreateWorld);
      e->AddComponent(Position::Create(kCreateWorld), false);
      e->AddComponent(Velocity::Create(kCreateWorld), false);
      if (third) e->AddComponent(Health::Create(kCreateWorld), false);
      e->Initialize(true);
      made[static_cast<std::size_t>(i)] = e;
    }
    // The entity's release destroys it, and through it its components.
    for (cbs::CEntity* e : made) entities.Release(e->GetHandle());
    pool.ReleaseDestroyedObjects();
    // The frame's end: the flag copies catch up. Without it the changed-node lists of the
    // thread-context manager grow by a million entries per iteration.
    g_ThreadContextManager.Synchronize();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_entity"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 10k entities: a size that stays in cache, and short enough to run under callgrind.
BENCHMARK(BM_CreateDestroyEntities)
    ->Args({1'000'000, 2})
    ->Args({1'000'000, 3})
    ->Args({10'000, 2})
    ->Args({10'000, 3})
    ->Unit(benchmark::kMillisecond);

// The yardstick's components: the payloads of ours, without object headers.
struct YPosition {
  float m_X = 0.f;
};
struct YVelocity {
  float m_V = 1.f;
};
struct YHealth {
  int m_Hp = 100;
};

// The same create, emplace and destroy in the sparse-set store.
void BM_Yardstick_CreateDestroyEntities(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool third = state.range(1) == 3;
  yardstick::Registry registry;
  auto& positions = registry.Get<YPosition>(0);
  auto& velocities = registry.Get<YVelocity>(1);
  auto& healths = registry.Get<YHealth>(2);
  std::vector<yardstick::Entity> made(static_cast<std::size_t>(count));
  for (bool warm = true;; warm = false) {
    if (!warm && !state.KeepRunning()) break;
    for (int i = 0; i < count; ++i) {
      const yardstick::Entity e = registry.Create();
      positions.Emplace(e);
      velocities.Emplace(e);
      if (third) healths.Emplace(e);
      made[static_cast<std::size_t>(i)] = e;
    }
    for (yardstick::Entity e : made) registry.Destroy(e);
    benchmark::DoNotOptimize(registry);
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_entity"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Yardstick_CreateDestroyEntities)->Args({1'000'000, 2})->Args({1'000'000, 3})->Unit(benchmark::kMillisecond);

// Creation alone and destruction alone, for the profile of each half.
void BM_CreateEntitiesOnly(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  g_ThreadContextManager.SetThreadContext(0);
  cbs::CSystemBase& entities = cbs::CEntity::GetSystemInstance();
  std::vector<cbs::CEntity*> made(static_cast<std::size_t>(count));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      cbs::CEntity* e = cbs::CEntity::Create(kCreateWorld);
      e->AddComponent(Position::Create(kCreateWorld), false);
      e->AddComponent(Velocity::Create(kCreateWorld), false);
      e->Initialize(true);
      made[static_cast<std::size_t>(i)] = e;
    }
    state.PauseTiming();
    // The entity's release destroys it, and through it its components.
    for (cbs::CEntity* e : made) entities.Release(e->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    g_ThreadContextManager.Synchronize();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateEntitiesOnly)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The pool's share of the above: objects made, listed, released and destroyed without the
// creation phases, activation and destruction walks.
void BM_CreateDestroyPoolOnly(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  g_ThreadContextManager.SetThreadContext(0);
  cbs::ComponentsPool& pool = cbs::GetComponentsPool();
  std::vector<cbs::detail::Handle> made(static_cast<std::size_t>(count) * 3);
  for (bool warm = true;; warm = false) {
    if (!warm && !state.KeepRunning()) break;
    for (int i = 0; i < count; ++i) {
      cbs::CEntity* e = cbs::CEntity::Create(kCreateWorld);
      Position* p = Position::Create(kCreateWorld);
      Velocity* v = Velocity::Create(kCreateWorld);
      e->AddComponent(p, false);
      e->AddComponent(v, false);
      made[3 * static_cast<std::size_t>(i)] = e->GetHandle();
      made[3 * static_cast<std::size_t>(i) + 1] = p->GetHandle();
      made[3 * static_cast<std::size_t>(i) + 2] = v->GetHandle();
    }
    for (cbs::detail::Handle h : made) pool.Release(h);
    pool.ReleaseDestroyedObjects();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_entity"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateDestroyPoolOnly)->Arg(1'000'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

// --- Per-frame dispatch of OnFrame over one type, through the manager as the level calls it.
class FrameFixture {
 public:
  explicit FrameFixture(int count) {
    for (int i = 0; i < count; ++i) {
      Position* p = Position::Create(kFrameWorld);
      p->SetActiveForBench();
      m_Made.push_back(p);
    }
  }
  ~FrameFixture() {
    for (Position* p : m_Made) Position::GetSystemInstance().DestroyComponent(p);
  }
  std::vector<Position*> m_Made;
};

void BM_FrameDispatchOneType(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  FrameFixture fixture(count);
  Position::GetMethodToCallImpl(cbs::Call::OnFrame) = &Position::OnFrame;
  Position::GetSystemInstance().RegisterAsCallableSystem();
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  unsigned frame = 0;
  for (auto _ : state) {
    manager.CallHandlers(kFrameWorld, cbs::Call::OnFrame, frame++);
    benchmark::ClobberMemory();
  }
  Position::GetMethodToCallImpl(cbs::Call::OnFrame) = nullptr;
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDispatchOneType)->Arg(1'000)->Arg(100'000)->Arg(1'000'000);

// The yardstick's counterpart of a per-type handler installed at run time: one call through a
// function pointer per component (the handler cannot be inlined into the walk).
using YHandler = void (*)(YPosition&);
[[gnu::noinline]] void YardstickOnFrame(YPosition& p) { p.m_X += 1.f; }

void BM_Yardstick_DispatchThroughPointer(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  yardstick::Registry registry;
  auto& positions = registry.Get<YPosition>(0);
  for (int i = 0; i < count; ++i) positions.Emplace(registry.Create());
  YHandler handler = &YardstickOnFrame;
  benchmark::DoNotOptimize(handler);
  for (auto _ : state) {
    positions.Each([handler](YPosition& p) { handler(p); });
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Yardstick_DispatchThroughPointer)->Arg(1'000)->Arg(100'000)->Arg(1'000'000);

// Single calls (a handler registered per component with the system's call manager), the
// other way components receive OnFrame.
void BM_FrameSingleCalls(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Velocity*> made;
  cbs::CSystemCallManager& calls = Velocity::GetSystemInstance().GetSystemCallManager();
  for (int i = 0; i < count; ++i) {
    Velocity* v = Velocity::Create(kFrameWorld);
    v->Activate();
    calls.AddCall(v, [](cbs::CComponentBase* c) { static_cast<Velocity*>(c)->m_V += 1.f; }, cbs::Call::OnFrame);
    made.push_back(v);
  }
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  unsigned frame = 0;
  for (auto _ : state) {
    manager.CallHandlers(kFrameWorld, cbs::Call::OnFrame, frame++);
    benchmark::ClobberMemory();
  }
  for (Velocity* v : made) Velocity::GetSystemInstance().DestroyComponent(v);
  manager.CallHandlers(kFrameWorld, cbs::Call::OnFrame, frame);  // drops the dead calls
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameSingleCalls)->Arg(1'000)->Arg(100'000);

// --- Iteration cost: the class-wide walk with an inlined handler, no call table.
void BM_IterateComponents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  FrameFixture fixture(count);
  const CRTTI* cls = Position::GetSTTI();
  for (auto _ : state) {
    cbs::ForEachComponentOfClass([](cbs::CComponentBase* c) { static_cast<Position*>(c)->m_X += 1.f; }, kFrameWorld,
                                 cls, true, true, true);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IterateComponents)->Arg(1'000)->Arg(100'000)->Arg(1'000'000);

// The yardstick's view walk with the handler inlined.
void BM_Yardstick_Iterate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  yardstick::Registry registry;
  auto& positions = registry.Get<YPosition>(0);
  for (int i = 0; i < count; ++i) positions.Emplace(registry.Create());
  for (auto _ : state) {
    positions.Each([](YPosition& p) { p.m_X += 1.f; });
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Yardstick_Iterate)->Arg(1'000)->Arg(100'000)->Arg(1'000'000);

// --- 100 callable systems with a few components each, one world, one kind: the cost of a
// frame where almost nothing happens.
class SpreadSystem final : public cbs::CSystemBase {
 public:
  explicit SpreadSystem(int index)
      : CSystemBase(sizeof(Position)),
        m_Name("BenchSpread" + std::to_string(index)),
        m_Class(m_Name.c_str(), CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, false, false, false,
                sizeof(Position), EMem::MEM_UNKNOWN, false, nullptr) {
    cbs::GetComponentsPool().RegisterComponentSystem(*this);
    m_Class.SetSystem(this);
  }
  ~SpreadSystem() override {
    m_Class.SetSystem(nullptr);
    cbs::GetComponentsPool().UnregisterComponentSystem(*this);
  }
  // What the system templates do: the type's handler over its active components.
  void CallSystemMethods(cbs::WorldIndex world, cbs::Call::TYPE type) override {
    if (world < 0 || world >= cbs::kMaxWorlds || type != cbs::Call::OnFrame) return;
    cbs::ForEachComponentOfClass([](cbs::CComponentBase* c) { Position::OnFrame(c); }, world, &m_Class, true, true,
                                 true);
  }
  Position* Make(cbs::WorldIndex world) {
    cbs::detail::Handle handle{};
    void* slot = cbs::GetComponentsPool().AllocateComponent(world, GetSystemId(), handle);
    auto* p = ::new (slot) Position();
    p->SetPoolHandle(handle);
    p->SetActiveForBench();
    return p;
  }

 private:
  std::string m_Name;
  CRTTI m_Class;
};

void BM_AlmostEmptyFrame100Systems(benchmark::State& state) {
  const int perSystem = static_cast<int>(state.range(0));
  cbs::CComponentSystemManager manager;
  std::vector<std::unique_ptr<SpreadSystem>> systems;
  std::vector<Position*> made;
  for (int i = 0; i < 100; ++i) {
    systems.push_back(std::make_unique<SpreadSystem>(i));
    manager.MarkSystemAsCallableSystem(systems.back().get());
    for (int k = 0; k < perSystem; ++k) made.push_back(systems.back()->Make(kEmptyWorld));
  }
  unsigned frame = 0;
  for (auto _ : state) {
    manager.CallHandlers(kEmptyWorld, cbs::Call::OnFrame, frame++);
    benchmark::ClobberMemory();
  }
  for (Position* p : made) cbs::GetComponentsPool().DeallocateComponent(p->GetHandle());
}
BENCHMARK(BM_AlmostEmptyFrame100Systems)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
