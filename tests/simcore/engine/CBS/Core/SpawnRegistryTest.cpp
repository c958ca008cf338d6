#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/SpawnRegistry.h"
#include "simcore/engine/CBS/Messages/BindingScript.h"

namespace {

using cbs::CEntity;
using cbs::CPointer;

// Logs "<props|pipes>:<spawner?>:<spawned?>" for every unbind.
class EwLoggingScript : public BindingTools::BindingScript {
 public:
  bool UnbindProperties(CEntity* spawner, CEntity* spawned) const override {
    log.push_back(std::string("props:") + (spawner ? "s" : "-") + (spawned ? "s" : "-"));
    return true;
  }
  bool UnbindPipes(CEntity* spawner, CEntity* spawned) const override {
    log.push_back(std::string("pipes:") + (spawner ? "s" : "-") + (spawned ? "s" : "-"));
    return true;
  }
  mutable std::vector<std::string> log;
};

class SpawnRegistryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (CEntity*& e : m_E) {
      e = CEntity::Create(7);
      ASSERT_NE(e, nullptr);
    }
  }
  void TearDown() override {
    for (CEntity* e : m_E)
      if (e != nullptr) CEntity::GetSystemInstance().Release(e->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
  CPointer<CEntity> P(int i) const { return CPointer<CEntity>(m_E[i]); }

  CEntity* m_E[3] = {};
  cbs::SpawnRegistry m_Registry;
  EwLoggingScript m_ScriptA, m_ScriptB;
};

TEST_F(SpawnRegistryFixture, ResolvesBothOrdersAndDuplicatesKeepingTheRestInOrder) {
  m_Registry.CreateMemo(P(0), P(2), nullptr);      // unrelated
  m_Registry.CreateMemo(P(0), P(1), &m_ScriptA);
  m_Registry.CreateMemo(P(2), P(0), nullptr);      // unrelated
  m_Registry.CreateMemo(P(1), P(0), &m_ScriptA);   // reverse order
  m_Registry.CreateMemo(P(0), P(1), nullptr);      // duplicate pair
  m_E[1]->SetSpawner(P(0));

  m_Registry.ResolveAndRendBinding(P(0), P(1));
  ASSERT_EQ(m_Registry.GetMemos().size(), 2u);
  EXPECT_EQ(m_Registry.GetMemos()[0].spawned, P(2));
  EXPECT_EQ(m_Registry.GetMemos()[1].spawner, P(2));
  EXPECT_EQ(m_E[1]->GetSpawner(), nullptr);
  EXPECT_EQ(m_ScriptA.log, (std::vector<std::string>{"props:ss", "pipes:ss", "props:ss", "pipes:ss"}));

  m_Registry.ResolveAndRendBinding(P(0), P(1));  // no memo left for the pair: nothing
  EXPECT_EQ(m_Registry.GetMemos().size(), 2u);
}

TEST_F(SpawnRegistryFixture, ByScriptLeavesOtherScriptsAndPassesGoneEntitiesAsNull) {
  m_Registry.CreateMemo(P(0), P(1), &m_ScriptA);
  m_Registry.CreateMemo(P(0), P(2), &m_ScriptB);
  CEntity::GetSystemInstance().Release(m_E[1]->GetHandle());
  m_E[1] = nullptr;
  m_Registry.ResolveAndRendBinding(P(0), &m_ScriptA);
  ASSERT_EQ(m_Registry.GetMemos().size(), 1u);
  EXPECT_EQ(m_Registry.GetMemos()[0].script, &m_ScriptB);
  EXPECT_EQ(m_ScriptA.log, (std::vector<std::string>{"props:s-", "pipes:s-"}));
  EXPECT_TRUE(m_ScriptB.log.empty());
}

}  // namespace
