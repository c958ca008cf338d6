// Releasing an entity tells its level's entity-release listeners first, while the entity is
// still live; a listener that releases the entity itself does not make it released twice.
#include <gtest/gtest.h>

#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Levels/CEntityReleaseListeners.h"
#include "simcore/engine/Levels/CLevel.h"

namespace {

using cbs::CEntity;
constexpr cbs::WorldIndex kErlWorld = 11;

class EntityReleaseListeners : public ::testing::Test {
 protected:
  void TearDown() override { cbs::GetComponentsPool().ReleaseDestroyedObjects(); }
  CLevel m_Level;
};

TEST_F(EntityReleaseListeners, ListenersHearOfTheLiveEntityBeforeItGoes) {
  struct Heard {
    cbs::detail::Handle m_Handle;
    bool m_Live;
  };
  std::vector<Heard> heard;
  auto delegate = m_Level.GetEntityReleaseListeners()->Subscribe(0, [&heard](cbs::CPointer<CEntity> p) {
    heard.push_back({p.GetHandle(), p.Get() != nullptr && !p.Get()->IsDestroyingOrDestroyed()});
  });
  CEntity* withLevel = CEntity::Create(kErlWorld);
  withLevel->SetLevel(&m_Level);
  withLevel->Initialize(true);
  CEntity* without = CEntity::Create(kErlWorld);
  without->Initialize(true);
  const cbs::detail::Handle handle = withLevel->GetHandle();

  CEntity::GetSystemInstance().Release(without->GetHandle());
  EXPECT_TRUE(heard.empty());
  CEntity::GetSystemInstance().Release(handle);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].m_Handle, handle);
  EXPECT_TRUE(heard[0].m_Live);
  EXPECT_EQ(cbs::GetComponentsPool().GetComponentImpl(handle), nullptr);
  // A stale handle names no live entity: nobody is told again.
  CEntity::GetSystemInstance().Release(handle);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(EntityReleaseListeners, AListenerReleasingTheEntityLeavesOneRelease) {
  auto delegate = m_Level.GetEntityReleaseListeners()->Subscribe(
      0, [](cbs::CPointer<CEntity> p) { CEntity::GetSystemInstance().Release(p.GetHandle()); });
  CEntity* entity = CEntity::Create(kErlWorld);
  entity->SetLevel(&m_Level);
  entity->Initialize(true);
  const std::size_t pending = cbs::GetComponentsPool().GetPendingReleaseCount();
  CEntity::GetSystemInstance().Release(entity->GetHandle());
  EXPECT_EQ(cbs::GetComponentsPool().GetPendingReleaseCount(), pending + 1);
  EXPECT_EQ(entity->GetActivityState(), cbs::EActivityState::Destroyed);
}

}  // namespace
