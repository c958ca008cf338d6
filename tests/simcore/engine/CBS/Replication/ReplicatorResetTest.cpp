#include <gtest/gtest.h>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/CBS/Replication/CoReplicator.h"
#include "simcore/engine/Replication/Features.h"
#include "simcore/engine/Replication/NonreplicableObject.h"
#include "simcore/engine/Replication/NullPersistence.h"

namespace {

using cbs::CEntity;

constexpr cbs::WorldIndex kRrWorld = 15;

// A link standing for a connected replicator's own features: told apart from the default by
// address only.
struct RrLink {
  Replication::NonreplicableObject object;
  Replication::NullPersistence persistence;
  Replication::Features features{object, persistence};
  kvl::observer_ptr<Replication::Features> Get() { return kvl::make_observer(&features); }
};

class ReplicatorReset : public ::testing::Test {
 protected:
  void SetUp() override { g_ThreadContextManager.SetThreadContext(0); }
  void TearDown() override {
    for (CEntity* e : {&m_Root, &m_Plain, &m_PlainChild, &m_Owned, &m_OwnedChild})
      e->ResetReplicationFeatures(Replication::DefaultFeatures());
    for (CoReplicator* r : {m_RootReplicator, m_OwnedReplicator})
      if (r != nullptr) CoReplicator::GetSystemInstance().Release(r->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }

  // root [replicator] -> plain -> plainChild; root -> owned [replicator?] -> ownedChild.
  void Build(bool ownedClassReplicated, bool ownedHasReplicator) {
    m_RootReplicator = CoReplicator::Create(kRrWorld);
    ASSERT_NE(m_RootReplicator, nullptr);
    ASSERT_TRUE(m_Root.AddComponent(m_RootReplicator, false));
    ASSERT_TRUE(m_Root.AddComponent(&m_Plain, false));
    ASSERT_TRUE(m_Plain.AddComponent(&m_PlainChild, false));
    ASSERT_TRUE(m_Root.AddComponent(&m_Owned, false));
    ASSERT_TRUE(m_Owned.AddComponent(&m_OwnedChild, false));
    if (ownedClassReplicated) m_ReplicatedPrefab.SetClassFlags(0x10);
    m_Owned.SetPrefab(&m_ReplicatedPrefab);
    if (ownedHasReplicator) {
      m_OwnedReplicator = CoReplicator::Create(kRrWorld);
      ASSERT_TRUE(m_Owned.AddComponent(m_OwnedReplicator, false));
    }
    for (CEntity* e : {&m_Root, &m_Plain, &m_PlainChild, &m_Owned, &m_OwnedChild}) e->ResetReplicationFeatures(m_Link.Get());
  }
  void Unbuild() {
    if (m_OwnedReplicator != nullptr) m_Owned.RemoveComponent(m_OwnedReplicator, false);
    m_Owned.SetPrefab(nullptr);
    m_Owned.RemoveComponent(&m_OwnedChild, false);
    m_Root.RemoveComponent(&m_Owned, false);
    m_Plain.RemoveComponent(&m_PlainChild, false);
    m_Root.RemoveComponent(&m_Plain, false);
    m_Root.RemoveComponent(m_RootReplicator, false);
  }
  bool IsDefault(const CEntity& e) const { return e.GetReplicationFeatures() == Replication::DefaultFeatures(); }

  RrLink m_Link;
  cbs::Prefab m_ReplicatedPrefab{"rr_replicated_prefab", CEntity::GetSTTI(), EMem::MEM_UNKNOWN};
  CEntity m_Root, m_Plain, m_PlainChild, m_Owned, m_OwnedChild;
  CoReplicator* m_RootReplicator = nullptr;
  CoReplicator* m_OwnedReplicator = nullptr;
};

TEST_F(ReplicatorReset, ResetCoversTheUnitButStopsAtChildrenWithTheirOwnReplicator) {
  struct Case {
    const char* name;
    bool ownedClassReplicated;
    bool ownedHasReplicator;
    bool disconnect;  // else ResetReplicationFeatures
    bool ownedReset;  // whether the owned branch is part of the root's unit
  };
  constexpr Case kCases[] = {
      {"own_replicator", true, true, false, false},
      {"own_replicator_disconnect", true, true, true, false},
      {"replicator_but_class_not_replicated", false, true, false, true},
      {"replicated_class_without_replicator", true, false, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Build(c.ownedClassReplicated, c.ownedHasReplicator);
    if (c.disconnect) {
      m_RootReplicator->DisconnectReplicationObject();
    } else {
      m_RootReplicator->ResetReplicationFeatures();
    }
    EXPECT_TRUE(IsDefault(m_Root));
    EXPECT_TRUE(IsDefault(m_Plain));
    EXPECT_TRUE(IsDefault(m_PlainChild)) << "the walk goes down through entities without a replicator";
    EXPECT_EQ(IsDefault(m_Owned), c.ownedReset);
    EXPECT_EQ(IsDefault(m_OwnedChild), c.ownedReset);
    Unbuild();
    TearDown();
    m_ReplicatedPrefab.ClearClassFlags(0x10);
    m_RootReplicator = m_OwnedReplicator = nullptr;
  }
}

TEST_F(ReplicatorReset, EntityOnlyModeAndMissingEntities) {
  Build(false, false);
  CoReplicator::ResetReplicationFeaturesWalk(&m_Root, CoReplicator::RESET_ENTITY_ONLY);
  EXPECT_TRUE(IsDefault(m_Root));
  EXPECT_FALSE(IsDefault(m_Plain));
  CoReplicator::ResetReplicationFeaturesWalk(nullptr, CoReplicator::RESET_REPLICATION_UNIT);
  Unbuild();
  // A replicator outside any entity has no unit: nothing happens.
  m_RootReplicator->ResetReplicationFeatures();
  m_RootReplicator->DisconnectReplicationObject();
}

TEST(EntityReplicationLink, StartsOnTheDefaultsAndNeverLosesIt) {
  CEntity entity;
  EXPECT_EQ(entity.GetReplicationFeatures(), Replication::DefaultFeatures());
  // The default link answers as an object that does not replicate.
  EXPECT_FALSE(entity.ReplIsReplicable());
  EXPECT_FALSE(entity.ReplIsReplicated());
  EXPECT_EQ(entity.ReplGetOwnerId(), 0xFFFF);
  EXPECT_TRUE(entity.ReplIsOwner());
  entity.ReplRequestOwnership();
  EXPECT_FALSE(entity.ReplicationPersistence().IsPersistenceEnabled());

  RrLink link;
  entity.ResetReplicationFeatures(link.Get());
  EXPECT_EQ(&entity.ReplicationObject(), &link.object);
  EXPECT_EQ(&entity.ReplicationPersistence(), &link.persistence);
  // A null link would crash every later query: it stands for the defaults.
  entity.ResetReplicationFeatures(nullptr);
  EXPECT_EQ(entity.GetReplicationFeatures(), Replication::DefaultFeatures());
  EXPECT_FALSE(entity.ReplIsReplicable());
}

TEST(ReplicationSupport, ClassTestsOfReplicatorAndProxy) {
  CoReplicator* replicator = CoReplicator::Create(kRrWorld);
  ASSERT_NE(replicator, nullptr);
  CEntity entity;
  EXPECT_TRUE(Replication::Support::Detail::IsCoReplicator(replicator));
  EXPECT_FALSE(Replication::Support::Detail::IsCoIGSObjectProxy(replicator));
  EXPECT_FALSE(Replication::Support::Detail::IsCoReplicator(&entity));
  EXPECT_FALSE(Replication::Support::Detail::IsCoReplicator(nullptr));
  EXPECT_FALSE(Replication::Support::Detail::IsCoIGSObjectProxy(nullptr));
  EXPECT_FALSE(CoReplicator::HasOwnReplicator(nullptr));
  CoReplicator::GetSystemInstance().Release(replicator->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

}  // namespace
