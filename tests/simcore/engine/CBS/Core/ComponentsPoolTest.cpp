#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "tests/support/ExpectLog.h"

namespace {

class EsPoolFakeSystem : public cbs::CSystemBase {
 public:
  EsPoolFakeSystem() : cbs::CSystemBase(64) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

TEST(ComponentsPool, SystemIndicesAreLowestFreeAndTheLimitIsFatal) {
  auto pool = std::make_unique<cbs::ComponentsPool>();
  std::vector<std::unique_ptr<EsPoolFakeSystem>> systems;
  for (cbs::SystemIndex i = 0; i < cbs::ComponentsPool::kMaxSystems; ++i) {
    systems.push_back(std::make_unique<EsPoolFakeSystem>());
    pool->RegisterComponentSystem(*systems.back());
    ASSERT_EQ(systems.back()->GetSystemId(), i);
  }

  EsPoolFakeSystem extra;
  {
    qe::test::FatalThrows fatal;
    EXPECT_THROW(pool->RegisterComponentSystem(extra), qe::test::FatalError);
  }
  EXPECT_TRUE(extra.IsAbstract());

  // A freed index is handed out again; the count of registrations keeps rising.
  pool->UnregisterComponentSystem(*systems[7]);
  EXPECT_TRUE(systems[7]->IsAbstract());
  pool->RegisterComponentSystem(extra);
  EXPECT_EQ(extra.GetSystemId(), 7u);
  EXPECT_EQ(pool->GetRegisterCount(), 1025);
}

class EsPoolObject final : public cbs::CComponentBase {
 public:
  explicit EsPoolObject(cbs::CSystemBase& system) : m_System(system) {}
  cbs::CSystemBase& GetSystem() const override { return m_System; }
  cbs::CSystemBase& m_System;
};

// Counts follow allocation and freeing, not release: a released object is counted until the
// frame's release point destroys it.
TEST(ComponentsPool, ComponentCountIsPerWorldAndZeroForBadIndices) {
  auto pool = std::make_unique<cbs::ComponentsPool>();
  EsPoolFakeSystem system;
  pool->RegisterComponentSystem(system);
  const cbs::SystemIndex id = system.GetSystemId();
  std::vector<cbs::detail::Handle> handles;
  for (int i = 0; i < 2; ++i) {
    cbs::detail::Handle h{};
    auto* object = ::new (pool->AllocateComponent(3, id, h)) EsPoolObject(system);
    object->SetPoolHandle(h);
    handles.push_back(h);
  }
  EXPECT_EQ(pool->GetComponentsCount(3, id), 2u);
  EXPECT_EQ(pool->GetComponentsCount(0, id), 0u);
  EXPECT_EQ(pool->GetComponentsCount(64, id), 0u);
  EXPECT_EQ(pool->GetComponentsCount(3, id + 1), 0u);
  pool->Release(handles[0]);
  EXPECT_EQ(pool->GetComponentsCount(3, id), 2u);
  pool->ReleaseDestroyedObjects();
  EXPECT_EQ(pool->GetComponentsCount(3, id), 1u);
  pool->DeallocateComponent(handles[1]);
  pool->UnregisterComponentSystem(system);
}

// At unload the range goes back to the system; whatever still holds a handle then finds
// nothing, and systems unregistering afterwards do no harm.
TEST(ComponentsPool, TeardownLeavesNoHandleResolvingAndUnregisterSafe) {
  auto pool = std::make_unique<cbs::ComponentsPool>();
  EsPoolFakeSystem system;
  pool->RegisterComponentSystem(system);
  cbs::detail::Handle h{};
  auto* object = ::new (pool->AllocateComponent(2, system.GetSystemId(), h)) EsPoolObject(system);
  object->SetPoolHandle(h);
  ASSERT_EQ(pool->GetComponentImpl(h), object);
  pool->Teardown();
  EXPECT_EQ(pool->GetComponentImpl(h), nullptr);
  EXPECT_FALSE(pool->IsAllocated(h));
  EXPECT_EQ(pool->GetComponentsCount(2, system.GetSystemId()), 0u);
  EXPECT_EQ(pool->GetHandleFromPointerImpl(object), cbs::detail::kNullHandle);
  pool->Release(h);
  pool->ReleaseDestroyedObjects();
  pool->UnregisterComponentSystem(system);
  EXPECT_TRUE(system.IsAbstract());
}

}  // namespace
