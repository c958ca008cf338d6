#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/ctrlobj/CHierarchyElement.h"
#include "simcore/engine/ctrlobj/CHierarchyElementPool.h"
#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"

namespace {

using ctrlobj_test::CoTranslation;

// A pool over its own aligned storage.
struct HePool {
  explicit HePool(std::uint32_t count, std::uint32_t tag = 0) {
    storage.reset(static_cast<unsigned char*>(::operator new(CHierarchyElementPool::StorageSize(count),
                                                             std::align_val_t(16))));
    pool.Initialize(storage.get(), count, tag, nullptr);
  }
  CHierarchyElement* operator[](std::uint32_t i) { return pool.GetElement(i); }
  struct Free {
    void operator()(unsigned char* p) const { ::operator delete(p, std::align_val_t(16)); }
  };
  std::unique_ptr<unsigned char, Free> storage;
  CHierarchyElementPool pool;
};

// Writes a local matrix the way a control object does.
void HeSetLocal(CHierarchyElement* e, const mtx34& m) {
  e->InvalidateSubtree();
  e->LocalRef() = m;
}

class ContextScope {
 public:
  explicit ContextScope(std::uint32_t context) : m_Saved(g_ThreadContextManager.GetThreadContext()) {
    g_ThreadContextManager.SetThreadContext(context);
  }
  ~ContextScope() { g_ThreadContextManager.SetThreadContext(m_Saved); }

 private:
  std::uint32_t m_Saved;
};

TEST(HierarchyElementPool, LayoutAndIndexWords) {
  EXPECT_EQ(CHierarchyElementPool::StorageSize(1), 352u);
  HePool p(3, 0x80000000u);
  for (std::uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(p[i]->GetIndexWord(), 0x80000000u | 0x00FFF000u | i);
    EXPECT_EQ(p[i]->GetFlags(), 0);
    EXPECT_TRUE(p[i]->IsMeshElement());
    EXPECT_EQ(p[i]->GetParent(), nullptr);
  }
  const auto* base = reinterpret_cast<const unsigned char*>(p.pool.GetRelativeMatrices());
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(p.pool.GetWorldMatrices()) - base, 4 * 3 * 48);
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(p.pool.GetElement(0)) - base, 5 * 3 * 48);
  EXPECT_EQ(p.pool.GetFlags() - base, 7 * 3 * 48);
}

TEST(HierarchyElement, WorldFollowsParentLazily) {
  HePool p(3);
  p[1]->SetParent(p[0]);
  p[2]->SetParent(p[1]);
  HeSetLocal(p[0], CoTranslation(1, 0, 0));
  HeSetLocal(p[1], CoTranslation(0, 2, 0));
  HeSetLocal(p[2], CoTranslation(0, 0, 3));
  EXPECT_EQ(p[2]->GetWorldMatrix().get_translation(), vec3(1, 2, 3));
  EXPECT_EQ(p[0]->GetFlags() & CHierarchyElement::kWorldStale, 0);
  // Moving the root twice walks the subtree once: the second walk stops at the stale root.
  HeSetLocal(p[0], CoTranslation(5, 0, 0));
  HeSetLocal(p[0], CoTranslation(6, 0, 0));
  EXPECT_EQ(p[2]->GetFlags() & CHierarchyElement::kInvalidated, CHierarchyElement::kInvalidated);
  EXPECT_EQ(p[2]->GetWorldMatrix().get_translation(), vec3(6, 2, 3));
}

TEST(HierarchyElement, InvalidationKeepsWorldOfWorldWrittenChild) {
  HePool p(2);
  p[1]->SetParent(p[0]);
  HeSetLocal(p[0], CoTranslation(10, 0, 0));
  // A world write on the child while the parent's world is stale (never read since its
  // local was written), then the parent moves again: the child must move with it.
  p[1]->InvalidateSubtree();
  p[1]->SetWorldMatrixWritten(CoTranslation(3, 0, 0));
  HeSetLocal(p[0], CoTranslation(11, 0, 0));
  EXPECT_EQ(p[1]->GetLocalMatrix().get_translation(), vec3(-7, 0, 0));
  EXPECT_EQ(p[1]->GetWorldMatrix().get_translation(), vec3(4, 0, 0));
}

TEST(HierarchyElement, SetParentRefusesOwnSubtree) {
  HePool p(3);
  p[1]->SetParent(p[0]);
  p[2]->SetParent(p[1]);
  p[0]->SetParent(p[2]);
  EXPECT_EQ(p[0]->GetParent(), nullptr);
  p[0]->SetParent(p[0]);
  EXPECT_EQ(p[0]->GetParent(), nullptr);
  // The newest child heads the list.
  HePool q(3);
  q[1]->SetParent(q[0]);
  q[2]->SetParent(q[0]);
  EXPECT_EQ(q[0]->GetFirstChild(), q[2]);
  EXPECT_EQ(q[2]->GetNextSibling(), q[1]);
  q[2]->Unlink();
  EXPECT_EQ(q[0]->GetFirstChild(), q[1]);
  EXPECT_EQ(q[1]->GetPrevSibling(), nullptr);
}

TEST(HierarchyElement, DeepChainsSpillPastTheInlineArray) {
  constexpr std::uint32_t kDepth = 100;
  HePool p(kDepth);
  for (std::uint32_t i = 1; i < kDepth; ++i) p[i]->SetParent(p[i - 1]);
  for (std::uint32_t i = 0; i < kDepth; ++i) HeSetLocal(p[i], CoTranslation(1, 0, 0));
  EXPECT_EQ(p[kDepth - 1]->GetWorldMatrix().get_translation(), vec3(100, 0, 0));
}

TEST(HierarchyElement, InverseWorldIsCachedAndGeneral) {
  HePool p(1);
  mtx34 m = mtx34::rotation_y(30.f);
  m.set_column(0, m.get_column(0) * 2.f);
  m.set_translation(vec3(1, 2, 3));
  HeSetLocal(p[0], m);
  mtx34 inv;
  p[0]->GetInvWorldMatrix(inv);
  const vec3 back = inv.transform_point(m.transform_point(vec3(4, 5, 6)));
  EXPECT_VEC3_NEAR(back, vec3(4, 5, 6), 1e-4f);
  EXPECT_EQ(p[0]->GetFlags() & CHierarchyElement::kInvWorldStale, 0);
}

TEST(HierarchyElementSync, RenderContextSeesOldMatrixUntilSynchronised) {
  CHierarchyElementSynchronizer sync;
  HePool p(2);
  p[1]->SetParent(p[0]);
  HeSetLocal(p[0], CoTranslation(1, 0, 0));
  HeSetLocal(p[1], CoTranslation(0, 1, 0));
  EXPECT_EQ(p.pool.GetSyncState(), CHierarchyElementPool::kQueued);
  EXPECT_EQ(sync.GetQueuedCount(), 1u);
  sync.SynchronizeAll();
  EXPECT_EQ(p.pool.GetSyncState(), CHierarchyElementPool::kClean);
  {
    ContextScope render(2);
    EXPECT_EQ(p[1]->GetWorldMatrix().get_translation(), vec3(1, 1, 0));
  }
  HeSetLocal(p[0], CoTranslation(5, 0, 0));
  {
    ContextScope render(2);
    EXPECT_EQ(p[1]->GetWorldMatrix().get_translation(), vec3(1, 1, 0));
  }
  EXPECT_EQ(p[1]->GetWorldMatrix().get_translation(), vec3(5, 1, 0));
  sync.SynchronizeAll();
  ContextScope render(2);
  EXPECT_EQ(p[1]->GetWorldMatrix().get_translation(), vec3(5, 1, 0));
  EXPECT_EQ(p[1]->GetFlags() & CHierarchyElement::kRenderStale, 0);
}

TEST(HierarchyElementSync, ChildPoolWaitsForItsParentPool) {
  CHierarchyElementSynchronizer sync;
  HePool parent(1);
  HePool child(1);
  child[0]->SetParent(parent[0]);
  // The child pool is queued before the parent pool: it synchronises the parent first.
  HeSetLocal(child[0], CoTranslation(0, 0, 1));
  HeSetLocal(parent[0], CoTranslation(2, 0, 0));
  sync.SynchronizeAll();
  ContextScope render(2);
  EXPECT_EQ(child[0]->GetWorldMatrix().get_translation(), vec3(2, 0, 1));
  EXPECT_EQ(child.pool.GetPoolMatrix().get_translation(), vec3(2, 0, 0));
}

TEST(HierarchyElementSync, EachThreadGroupDrainsOnlyItsOwnList) {
  CHierarchyElementSynchronizer sync;
  const std::uint32_t savedGroup = CThreadContextManager::GetThreadGroup();
  HePool first(1);
  HePool second(1);
  HePool gone(1);
  CThreadContextManager::SetThreadGroup(1);
  HeSetLocal(first[0], CoTranslation(1, 0, 0));
  CThreadContextManager::SetThreadGroup(2);
  HeSetLocal(second[0], CoTranslation(2, 0, 0));
  HeSetLocal(gone[0], CoTranslation(3, 0, 0));
  CThreadContextManager::SetThreadGroup(savedGroup);
  EXPECT_EQ(sync.GetQueuedCount(1), 1u);
  EXPECT_EQ(sync.GetQueuedCount(2), 2u);
  EXPECT_EQ(sync.GetQueuedCount(), 3u);
  EXPECT_EQ(sync.GetQueuedCount(0), 0u);

  // A pool withdrawn from another group's list is not visited by that group's drain.
  sync.Withdraw(&gone.pool, gone.pool.GetSyncSlot());
  sync.SynchronizeGroup(2);
  EXPECT_EQ(second.pool.GetSyncState(), CHierarchyElementPool::kClean);
  EXPECT_EQ(gone.pool.GetSyncState(), CHierarchyElementPool::kQueued);
  EXPECT_EQ(first.pool.GetSyncState(), CHierarchyElementPool::kQueued);
  EXPECT_EQ(sync.GetQueuedCount(2), 0u);
  EXPECT_EQ(sync.GetQueuedCount(1), 1u);
  sync.SynchronizeGroup(0);  // no such group
  sync.SynchronizeGroup(9);
  EXPECT_EQ(sync.GetQueuedCount(1), 1u);
  sync.SynchronizeAll();
  EXPECT_EQ(first.pool.GetSyncState(), CHierarchyElementPool::kClean);
  EXPECT_EQ(sync.GetQueuedCount(), 0u);
  {
    ContextScope render(2);
    EXPECT_EQ(second[0]->GetWorldMatrix().get_translation(), vec3(2, 0, 0));
  }
}

TEST(HierarchyElementSync, NothingIsQueuedWithoutSynchroniser) {
  ASSERT_EQ(g_pHierarchyElementSynchronizer, nullptr);
  HePool p(1);
  HeSetLocal(p[0], CoTranslation(1, 0, 0));
  EXPECT_EQ(p.pool.GetSyncState(), CHierarchyElementPool::kClean);
}

}  // namespace
