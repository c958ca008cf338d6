#include <gtest/gtest.h>

#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Levels/ILevel.h"
#include "simcore/engine/Levels/IMeshLogic.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Physics/Bullet/CBulletManager.h"

namespace {

TEST(LevelServices, PhysicsManagerIsTheLevelsOwnAndNullWithoutOne) {
  CLevel level;
  EXPECT_EQ(level.GetBulletManager(), nullptr);
  CBulletManager physics;
  level.SetPhysicsManager(&physics);
  const ILevel& asInterface = level;
  EXPECT_EQ(asInterface.GetBulletManager(), static_cast<IPhysicsManager*>(&physics));
  level.SetPhysicsManager(nullptr);
  EXPECT_EQ(asInterface.GetBulletManager(), nullptr);
}

// A level without replication finds nothing by network pointer, whatever the id.
TEST(LevelServices, ReplicationLookupsFindNothingWithoutReplication) {
  CLevel level;
  const ILevel& asInterface = level;
  const SRttiNetPointer::Id ids[] = {SRttiNetPointer::INVALID_ID, SRttiNetPointer::Id{}};
  for (const SRttiNetPointer::Id& id : ids) {
    EXPECT_EQ(asInterface.ReplFindEntity(id, 0), nullptr);
    EXPECT_EQ(asInterface.ReplFindGameObject(id, SRttiNetPointer::INVALID_IDX), nullptr);
    EXPECT_EQ(asInterface.ReplFindObject(id, 1), nullptr);
  }
  EXPECT_EQ(asInterface.ReplGetLevelId(), 0u);
}

// The mesh-logic interface is an entity interface of the entity-system memory category with
// one property field.
TEST(LevelServices, MeshLogicInterfaceIsRegisteredWithItsProperty) {
  const CRTTI* cls = cbs::IMeshLogic::GetSTTI();
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->GetClassNameA(), "cbs::IMeshLogic");
  EXPECT_EQ(cls->GetBaseClassPtr(), cbs::EntityInterface::GetSTTI());
  EXPECT_EQ(cls->GetMemCategory(), 147);
  const CRTTIField* field = cls->FindField("m_LogicCollider");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetOwnerClass(), cls);
  cbs::IMeshLogic logic;
  EXPECT_EQ(logic.GetRTTI(), cls);
  EXPECT_EQ(logic.m_LogicCollider.GetPointer(), nullptr);
}

}  // namespace
