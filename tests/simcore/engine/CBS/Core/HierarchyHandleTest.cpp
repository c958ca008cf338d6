#include <gtest/gtest.h>

#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Prefab/PrefabHierarchyComponent.h"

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
    CoHierarchy root, child;
    cbs::PrefabHierarchyComponent rootElement, childElement;
    rootElement.m_PcId = cbs::pcid_t{1};
    childElement.m_PcId = cbs::pcid_t{2};
    childElement.m_ParentComponent = cbs::pcid_t{c.parentId};
    root.SetPrefabComponent(&rootElement);
    child.SetPrefabComponent(&childElement);
    ASSERT_TRUE(entity.AddComponent(&root, false));
    ASSERT_TRUE(entity.AddComponent(&child, false));
    mtx34 rootAt = mtx34::IDENTITY;
    rootAt.set_translation({0, 10, 0});
    root.SetWorldXform(rootAt);
    mtx34 local = mtx34::IDENTITY;
    local.set_translation({1, 0, 0});
    child.SetLocalXform(local);

    child.OnResolveHierarchy();
    EXPECT_EQ(child.IsAttachedTo(&root), c.attached);
    EXPECT_EQ(child.GetLocalXform().get_translation(), (vec3{1, 0, 0}));
    EXPECT_EQ(child.GetWorldXform().get_translation(), c.attached ? (vec3{1, 10, 0}) : (vec3{1, 0, 0}));
    child.Detach(true, true);
    entity.RemoveComponent(&child, false);
    entity.RemoveComponent(&root, false);
  }
  g_ThreadContextManager.Synchronize();
}

}  // namespace
