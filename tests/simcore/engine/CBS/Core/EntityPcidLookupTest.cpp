#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "tests/support/ExpectLog.h"

namespace {

using cbs::CEntity;
using cbs::pcid_t;

// Child entities of world 7 stand in for components with prefab elements.
class EntityPcidLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Root = CEntity::Create(7);
    ASSERT_NE(m_Root, nullptr);
    for (unsigned id : {5u, 2u, 9u}) {
      auto element = std::make_unique<cbs::PrefabEntityComponent>();
      element->m_PcId = pcid_t{id};
      CEntity* child = CEntity::Create(7);
      ASSERT_NE(child, nullptr);
      child->SetPrefabComponent(element.get());
      m_Root->AddComponent(child);
      m_Children.push_back(child);
      m_Elements.push_back(std::move(element));
    }
  }
  void TearDown() override {
    CEntity::GetSystemInstance().Release(m_Root->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }

  CEntity* m_Root = nullptr;
  std::vector<CEntity*> m_Children;
  std::vector<std::unique_ptr<cbs::PrefabEntityComponent>> m_Elements;
};

TEST_F(EntityPcidLookup, FindsByIdAndReportsThePosition) {
  unsigned short index = 99;
  EXPECT_EQ(m_Root->FindComponent(pcid_t{9}, &index), m_Children[2]);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(m_Children[2]->GetPcId(), pcid_t{9});
  index = 99;
  EXPECT_EQ(m_Root->FindComponent(pcid_t{4}, &index), nullptr);
  EXPECT_EQ(index, 99);
  EXPECT_EQ(m_Root->FindElement(pcid_t{5}, nullptr), nullptr);  // no element list
  EXPECT_EQ(m_Root->GetComponent(1, pcid_t{12345}), m_Children[1]);  // id not checked
  EXPECT_EQ(m_Root->GetComponent(3, pcid_t{5}), nullptr);
}

TEST_F(EntityPcidLookup, SortedByIdAndGathered) {
  const std::vector<cbs::CPointer<cbs::CComponent>> sorted = m_Root->GetComponentsByPcidOrder();
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].Get(), m_Children[1]);
  EXPECT_EQ(sorted[1].Get(), m_Children[0]);
  EXPECT_EQ(sorted[2].Get(), m_Children[2]);

  cbs::CComponentBase* result[4] = {nullptr, nullptr, nullptr, m_Root};
  const pcid_t ids[4] = {pcid_t{9}, pcid_t{5}, pcid_t{9}, pcid_t{77}};
  m_Root->GatherComponents(result, ids, {});
  EXPECT_EQ(result[0], m_Children[2]);
  EXPECT_EQ(result[1], m_Children[0]);
  EXPECT_EQ(result[2], m_Children[2]);
  EXPECT_EQ(result[3], m_Root);  // no match: left as it was
}

TEST_F(EntityPcidLookup, MismatchedSpansAreFatal) {
  qe::test::FatalThrows fatal;
  cbs::CComponentBase* result[2] = {};
  const pcid_t ids[3] = {};
  EXPECT_THROW(m_Root->GatherComponents(result, ids, {}), qe::test::FatalError);
}

}  // namespace
