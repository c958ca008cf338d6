#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "simcore/engine/CBS/Core/CActor.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"

namespace {

using cbs::CEntity;
namespace EActivityState = cbs::EActivityState;

class EwCreateSystem final : public cbs::CSystemBase {
 public:
  EwCreateSystem() : CSystemBase(0) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

EwCreateSystem& GetEwCreateSystem() {
  static EwCreateSystem* s_System = new EwCreateSystem();
  return *s_System;
}

using EwLog = std::vector<std::string>;

// Records every creation and destruction hook as "<name>:<hook>".
class EwPhaseComponent : public cbs::CComponent {
 public:
  EwPhaseComponent(std::string name, EwLog& log) : m_Name(std::move(name)), m_Log(log) {}
  cbs::CSystemBase& GetSystem() const override { return GetEwCreateSystem(); }
  void OnPreCreate(cbs::contracts::ApiComponentOnPreCreate tag = {}) override {
    CComponent::OnPreCreate(tag);
    Log("PreCreate");
  }
  void OnResolveHierarchy(cbs::contracts::ApiComponentOnResolveHierarchy = {}) override { Log("Resolve"); }
  void OnCreate(cbs::contracts::ApiComponentOnCreate = {}) override { Log("Create"); }
  void OnPostCreate(cbs::contracts::ApiComponentOnPostCreate tag = {}) override {
    CComponent::OnPostCreate(tag);
    Log("PostCreate");
  }
  void OnDestroy(cbs::contracts::ApiComponentOnDestroy tag = {}) override {
    Log("Destroy");
    CComponent::OnDestroy(tag);
  }

 private:
  void Log(const char* hook) { m_Log.push_back(m_Name + ":" + hook); }
  std::string m_Name;
  EwLog& m_Log;
};

// Entities made here live in world 7; the pool destroys released ones at the end.
class EntityCreate : public ::testing::Test {
 protected:
  void TearDown() override { cbs::GetComponentsPool().ReleaseDestroyedObjects(); }
  static void Release(CEntity* entity) { CEntity::GetSystemInstance().Release(entity->GetHandle()); }
};

TEST_F(EntityCreate, SystemIsTheEntityManagerRegisteredAsCEntity) {
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  EXPECT_EQ(manager.Find("CEntity"), static_cast<cbs::CSystemBase*>(&CEntity::GetSystemInstance()));
  EXPECT_EQ(manager.Find("cbs::CEntity"), nullptr);
  EXPECT_EQ(CEntity::GetSTTI()->GetSystem(), static_cast<cbs::CSystemBase*>(&CEntity::GetSystemInstance()));
}

TEST_F(EntityCreate, ActorSystemIsAbstractAndRegisteredAsCActor) {
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  EXPECT_EQ(manager.Find("CActor"), static_cast<cbs::CSystemBase*>(&cbs::CActor::GetSystemInstance()));
  EXPECT_EQ(manager.Find("cbs::CActor"), nullptr);
  EXPECT_TRUE(cbs::CActor::GetSystemInstance().IsAbstract());
  EXPECT_EQ(cbs::CActor::Create(7), nullptr);
  EXPECT_EQ(cbs::CActor::GetSTTI()->GetBaseClassPtr(), CEntity::GetSTTI());
}

TEST_F(EntityCreate, CreateBuildsTheEntityInItsSystemsPool) {
  CEntity* entity = CEntity::Create(7);
  ASSERT_NE(entity, nullptr);
  const cbs::detail::Handle handle = entity->GetHandle();
  EXPECT_NE(handle, cbs::detail::kNullHandle);
  EXPECT_EQ(cbs::detail::HandleWorld(handle), 7u);
  EXPECT_EQ(cbs::GetComponentsPool().GetComponentImpl(handle), entity);
  EXPECT_EQ(&entity->GetSystem(), static_cast<cbs::CSystemBase*>(&CEntity::GetSystemInstance()));
  EXPECT_EQ(entity->GetWorld(), 7);
  EXPECT_EQ(entity->GetActivityState(), EActivityState::Initial);
  Release(entity);
}

TEST_F(EntityCreate, NoEntityOutsideTheWorldRange) {
  EXPECT_EQ(CEntity::Create(64), nullptr);
  EXPECT_EQ(CEntity::Create(-1), nullptr);
}

TEST_F(EntityCreate, PhasesRunInOrderComponentsThenElements) {
  EwLog log;
  CEntity* entity = CEntity::Create(7);
  ASSERT_NE(entity, nullptr);
  EwPhaseComponent a("a", log), b("b", log), element("el", log);
  entity->AddComponent(&a);
  entity->AddComponent(&b);
  entity->AddElement(&element);

  struct Step { void (*run)(CEntity&); EActivityState::TYPE state; };
  const Step kSteps[] = {
      {[](CEntity& e) { e.OnPreCreate(); }, EActivityState::PreCreated},
      {[](CEntity& e) { e.OnResolveHierarchy(); }, EActivityState::ResolvedHierarchy},
      {[](CEntity& e) { e.ApplyPersistentStorageRecords(); }, EActivityState::PersistentStorageApplied},
      {[](CEntity& e) { e.OnCreate(); }, EActivityState::Created},
      {[](CEntity& e) { e.OnPostCreate(); }, EActivityState::PostCreated},
      {[](CEntity& e) { e.CallPendingActivationHandlers(true); }, EActivityState::Initialized},
  };
  for (const Step& s : kSteps) {
    s.run(*entity);
    EXPECT_EQ(entity->GetActivityState(), s.state);
    // A phase run again, or an earlier one, changes nothing.
    s.run(*entity);
    kSteps[0].run(*entity);
    EXPECT_EQ(entity->GetActivityState(), s.state);
  }
  const EwLog want = {"a:PreCreate", "b:PreCreate", "el:PreCreate", "a:Resolve",    "b:Resolve",
                      "el:Resolve",  "a:Create",    "b:Create",     "el:Create",    "a:PostCreate",
                      "b:PostCreate", "el:PostCreate"};
  EXPECT_EQ(log, want);

  log.clear();
  Release(entity);
  EXPECT_EQ(log, (EwLog{"a:Destroy", "b:Destroy", "el:Destroy"}));
}

// Four entries live inside the entity; a longer list moves to entity-system memory and must
// keep order, the swap-in removal and the destruction walk.
TEST_F(EntityCreate, ListLongerThanTheInlineRoomKeepsOrderAndRemovals) {
  EwLog log;
  CEntity* entity = CEntity::Create(7);
  ASSERT_NE(entity, nullptr);
  std::vector<std::unique_ptr<EwPhaseComponent>> parts;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
    parts.push_back(std::make_unique<EwPhaseComponent>(name, log));
    ASSERT_TRUE(entity->AddComponent(parts.back().get()));
  }
  EXPECT_FALSE(entity->AddComponent(parts[5].get()));
  ASSERT_EQ(entity->GetComponentCount(), 6u);
  // Removing "b" moves the last entry ("f") into its place.
  ASSERT_TRUE(entity->RemoveComponent(parts[1].get()));
  EXPECT_EQ(entity->GetComponentAt(1), parts[5].get());
  EXPECT_EQ(entity->GetComponentCount(), 5u);

  entity->OnPreCreate();
  EXPECT_EQ(log, (EwLog{"a:PreCreate", "f:PreCreate", "c:PreCreate", "d:PreCreate", "e:PreCreate"}));
  log.clear();
  Release(entity);
  EXPECT_EQ(log, (EwLog{"a:Destroy", "f:Destroy", "c:Destroy", "d:Destroy", "e:Destroy"}));
}

TEST_F(EntityCreate, PointerGoesStaleWhenItsEntityDies) {
  CEntity* entity = CEntity::Create(7);
  ASSERT_NE(entity, nullptr);
  entity->Initialize(true);
  const cbs::CPointer<CEntity> pointer(entity);
  EXPECT_EQ(pointer.Get(), entity);
  Release(entity);
  EXPECT_EQ(entity->GetActivityState(), EActivityState::Destroyed);
  EXPECT_EQ(pointer.Get(), nullptr);
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  // Whatever takes the slot next, the old pointer does not name it.
  CEntity* next = CEntity::Create(7);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(pointer.Get(), nullptr);
  Release(next);
}

TEST_F(EntityCreate, InvalidatedHandlesStopResolvingAndChildStaysListed) {
  CEntity* parent = CEntity::Create(7);
  CEntity* child = CEntity::Create(7);
  ASSERT_TRUE(parent && child);
  parent->AddComponent(child);
  const cbs::CPointer<CEntity> old(child);
  const cbs::CPointer<CEntity> renewed = cbs::CEntityMgr::InvalidateHandles(old);
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(renewed.Get(), child);
  EXPECT_NE(renewed.GetHandle(), old.GetHandle());
  EXPECT_EQ(child->GetEntity(), parent);
  EXPECT_EQ(parent->GetComponentCount(), 1u);
  EXPECT_EQ(parent->GetComponentAt(0), child);
  // A pointer that does not resolve changes nothing.
  EXPECT_TRUE(cbs::CEntityMgr::InvalidateHandles(old).IsNull());
  Release(parent);  // releases the child with it
  EXPECT_EQ(renewed.Get(), nullptr);
}

TEST_F(EntityCreate, SpawnerResolvesOnlyWhileAlive) {
  CEntity* spawner = CEntity::Create(7);
  CEntity* spawned = CEntity::Create(7);
  ASSERT_TRUE(spawner && spawned);
  EXPECT_EQ(spawned->GetSpawner(), nullptr);
  spawned->SetSpawner(cbs::CPointer<CEntity>(spawner));
  EXPECT_EQ(spawned->GetSpawner(), spawner);
  Release(spawner);
  EXPECT_EQ(spawned->GetSpawner(), nullptr);
  Release(spawned);
}

}  // namespace
