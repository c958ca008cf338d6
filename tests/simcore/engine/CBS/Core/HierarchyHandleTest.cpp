#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Meshes/CoSkeleton.h"
#include "simcore/engine/CBS/Meshes/CoSkeletonSystem.h"
#include "simcore/engine/CBS/Meshes/ICoSkeleton.h"
#include "simcore/engine/CBS/Prefab/PrefabHierarchyComponent.h"
#include "tests/simcore/engine/CBS/Core/PooledHierarchy.h"

namespace {

constexpr cbs::WorldIndex kAuHierWorld = 12;

TEST(HierarchyHandles, AttachByHandleFollowsTheParentAndRefusesDeadHandles) {
  g_ThreadContextManager.Synchronize();
  CoHierarchy* parent = CoHierarchy::Create(kAuHierWorld);
  CoHierarchy* child = CoHierarchy::Create(kAuHierWorld);
  ASSERT_TRUE(parent && child);
  mtx34 at = mtx34::IDENTITY;
  at.set_translation({4, 0, 0});
  parent->SetWorldXform(at);

  const cbs::CPointer<CoHierarchy> parentHandle(parent);
  EXPECT_FALSE(child->AttachTo(cbs::CPointer<CoHierarchy>(), false, -1));
  EXPECT_FALSE(child->AttachTo(cbs::CPointer<CoHierarchy>(child), false, -1));
  ASSERT_TRUE(child->AttachTo(parentHandle, false, -1));
  EXPECT_TRUE(child->IsAttachedTo(parent));
  EXPECT_EQ(child->GetWorldXform().get_translation(), (vec3{4, 0, 0}));
  EXPECT_TRUE(parent->IsAncestorOf(cbs::CPointer<CoHierarchy>(child)));

  child->Detach(true, false);
  CoHierarchy::GetSystemInstance().Release(parent->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  // The handle outlived its object: attaching to it changes nothing.
  EXPECT_FALSE(child->AttachTo(parentHandle, false, -1));
  EXPECT_FALSE(child->IsAttached());
  EXPECT_FALSE(child->IsAncestorOf(parentHandle));
  CoHierarchy::GetSystemInstance().Release(child->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  g_ThreadContextManager.Synchronize();
}

TEST(HierarchyHandles, ResolveHierarchyAttachesToThePrefabsParentKeepingTheLocalMatrix) {
  struct Case {
    const char* name;
    unsigned parentId;  // the child's element names this parent id
    bool attached;
  };
  constexpr Case kCases[] = {
      {"names_the_root", 1, true},
      {"names_nothing", 0, false},
      {"names_an_unknown_id", 9, false},
      {"names_itself", 2, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_ThreadContextManager.Synchronize();
    cbs::CEntity entity;
    qe::test::PooledHierarchy<> root(kAuHierWorld), child(kAuHierWorld);
    cbs::PrefabHierarchyComponent rootElement, childElement;
    rootElement.m_PcId = cbs::pcid_t{1};
    childElement.m_PcId = cbs::pcid_t{2};
    childElement.m_ParentComponent = cbs::pcid_t{c.parentId};
    root->SetPrefabComponent(&rootElement);
    child->SetPrefabComponent(&childElement);
    ASSERT_TRUE(entity.AddComponent(root.get(), false));
    ASSERT_TRUE(entity.AddComponent(child.get(), false));
    mtx34 rootAt = mtx34::IDENTITY;
    rootAt.set_translation({0, 10, 0});
    root->SetWorldXform(rootAt);
    mtx34 local = mtx34::IDENTITY;
    local.set_translation({1, 0, 0});
    child->SetLocalXform(local);

    child->OnResolveHierarchy();
    EXPECT_EQ(child->IsAttachedTo(root.get()), c.attached);
    EXPECT_EQ(child->GetLocalXform().get_translation(), (vec3{1, 0, 0}));
    EXPECT_EQ(child->GetWorldXform().get_translation(), c.attached ? (vec3{1, 10, 0}) : (vec3{1, 0, 0}));
    child->Detach(true, true);
    entity.RemoveComponent(child.get(), false);
    entity.RemoveComponent(root.get(), false);
  }
  g_ThreadContextManager.Synchronize();
}

// A skeleton with two named elements, each 10 units further along z.
class AuBones final : public ICoSkeleton {
 public:
  int FindElement(std::uint32_t) const override { return -1; }
  int FindElement(const char* name) const override {
    if (name == nullptr) return -1;
    return std::strcmp(name, "hand") == 0 ? 1 : std::strcmp(name, "head") == 0 ? 0 : -1;
  }
  int FindElementByLowercaseName(const char* name) const override { return FindElement(name); }
  mtx34 GetWorldXformElement(int element) const override {
    mtx34 m = GetWorldXform();
    if (element >= 0) m.set_translation(m.get_translation() + vec3{0, 0, 10.f * static_cast<float>(element + 1)});
    return m;
  }
};

TEST(HierarchyHandles, ResolveHierarchyHangsFromTheNamedSkeletonElement) {
  struct Case {
    const char* name;
    const char* element;
    int wantIdx;
  };
  constexpr Case kCases[] = {{"whole", "", -1}, {"named_bone", "hand", 1}, {"unknown_bone", "tail", -1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_ThreadContextManager.Synchronize();
    cbs::CEntity entity;
    qe::test::PooledHierarchy<AuBones, CoSkeleton> skeleton(kAuHierWorld);
    qe::test::PooledHierarchy<> child(kAuHierWorld);
    cbs::PrefabHierarchyComponent skeletonElement, childElement;
    skeletonElement.m_PcId = cbs::pcid_t{1};
    childElement.m_PcId = cbs::pcid_t{2};
    childElement.m_ParentComponent = cbs::pcid_t{1};
    childElement.m_ElementName = c.element;
    skeleton->SetPrefabComponent(&skeletonElement);
    child->SetPrefabComponent(&childElement);
    ASSERT_TRUE(entity.AddComponent(skeleton.get(), false));
    ASSERT_TRUE(entity.AddComponent(child.get(), false));
    child->OnResolveHierarchy();
    EXPECT_TRUE(child->IsAttachedTo(skeleton.get()));
    EXPECT_EQ(child->GetParentElementIdx(), c.wantIdx);
    EXPECT_EQ(child->GetWorldXform().get_translation().z, c.wantIdx >= 0 ? 10.f * static_cast<float>(c.wantIdx + 1) : 0.f);
    child->Detach(true, true);
    entity.RemoveComponent(child.get(), false);
    entity.RemoveComponent(skeleton.get(), false);
  }
  g_ThreadContextManager.Synchronize();
}

TEST(HierarchyHandles, ReleasingAParentEntityFreesItsAttachedChildrenOfLinks) {
  g_ThreadContextManager.Synchronize();
  struct Placed {
    cbs::CEntity* entity;
    CoHierarchy* root;
  };
  const auto make = [] {
    Placed p{cbs::CEntity::Create(kAuHierWorld), CoHierarchy::Create(kAuHierWorld)};
    p.entity->AddComponent(p.root);
    p.entity->SetRootXform(p.root);
    return p;
  };
  const Placed parent = make();
  const Placed first = make();
  const Placed second = make();
  ASSERT_TRUE(first.entity->AttachTo(cbs::CPointer<CoHierarchy>(parent.root), false, -1));
  ASSERT_TRUE(second.entity->AttachTo(cbs::CPointer<CoHierarchy>(parent.root), false, -1));
  const cbs::CPointer<CoHierarchy> parentRoot(parent.root);

  // The whole entity goes through its destruction and release, its hierarchy with it.
  cbs::CEntity::GetSystemInstance().Release(parent.entity->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  EXPECT_EQ(parentRoot.Get(), nullptr);
  for (const Placed& child : {first, second}) {
    EXPECT_FALSE(child.root->IsAttached());
    EXPECT_TRUE(child.root->GetParent().IsNull());
    EXPECT_TRUE(child.root->GetPrev().IsNull() && child.root->GetNext().IsNull());
  }
  // Each can hang from the other now without old links dragging the pair into one list.
  ASSERT_TRUE(first.root->AttachTo(cbs::CPointer<CoHierarchy>(second.root), false, -1));
  EXPECT_EQ(second.root->GetChild().Get(), first.root);
  EXPECT_TRUE(first.root->GetNext().IsNull());

  cbs::CEntity::GetSystemInstance().Release(first.entity->GetHandle());
  cbs::CEntity::GetSystemInstance().Release(second.entity->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  g_ThreadContextManager.Synchronize();
}

}  // namespace
