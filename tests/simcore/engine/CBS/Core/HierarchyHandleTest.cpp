#include <gtest/gtest.h>

#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"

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

}  // namespace
