#include <gtest/gtest.h>

#include <new>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"

namespace {

using cbs::CEntity;
using cbs::CEntityPointer;
using cbs::CPointer;

class CPointerEntitySystem final : public cbs::CSystemBase {
 public:
  explicit CPointerEntitySystem(unsigned size = sizeof(CEntity)) : CSystemBase(size) { cbs::GetComponentsPool().RegisterComponentSystem(*this); }
  ~CPointerEntitySystem() override { cbs::GetComponentsPool().UnregisterComponentSystem(*this); }
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

// Entities in the process pool, built the way the system templates build objects.
class CPointerEntities : public ::testing::Test {
 protected:
  CEntity* Make(std::uint64_t guid) {
    cbs::detail::Handle handle{};
    void* slot = cbs::GetComponentsPool().AllocateComponent(0, m_System.GetSystemId(), handle);
    if (slot == nullptr) return nullptr;
    auto* entity = ::new (slot) CEntity();
    entity->SetPoolHandle(handle);
    entity->SetGuid(guid);
    cbs::CEntityMgr::RegisterGuid(entity);
    return entity;
  }
  void Kill(CEntity* entity) {
    entity->OnDestroy();
    cbs::GetComponentsPool().Release(entity->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }

  CPointerEntitySystem m_System;
};

TEST_F(CPointerEntities, EntityPointerConvertsBothWaysWhileTheEntityLives) {
  constexpr std::uint64_t kGuid = 0x4850'0000'0000'0001ull;
  CEntity* entity = Make(kGuid);
  ASSERT_NE(entity, nullptr);
  const CPointer<CEntity> handle(entity);
  EXPECT_EQ(handle.Get(), entity);

  const CEntityPointer pointer(handle);
  EXPECT_EQ(pointer.GetId(), kGuid);
  EXPECT_EQ(pointer.to_cptr(), handle);
  EXPECT_TRUE(pointer == handle);
  EXPECT_TRUE(handle == pointer);

  Kill(entity);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_TRUE(pointer.to_cptr().IsNull());
  // A dead handle equals an entity pointer that resolves to nothing.
  EXPECT_TRUE(pointer == handle);
  EXPECT_FALSE(pointer != handle);
}

TEST_F(CPointerEntities, HandleOfReusedSlotDoesNotReachTheNewEntity) {
  CEntity* first = Make(0x4850'0000'0000'0002ull);
  ASSERT_NE(first, nullptr);
  const CPointer<CEntity> old(first);
  Kill(first);

  CEntity* second = Make(0x4850'0000'0000'0003ull);
  ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_NE(CPointer<CEntity>(second), old);
  // Built from a dead handle, the entity pointer is empty rather than the slot's new entity.
  const CEntityPointer fromDead(old);
  EXPECT_TRUE(fromDead.is_empty());
  EXPECT_FALSE(fromDead.is_dynamic());
  EXPECT_TRUE(fromDead != CPointer<CEntity>(second));
  Kill(second);
}

class CPointerCountingComponent final : public cbs::CComponent {
 public:
  explicit CPointerCountingComponent(cbs::CSystemBase& system) : m_System(system) {}
  cbs::CSystemBase& GetSystem() const override { return m_System; }
  void OnRelease(cbs::contracts::ApiComponentOnRelease tag = {}) override {
    ++m_Released;
    CComponent::OnRelease(tag);
  }
  cbs::CSystemBase& m_System;
  int m_Released = 0;
};

TEST_F(CPointerEntities, DestroyedEntityReleasesItsPooledComponentsThroughThePool) {
  CPointerEntitySystem componentSystem(sizeof(CPointerCountingComponent));
  cbs::ComponentsPool& pool = cbs::GetComponentsPool();
  cbs::detail::Handle handle{};
  void* slot = pool.AllocateComponent(0, componentSystem.GetSystemId(), handle);
  ASSERT_NE(slot, nullptr);
  auto* component = ::new (slot) CPointerCountingComponent(componentSystem);
  component->SetPoolHandle(handle);
  const CPointer<CPointerCountingComponent> ref(component);

  CEntity* entity = Make(0x4850'0000'0000'0004ull);
  ASSERT_TRUE(entity->AddComponent(component));
  entity->OnDestroy();
  EXPECT_EQ(component->m_Released, 1);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(pool.IsAllocated(handle)) << "memory stays until the frame's release point";
  EXPECT_EQ(entity->GetComponentCount(), 0u);
  pool.Release(entity->GetHandle());
  pool.ReleaseDestroyedObjects();
  EXPECT_FALSE(pool.IsAllocated(handle));
}

TEST_F(CPointerEntities, ActivationKeepsThePoolsActiveBit) {
  CEntity* entity = Make(0x4850'0000'0000'0005ull);
  ASSERT_NE(entity, nullptr);
  const cbs::detail::Handle handle = entity->GetHandle();
  EXPECT_FALSE(cbs::GetComponentsPool().IsActive(handle));
  entity->Initialize(true);
  EXPECT_EQ(cbs::GetComponentsPool().IsActive(handle), entity->GetLowLevelActive());
  EXPECT_TRUE(cbs::GetComponentsPool().IsActive(handle));
  entity->OnDestroy();
  EXPECT_FALSE(cbs::GetComponentsPool().IsActive(handle));
  Kill(entity);
}

TEST(CPointer, NullAndUnpooledObjectsGiveTheNullHandle) {
  EXPECT_TRUE(CPointer<CEntity>().IsNull());
  EXPECT_EQ(CPointer<CEntity>(static_cast<const CEntity*>(nullptr)).Get(), nullptr);
  CEntity loose;
  EXPECT_TRUE(CPointer<CEntity>(&loose).IsNull());
  EXPECT_TRUE(CEntityPointer().to_cptr().IsNull());
}

}  // namespace
