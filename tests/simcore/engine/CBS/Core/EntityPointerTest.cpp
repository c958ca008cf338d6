#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"

namespace {

using cbs::CEntity;
using cbs::CEntityMgr;
using cbs::CEntityPointer;

std::unique_ptr<CEntity> MakeRegisteredEntity(std::uint64_t guid) {
  auto entity = std::make_unique<CEntity>();
  entity->SetGuid(guid);
  CEntityMgr::RegisterGuid(entity.get());
  return entity;
}

TEST(EntityPointer, GoesNullWhenEntityDiesAndFindsRespawnedEntity) {
  constexpr std::uint64_t kGuid = 0x1234'5678'0000'0001ull;
  auto first = MakeRegisteredEntity(kGuid);
  const CEntityPointer pointer(first.get());
  EXPECT_EQ(pointer.read_ptr(), first.get());

  first->OnDestroy();
  EXPECT_EQ(pointer.read_ptr(), nullptr);
  EXPECT_TRUE(pointer == static_cast<const CEntity*>(nullptr));
  first.reset();

  auto again = MakeRegisteredEntity(kGuid);
  EXPECT_EQ(pointer.rw_ptr(), again.get());
  again->OnDestroy();
}

TEST(EntityPointer, FreedEntityWithoutDestroyDoesNotStayReachable) {
  constexpr std::uint64_t kGuid = 0x1234'5678'0000'0002ull;
  auto entity = MakeRegisteredEntity(kGuid);
  const CEntityPointer pointer(entity.get());
  entity.reset();
  EXPECT_EQ(pointer.read_ptr(), nullptr);
}

TEST(EntityPointer, ResolvesToLatestRegistrationAndComparesByGuidOnly) {
  constexpr std::uint64_t kGuid = 0x1234'5678'0000'0003ull;
  auto older = MakeRegisteredEntity(kGuid);
  auto newer = MakeRegisteredEntity(kGuid);
  const CEntityPointer pointer(older.get());
  EXPECT_EQ(pointer.read_ptr(), newer.get());
  EXPECT_TRUE(pointer == older.get());
  EXPECT_TRUE(older.get() == pointer);

  // Destroying the newer one uncovers the older registration again.
  newer->OnDestroy();
  EXPECT_EQ(pointer.read_ptr(), older.get());
  older->OnDestroy();
  EXPECT_EQ(pointer.read_ptr(), nullptr);
}

TEST(EntityPointer, EmptyAndDynamicForms) {
  const CEntityPointer fromNull(static_cast<const CEntity*>(nullptr));
  EXPECT_TRUE(fromNull.is_empty());
  EXPECT_FALSE(fromNull.is_dynamic());
  EXPECT_EQ(fromNull.read_ptr(), nullptr);

  CEntity entity;
  entity.SetGuid(77, true);
  const CEntityPointer dynamic(&entity);
  EXPECT_TRUE(dynamic.is_dynamic());
  EXPECT_EQ(dynamic, CEntityPointer(77, 0));
  EXPECT_TRUE(CEntityPointer(5) < CEntityPointer(77));
  EXPECT_EQ(dynamic.read_ptr(), &entity);
  EXPECT_TRUE(dynamic == &entity);
}

// A pointer taken from a handle whose dynamic entity has gone carries neither the old guid
// nor the old flag, whether constructed or assigned over a live value.
TEST(EntityPointer, DeadHandleGivesTheEmptyPointer) {
  constexpr std::uint64_t kGuid = 0x1234'5678'0000'0004ull;
  CEntity* entity = CEntity::Create(3);
  ASSERT_NE(entity, nullptr);
  entity->SetGuid(kGuid, true);
  const cbs::CPointer<CEntity> handle(entity);
  CEntityPointer assigned(handle);
  ASSERT_TRUE(assigned.is_dynamic());

  entity->SetGuid(CEntity::kNoGuid);
  CEntity::GetSystemInstance().Release(entity->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  ASSERT_EQ(handle.Get(), nullptr);

  const CEntityPointer constructed(handle);
  assigned = handle;
  for (const CEntityPointer& p : {constructed, assigned}) {
    EXPECT_EQ(p.GetId(), CEntityPointer::kEmptyId);
    EXPECT_FALSE(p.is_dynamic());
  }
}

}  // namespace
