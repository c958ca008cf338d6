#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/ctrlobj/CHierarchyElement.h"
#include "simcore/engine/ctrlobj/CHierarchyElementPool.h"
#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"

namespace {

// One pool over its own aligned storage.
struct SafePhasePool {
  explicit SafePhasePool(std::uint32_t count) {
    storage.reset(static_cast<unsigned char*>(::operator new(CHierarchyElementPool::StorageSize(count),
                                                             std::align_val_t(16))));
    pool.Initialize(storage.get(), count, 0, nullptr);
  }
  struct Free {
    void operator()(unsigned char* p) const { ::operator delete(p, std::align_val_t(16)); }
  };
  std::unique_ptr<unsigned char, Free> storage;
  CHierarchyElementPool pool;
};

void SafePhaseMove(CHierarchyElement* e, float x) {
  e->InvalidateSubtree();
  mtx34 m;
  m.set_translation(vec3(x, 0, 0));
  e->LocalRef() = m;
}

vec3 SafePhaseRenderTranslation(CHierarchyElement* e) {
  const std::uint32_t saved = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(2);
  const vec3 t = e->GetWorldMatrix().get_translation();
  g_ThreadContextManager.SetThreadContext(saved);
  return t;
}

}  // namespace

TEST(FrameSyncSafePhase, DrainsHierarchySynchroniserAndKeepsThreadContext) {
  CHierarchyElementSynchronizer sync;
  SafePhasePool parent(1);
  SafePhasePool child(1);
  child.pool.GetElement(0)->SetParent(parent.pool.GetElement(0));
  SafePhaseMove(parent.pool.GetElement(0), 3.f);
  SafePhaseMove(child.pool.GetElement(0), 1.f);
  ASSERT_EQ(sync.GetQueuedCount(), 2u);
  EXPECT_EQ(SafePhaseRenderTranslation(child.pool.GetElement(0)), vec3(0, 0, 0));

  CGame game(nullptr);
  g_ThreadContextManager.SetThreadContext(1);
  game.FrameSyncSafePhase(nullptr);
  EXPECT_EQ(g_ThreadContextManager.GetThreadContext(), 1u);
  g_ThreadContextManager.SetThreadContext(0);

  EXPECT_EQ(sync.GetQueuedCount(), 0u);
  EXPECT_EQ(parent.pool.GetSyncState(), CHierarchyElementPool::kClean);
  EXPECT_EQ(child.pool.GetSyncState(), CHierarchyElementPool::kClean);
  EXPECT_EQ(SafePhaseRenderTranslation(child.pool.GetElement(0)), vec3(4, 0, 0));
}

TEST(FrameSyncSafePhase, WithoutSynchroniserOnlyReleasesObjects) {
  ASSERT_EQ(g_pHierarchyElementSynchronizer, nullptr);
  CGame game(nullptr);
  game.FrameSyncSafePhase(nullptr);
  EXPECT_EQ(g_pHierarchyElementSynchronizer, nullptr);
}
