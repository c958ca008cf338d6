#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

TEST(ComponentsPool, ComponentCountIsPerWorldAndZeroForBadIndices) {
  auto pool = std::make_unique<cbs::ComponentsPool>();
  EsPoolFakeSystem system;
  pool->RegisterComponentSystem(system);
  const cbs::SystemIndex id = system.GetSystemId();
  int a = 0, b = 0;  // stand-ins: the pool only records the addresses
  pool->AddComponent(3, id, reinterpret_cast<cbs::CComponentBase*>(&a));
  pool->AddComponent(3, id, reinterpret_cast<cbs::CComponentBase*>(&b));
  EXPECT_EQ(pool->GetComponentCount(3, id), 2u);
  EXPECT_EQ(pool->GetComponentCount(0, id), 0u);
  EXPECT_EQ(pool->GetComponentCount(64, id), 0u);
  EXPECT_EQ(pool->GetComponentCount(3, id + 1), 0u);
  EXPECT_FALSE(pool->AddComponent(64, id, reinterpret_cast<cbs::CComponentBase*>(&a)));
  pool->RemoveComponent(3, id, reinterpret_cast<cbs::CComponentBase*>(&a));
  EXPECT_EQ(pool->GetComponentCount(3, id), 1u);
}

}  // namespace
