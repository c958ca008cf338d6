#include <gtest/gtest.h>

#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CoExtentsModifier.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"

namespace {

using cbs::CEntity;

void EwExpectBox(const aabb& box, vec3 origin, vec3 span) {
  EXPECT_FLOAT_EQ(box.origin.x, origin.x);
  EXPECT_FLOAT_EQ(box.origin.y, origin.y);
  EXPECT_FLOAT_EQ(box.origin.z, origin.z);
  EXPECT_FLOAT_EQ(box.span.x, span.x);
  EXPECT_FLOAT_EQ(box.span.y, span.y);
  EXPECT_FLOAT_EQ(box.span.z, span.z);
}

TEST(ExtentsModifier, ScalesTheSourceHalfSizeAndKeepsTheLastBoxWhenItGoes) {
  CoExtents* source = CoExtents::Create(7);
  CoExtentsModifier* modifier = CoExtentsModifier::Create(7);
  ASSERT_TRUE(source && modifier);
  EwExpectBox(modifier->GetLocalExtents(), aabb::EMPTY.origin, aabb::EMPTY.span);  // no source yet
  source->m_Origin = vec3{1.f, 0.f, 0.f};
  modifier->m_ExtentScale = vec3{2.f, 2.f, 2.f};
  modifier->m_ParentExtents.SetValue(cbs::CPointer<ICoExtents>(source));
  EwExpectBox(modifier->GetLocalExtents(), vec3{1.f, 0.f, 0.f}, vec3{2.f, 2.f, 2.f});
  EXPECT_EQ(modifier->GetUpdateRevision(), source->GetUpdateRevision());

  CoExtents::GetSystemInstance().Release(source->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  EwExpectBox(modifier->GetLocalExtents(), vec3{1.f, 0.f, 0.f}, vec3{2.f, 2.f, 2.f});
  EXPECT_EQ(modifier->GetUpdateRevision(), 0u);
  CoExtentsModifier::GetSystemInstance().Release(modifier->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

// An extents component whose box the test changes.
class EwChangingExtents : public ICoExtents {
 public:
  void Change() { ExtentsChanged(); }
};

// Records the broadcast kinds it is offered.
class EwBroadcastListener : public cbs::CComponent {
 public:
  cbs::CSystemBase& GetSystem() const override { return ICoExtents::GetSystemInstance(); }
  cbs::EBroadcastResult OnBroadcastMessage(const cbs::SBroadcast& b) override {
    kinds.push_back(b.m_Kind);
    return cbs::BROADCAST_NOT_HANDLED;
  }
  std::vector<std::uint32_t> kinds;
};

class ExtentsBroadcast : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Parent.AddComponent(&m_ParentListener);
    m_Parent.AddComponent(&m_Child);
    m_Child.AddComponent(&m_ChildListener);
    m_Child.AddComponent(&m_Source);
    m_Child.SetExtentsSource(&m_Source);
    m_Child.AddComponent(&m_Other);
    m_Parent.Initialize(true);
  }
  void TearDown() override {
    m_Child.RemoveComponent(&m_Other);
    m_Child.RemoveComponent(&m_Source);
    m_Child.RemoveComponent(&m_ChildListener);
    m_Parent.RemoveComponent(&m_Child);
    m_Parent.RemoveComponent(&m_ParentListener);
  }

  CEntity m_Parent, m_Child;
  EwBroadcastListener m_ParentListener, m_ChildListener;
  EwChangingExtents m_Source, m_Other;
};

TEST_F(ExtentsBroadcast, SourceChangeGoesToTheParentOnlyWhenItAsks) {
  const std::uint32_t kind = ICoExtents::GetExtentsChangedBroadcastKind();
  EXPECT_EQ(kind, 1u);
  m_Source.Change();
  EXPECT_TRUE(m_ParentListener.kinds.empty());
  EXPECT_EQ(m_Source.GetUpdateRevision(), 1u);

  m_Parent.SetEntityFlags(cbs::FEntity::NEEDS_EXTENTS_CHANGED_BROADCAST, false);
  m_Source.Change();
  EXPECT_EQ(m_ParentListener.kinds, std::vector<std::uint32_t>{kind});
  EXPECT_TRUE(m_ChildListener.kinds.empty());

  cbs::PrefabEntityComponent element;
  element.m_SeparateExtents = true;
  m_Child.SetPrefabComponent(&element);
  m_Source.Change();  // separate extents: nothing is broadcast
  EXPECT_EQ(m_ParentListener.kinds.size(), 1u);
  m_Child.SetPrefabComponent(nullptr);
}

TEST_F(ExtentsBroadcast, OtherComponentsChangeConcernsTheirOwnEntity) {
  m_Child.SetEntityFlags(cbs::FEntity::NEEDS_EXTENTS_CHANGED_BROADCAST, false);
  m_Other.Change();
  EXPECT_EQ(m_ChildListener.kinds, std::vector<std::uint32_t>{ICoExtents::GetExtentsChangedBroadcastKind()});
  EXPECT_TRUE(m_ParentListener.kinds.empty());
}

}  // namespace
