#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Persistent/CNode.h"
#include "simcore/engine/CBS/Persistent/CStorage.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/support/ExpectLog.h"

namespace {

using cbs::CEntity;
using cbs::ps::CNode;
using cbs::ps::CStorage;
using cbs::ps::IStorage;

std::vector<std::string> g_RecordsSet;
// Keeps the value itself (false: the field writes no member, the entity has none for it).
bool RecordsSetLabel(CRTTIObject*, const kvl::string_base<char>& value) {
  g_RecordsSet.emplace_back(value.c_str());
  return false;
}

// An entity whose class (its prefab) has one text field; writes land in g_RecordsSet.
class StorageRecordsTest : public ::testing::Test {
 public:
  void SetUp() override {
    g_RecordsSet.clear();
    ASSERT_TRUE(rtti::RegisterField(&m_Prefab, new CRTTIFieldStringNative(0, nullptr, &RecordsSetLabel), "m_Label",
                                    "", 0));
    m_Entity = CEntity::Create(5);
    ASSERT_NE(m_Entity, nullptr);
    m_Entity->SetPrefab(&m_Prefab);
    m_Entity->SetGuid(0x5EC0'0001ull);
  }
  void TearDown() override {
    CStorage& storage = CStorage::GetInstance();
    if (m_Entity != nullptr) ReleaseEntity();
    storage.ClearNodes();
    storage.SetEnabled(true);
  }
  void ReleaseEntity() {
    m_Entity->SetGuid(CEntity::kNoGuid);
    CEntity::GetSystemInstance().Release(m_Entity->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    m_Entity = nullptr;
  }

  cbs::Prefab m_Prefab{"records_prefab", nullptr, EMem::TYPE{}};
  CEntity* m_Entity = nullptr;
};

TEST_F(StorageRecordsTest, InstanceIsAbsentWhileStorageIsDisabled) {
  CStorage& storage = CStorage::GetInstance();
  EXPECT_EQ(IStorage::GetInstance(), &storage);
  storage.SetEnabled(false);
  EXPECT_EQ(IStorage::GetInstance(), nullptr);
}

TEST_F(StorageRecordsTest, RecordsUnderTheGuidBindAndApply) {
  CStorage& storage = CStorage::GetInstance();
  CNode& node = storage.AddNode(m_Entity->GetGuid());
  node.SetField("m_Label", "first");
  node.SetField("m_Label", "second");  // replaces
  EXPECT_EQ(node.GetFields().size(), 1u);

  storage.ApplyRecords(m_Entity, false);
  EXPECT_EQ(node.GetEntity(), m_Entity);
  EXPECT_EQ(m_Entity->GetStorageNode(), &node) << "bound both ways";
  EXPECT_EQ(g_RecordsSet, (std::vector<std::string>{"second"}));
  EXPECT_EQ(storage.FindBoundNode(m_Entity), &node);
}

// The node's back link dies with its entity: a later entity in the same slot never matches it.
TEST_F(StorageRecordsTest, DestroyingTheEntityUnbindsItsNode) {
  CStorage& storage = CStorage::GetInstance();
  CNode& node = storage.AddNode(m_Entity->GetGuid());
  storage.ApplyRecords(m_Entity, false);
  ASSERT_EQ(node.GetEntity(), m_Entity);
  ReleaseEntity();
  EXPECT_EQ(node.GetEntity(), nullptr);
}

TEST_F(StorageRecordsTest, TheBoundNodeWinsOverTheGuid) {
  CStorage& storage = CStorage::GetInstance();
  CNode& bound = storage.AddNode(0x5EC0'0099ull);
  bound.SetField("m_Label", "bound");
  bound.SetEntity(m_Entity);
  m_Entity->SetStorageNode(&bound);
  storage.AddNode(m_Entity->GetGuid()).SetField("m_Label", "by_guid");
  storage.ApplyRecords(m_Entity, false);
  EXPECT_EQ(g_RecordsSet, (std::vector<std::string>{"bound"}));
}

TEST_F(StorageRecordsTest, NothingAppliesWithoutANodeOrEntity) {
  CStorage& storage = CStorage::GetInstance();
  storage.ApplyRecords(nullptr, false);
  storage.ApplyRecords(m_Entity, false);
  EXPECT_TRUE(g_RecordsSet.empty());
  EXPECT_EQ(storage.FindNode(m_Entity->GetGuid()), nullptr);
}

TEST_F(StorageRecordsTest, AFieldTheClassLacksIsSkippedAndLoggedTheRestApplies) {
  CStorage& storage = CStorage::GetInstance();
  CNode& node = storage.AddNode(m_Entity->GetGuid());
  node.SetField("m_Gone", "x");
  node.SetField("m_Label", "kept");
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
    storage.ApplyRecords(m_Entity, true);
  }
  EXPECT_EQ(g_RecordsSet, (std::vector<std::string>{"kept"}));
}

TEST_F(StorageRecordsTest, ReplicationRulesNotHeldChangeNothing) {
  CStorage& storage = CStorage::GetInstance();
  CNode& node = storage.AddNode(m_Entity->GetGuid());
  node.SetReplicationRule(3);
  EXPECT_FALSE(storage.HasReplicationRule(3));
  storage.ApplyReplicationRule(m_Entity, &node);
  storage.ApplyReplicationRule(nullptr, &node);
  storage.ApplyReplicationRule(m_Entity, nullptr);
  EXPECT_EQ(node.GetEntity(), nullptr);
}

}  // namespace
