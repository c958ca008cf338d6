#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "simcore/engine/CBS/Core/CActor.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

namespace asr {

// One plain component, one derived from it, and one class directly below the component base.
class Plain : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(asr::Plain)
};
class PlainDerived : public Plain {
  QE_GEN_DECLARE_GENERIC_COMPONENT(asr::PlainDerived)
};
class BaseOnly : public cbs::CComponentBase {
  QE_GEN_DECLARE_COMPONENT(asr::BaseOnly, cbs::CComponentBaseSystem<BaseOnly, cbs::CSystemWorldData<BaseOnly>>)
};

}  // namespace asr

QE_GEN_IMPLEMENT_COMPONENT(asr::Plain, cbs::CComponent::GetSTTI(), "AsrPlain.gen", 3, rtti::gen::kMemComponents, true)
QE_GEN_IMPLEMENT_COMPONENT(asr::PlainDerived, asr::Plain::GetSTTI(), "AsrPlainDerived.gen", 3, rtti::gen::kMemComponents,
                           true)
QE_GEN_IMPLEMENT_COMPONENT(asr::BaseOnly, cbs::CComponentBase::GetSTTI(), "AsrBaseOnly.gen", 3,
                           rtti::gen::kMemComponentBases, true)
void asr::Plain::RegisterSTTI(CRTTI*) {}
void asr::PlainDerived::RegisterSTTI(CRTTI*) {}
void asr::BaseOnly::RegisterSTTI(CRTTI*) {}

namespace {

std::vector<cbs::CComponentBase*> g_AsrCalled;
void AsrRecord(cbs::CComponentBase* c) { g_AsrCalled.push_back(c); }

TEST(AbstractSystemRows, NamedSystemsAreRegisteredUnderTheirNames) {
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  struct Row {
    const char* name;
    cbs::CSystemBase* system;
    const CRTTI* cls;
  };
  const Row rows[] = {
      {"cbs::CComponentBase", &cbs::CComponentBase::GetSystemInstance(), cbs::CComponentBase::GetSTTI()},
      {"cbs::CComponent", &cbs::CComponent::GetSystemInstance(), cbs::CComponent::GetSTTI()},
      {"CActor", &cbs::CActor::GetSystemInstance(), cbs::CActor::GetSTTI()},
      {"CEntity", &cbs::CEntity::GetSystemInstance(), cbs::CEntity::GetSTTI()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(manager.Find(r.name), r.system);
    EXPECT_EQ(r.system->GetCallableRTTI(), r.cls);
    EXPECT_EQ(r.cls->GetSystem(), r.system);
  }
  EXPECT_EQ(manager.Find("cbs::CActor"), nullptr);
  EXPECT_EQ(manager.Find("cbs::CEntity"), nullptr);
  EXPECT_EQ(&cbs::CComponent::s_System, &cbs::CComponent::GetSystemInstance());
  EXPECT_EQ(&cbs::CComponentBase::s_System, &cbs::CComponentBase::GetSystemInstance());
  // A second call registers nothing new.
  EXPECT_EQ(&cbs::CComponent::GetSystemInstance(), manager.Find("cbs::CComponent"));
}

TEST(AbstractSystemRows, ComponentBasesCreateNothingAndOwnNoWorldData) {
  for (cbs::CSystemBase* system : std::initializer_list<cbs::CSystemBase*>{
           &cbs::CComponentBase::GetSystemInstance(), &cbs::CComponent::GetSystemInstance(),
           &cbs::CActor::GetSystemInstance()}) {
    EXPECT_TRUE(system->IsAbstract());
    EXPECT_EQ(system->CreateObject(2), nullptr);
    EXPECT_EQ(system->CreateComponentBase(2), nullptr);
  }
  EXPECT_EQ(cbs::CComponent::GetSystemInstance().CreateComponent(2), nullptr);
  EXPECT_EQ(cbs::CComponentBase::GetSystemInstance().CreateComponent(2), nullptr);
  for (cbs::WorldIndex w = 0; w < cbs::kMaxWorlds; ++w) {
    EXPECT_FALSE(cbs::CComponent::GetSystemInstance().HasWorldData(w));
    EXPECT_FALSE(cbs::CComponentBase::GetSystemInstance().HasWorldData(w));
  }
}

// The component-base row creates through CreateComponentBase only; component rows the reverse.
TEST(AbstractSystemRows, CreationEntryPointsFollowTheTemplate) {
  cbs::CSystemBase& baseOnly = asr::BaseOnly::GetSystemInstance();
  cbs::CSystemBase& plain = asr::Plain::GetSystemInstance();
  cbs::CComponentBase* made = baseOnly.CreateComponentBase(9);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRTTI(), asr::BaseOnly::GetSTTI());
  EXPECT_EQ(plain.CreateComponentBase(9), nullptr);
  asr::BaseOnly::GetSystemInstance().DestroyComponent(static_cast<asr::BaseOnly*>(made));
}

TEST(AbstractSystemRows, BaseTablesReachActiveObjectsOfEveryClassBelow) {
  constexpr cbs::WorldIndex kWorld = 59;
  asr::Plain* plain = asr::Plain::Create(kWorld);
  asr::PlainDerived* derived = asr::PlainDerived::Create(kWorld);
  asr::BaseOnly* baseOnly = asr::BaseOnly::Create(kWorld);
  asr::Plain* inactive = asr::Plain::Create(kWorld);
  asr::Plain* otherWorld = asr::Plain::Create(kWorld - 1);
  ASSERT_TRUE(plain && derived && baseOnly && inactive && otherWorld);
  for (cbs::CComponentBase* c : std::initializer_list<cbs::CComponentBase*>{plain, derived, baseOnly, otherWorld})
    cbs::GetComponentsPool().SetActive(c->GetHandle(), true);

  auto sorted = [](std::vector<cbs::CComponentBase*> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  g_AsrCalled.clear();
  cbs::CComponentBase::GetSystemInstance().CallSystemMethods(kWorld, cbs::Call::OnSync);
  EXPECT_TRUE(g_AsrCalled.empty()) << "empty slot calls nothing";

  cbs::CComponentBase::GetMethodToCallImpl(cbs::Call::OnSync) = &AsrRecord;
  cbs::CComponentBase::GetSystemInstance().CallSystemMethods(kWorld, cbs::Call::OnSync);
  EXPECT_EQ(sorted(g_AsrCalled), sorted({plain, derived, baseOnly}));
  cbs::CComponentBase::GetMethodToCallImpl(cbs::Call::OnSync) = nullptr;

  // The component row's table reaches components only, not classes directly below the base.
  g_AsrCalled.clear();
  cbs::CComponent::GetMethodToCallImpl(cbs::Call::OnFrame) = &AsrRecord;
  cbs::CComponent::GetSystemInstance().CallSystemMethods(kWorld, cbs::Call::OnFrame);
  cbs::CComponent::GetSystemInstance().CallSystemMethods(kWorld, cbs::Call::OnSync);  // other kind: empty
  EXPECT_EQ(sorted(g_AsrCalled), sorted({plain, derived}));
  cbs::CComponent::GetMethodToCallImpl(cbs::Call::OnFrame) = nullptr;

  asr::Plain::GetSystemInstance().DestroyComponent(plain);
  asr::PlainDerived::GetSystemInstance().DestroyComponent(derived);
  asr::BaseOnly::GetSystemInstance().DestroyComponent(baseOnly);
  asr::Plain::GetSystemInstance().DestroyComponent(inactive);
  asr::Plain::GetSystemInstance().DestroyComponent(otherWorld);
}

}  // namespace
