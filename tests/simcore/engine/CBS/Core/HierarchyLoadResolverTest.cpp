#include <gtest/gtest.h>

#include "simcore/engine/CBS/Core/CCoHierarchyLoadResolver.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "platform/basekit/thread/ThreadContextManager.h"

namespace {

using cbs::CEntity;

class HierarchyLoadResolver : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ThreadContextManager.Synchronize();
    m_Parent = CEntity::Create(7);
    m_Root = CoHierarchy::Create(7);
    m_Child = CoHierarchy::Create(7);
    m_Lonely = CoHierarchy::Create(7);
    ASSERT_TRUE(m_Parent && m_Root && m_Child && m_Lonely);
    m_Parent->AddComponent(m_Root);
    m_Parent->SetRootXform(m_Root);
    m_Resolver = CreateCoHierarchyLoadResolver();
    ASSERT_NE(m_Resolver, nullptr);
  }
  void TearDown() override {
    DestroyCoHierarchyLoadResolver(m_Resolver);
    for (CoHierarchy* h : {m_Child, m_Lonely}) CoHierarchy::GetSystemInstance().Release(h->GetHandle());
    CEntity::GetSystemInstance().Release(m_Parent->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    g_ThreadContextManager.Synchronize();
  }

  CEntity* m_Parent = nullptr;
  CoHierarchy* m_Root = nullptr;
  CoHierarchy* m_Child = nullptr;
  CoHierarchy* m_Lonely = nullptr;
  CCoHierarchyLoadResolver* m_Resolver = nullptr;
};

TEST_F(HierarchyLoadResolver, AttachesToTheParentsRootKeepingTheLoadedWorld) {
  EXPECT_TRUE(m_Resolver->Resolve(7));  // empty
  mtx34 root;
  root.m[0][3] = 10.f;
  m_Root->SetWorldXform(root);
  mtx34 loaded;
  loaded.m[1][3] = 4.f;
  m_Child->SetWorldXform(loaded);

  m_Resolver->Add(cbs::CPointer<CoHierarchy>(m_Lonely), 0x12345);  // no such entity
  m_Resolver->Add(cbs::CPointer<CoHierarchy>(m_Child), 99);
  m_Resolver->Add(cbs::CPointer<CoHierarchy>(m_Child), static_cast<std::uint64_t>(m_Parent->GetHandle()));
  m_Resolver->Add(cbs::CPointer<CoHierarchy>(m_Lonely), 0);  // ignored
  EXPECT_EQ(m_Resolver->GetCount(), 2u);

  EXPECT_FALSE(m_Resolver->Resolve(7));
  EXPECT_TRUE(m_Child->IsAttachedTo(m_Root));
  EXPECT_FALSE(m_Lonely->IsAttached());
  EXPECT_FLOAT_EQ(m_Child->GetWorldXform().m[1][3], 4.f);
  EXPECT_FLOAT_EQ(m_Child->GetWorldXform().m[0][3], 0.f);
  EXPECT_EQ(m_Resolver->GetCount(), 2u);  // entries stay
}

}  // namespace
