#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/EntityDebugInfo.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"
#include "simcore/engine/CBS/Persistent/CStorage.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "tests/support/ExpectLog.h"

namespace {

using cbs::CComponent;
using cbs::CEntity;
using cbs::CEntityPointer;

std::string AcText(const kvl::string_base<char>& s) { return s.c_str(); }

class AcTestSystem final : public cbs::CSystemBase {
 public:
  AcTestSystem() : CSystemBase(0) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

class AcPlainComponent final : public CComponent {
 public:
  cbs::CSystemBase& GetSystem() const override {
    static AcTestSystem* s_System = new AcTestSystem();
    return *s_System;
  }
};

// Empties the entity's list before the components it borrows go away (declare it after them).
class AcListGuard {
 public:
  explicit AcListGuard(CEntity& owner) : m_Owner(owner) {}
  ~AcListGuard() {
    while (m_Owner.GetComponentCount() != 0)
      m_Owner.RemoveComponent(m_Owner.GetComponentAt(m_Owner.GetComponentCount() - 1), false);
  }

 private:
  CEntity& m_Owner;
};

TEST(EntityAccessors, ComponentsSpanFollowsTheList) {
  AcPlainComponent a, b;
  CEntity entity;
  AcListGuard guard(entity);
  EXPECT_TRUE(entity.GetComponents().empty());
  entity.AddComponent(&a, false);
  entity.AddComponent(&b, false);
  const std::span<const CEntity::ListEntry> list = entity.GetComponents();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Resolve(), &a);
  EXPECT_EQ(list[1].Resolve(), &b);
}

TEST(EntityAccessors, FindByTypeRecordAndTypedFind) {
  AcPlainComponent plain;
  CoWorldXform xform;
  CEntity entity, child;
  AcListGuard guard(entity);
  entity.AddComponent(&plain, false);
  EXPECT_EQ(entity.FindComponent<CoWorldXform>(), nullptr);
  EXPECT_EQ(entity.FindComponent<CEntity>(), nullptr);
  entity.AddComponent(&xform, false);
  entity.AddComponent(&child, false);

  EXPECT_EQ(entity.FindComponent(CoWorldXform::typeinfo()), &xform);
  EXPECT_EQ(entity.FindComponent(CComponent::typeinfo()), &plain);
  EXPECT_EQ(entity.FindComponentExact(CEntity::typeinfo()), &child);
  EXPECT_EQ(entity.FindComponentExact(cbs::CComponentBase::typeinfo()), nullptr);
  EXPECT_EQ(entity.FindComponent<CoWorldXform>(), &xform);
  EXPECT_EQ(entity.FindComponent<CEntity>(), &child);
}

// A component that takes itself off its entity when visited: the last entry moves into its
// place, and the walk must still visit it.
TEST(EntityAccessors, TypedWalkDoesNotSkipWhenTheVisitedComponentLeaves) {
  CoWorldXform first, second;
  AcPlainComponent plain;
  CEntity entity;
  AcListGuard guard(entity);
  entity.AddComponent(&first, false);
  entity.AddComponent(&plain, false);
  entity.AddComponent(&second, false);

  std::vector<CoWorldXform*> seen;
  entity.ForEachComponentOfType<CoWorldXform>([&](CoWorldXform& x) {
    seen.push_back(&x);
    if (&x == &first) entity.RemoveComponent(&first, false);
  });
  EXPECT_EQ(seen, (std::vector<CoWorldXform*>{&first, &second}));
  EXPECT_EQ(entity.GetComponentCount(), 2u);

  // Nothing removed: each matching one once, in list order; others are not offered.
  seen.clear();
  entity.ForEachComponentOfType<CoWorldXform>([&](CoWorldXform& x) { seen.push_back(&x); });
  EXPECT_EQ(seen, (std::vector<CoWorldXform*>{&second}));
  first.SetEntity(nullptr, false);
}

TEST(EntityAccessors, PermissionQueries) {
  cbs::Prefab prefab(kvl::string_const<char>("crate"), nullptr, EMem::MEM_UNKNOWN);
  enum class Step { None, Initialize, Destroy };
  struct Case {
    const char* name;
    bool withPrefab;
    Step step;
    bool canAdd;
    bool canRemove;
  };
  const Case cases[] = {
      {"code_new", false, Step::None, true, true},
      {"code_destroyed", false, Step::Destroy, true, true},
      {"prefab_new", true, Step::None, true, false},
      {"prefab_initialized", true, Step::Initialize, true, false},
      {"prefab_destroyed", true, Step::Destroy, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEntity entity;
    if (c.withPrefab) entity.SetPrefab(&prefab);
    if (c.step == Step::Initialize) entity.Initialize(true);
    if (c.step == Step::Destroy) entity.OnDestroy();
    EXPECT_EQ(entity.CanAddComponent(), c.canAdd);
    EXPECT_EQ(entity.CanFindComponent(), c.canAdd);
    EXPECT_EQ(entity.CanRemoveComponent(), c.canRemove);
  }
}

TEST(EntityAccessors, WorldIndexedClockIsZeroWithoutALevel) {
  const cbs::WorldIndex worlds[] = {-1, 0, 63, 64, 1000};
  for (cbs::WorldIndex w : worlds) {
    SCOPED_TRACE(w);
    EXPECT_EQ(cbs::GetTime(w), 0.f);
    EXPECT_EQ(cbs::GetTimeDelta(w), 0.f);
  }
}

std::unique_ptr<CEntity> AcRegisteredEntity(std::uint64_t guid) {
  auto entity = std::make_unique<CEntity>();
  entity->SetGuid(guid);
  cbs::CEntityMgr::RegisterGuid(entity.get());
  return entity;
}

TEST(EntityAccessors, PointerOperatorsAnswerWhetherAnEntityLives) {
  constexpr std::uint64_t kGuid = 0x0AC7'0000'0000'0001ull;
  const CEntityPointer empty;
  EXPECT_TRUE(empty == nullptr);
  EXPECT_FALSE(empty != nullptr);
  EXPECT_FALSE(static_cast<bool>(empty));
  EXPECT_EQ(empty.operator->(), nullptr);

  auto entity = AcRegisteredEntity(kGuid);
  const CEntityPointer pointer(entity.get());
  EXPECT_TRUE(pointer != nullptr);
  EXPECT_TRUE(static_cast<bool>(pointer));
  EXPECT_EQ(pointer.operator->(), entity.get());
  EXPECT_EQ(&*pointer, entity.get());
  EXPECT_EQ(pointer->GetGuid(), kGuid);

  entity->OnDestroy();
  EXPECT_TRUE(pointer == nullptr);
  EXPECT_FALSE(static_cast<bool>(pointer));
  {
    qe::test::FatalThrows fatal;
    EXPECT_THROW(static_cast<void>(*pointer), qe::test::FatalError);
  }
}

TEST(EntityAccessors, PointerTextRoundTrips) {
  struct Case {
    const char* name;
    std::uint64_t guid;
    bool dynamic;
  };
  const Case cases[] = {
      {"plain", 0x0123'4567'89AB'CDEFull, false},
      {"dynamic", 0x1ull, true},
      {"empty", CEntityPointer::kEmptyId, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CEntityPointer source(c.guid, c.dynamic ? 1 : 0);
    CEntityPointer read;
    read.from_string(source.to_string().c_str(), c.dynamic);
    EXPECT_EQ(read.GetId(), c.guid);
    EXPECT_EQ(read.is_dynamic(), c.dynamic);
  }
  EXPECT_EQ(AcText(CEntityPointer(0xFFull).to_string()), "0x00000000000000FF");

  // Text that is no guid leaves the pointer empty; the flag is still taken as given.
  const char* bad[] = {nullptr, "", "zz", "0x12345678901234567"};
  for (const char* text : bad) {
    SCOPED_TRACE(text != nullptr ? text : "null");
    CEntityPointer p(7ull);
    p.from_string(text, true);
    EXPECT_TRUE(p.is_empty());
    EXPECT_TRUE(p.is_dynamic());
  }
}

TEST(EntityAccessors, PcidPathTextInBothForms) {
  struct Case {
    const char* name;
    std::vector<unsigned> ids;
    const char* want;
  };
  const Case cases[] = {
      {"empty", {}, ""},
      {"inline", {7}, "7"},
      {"block", {4, 17, 300}, "4/17/300"},
      {"max_id", {4294967295u, 0}, "4294967295/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const cbs::CPcidPath path(c.ids.data(), static_cast<unsigned>(c.ids.size()));
    EXPECT_EQ(AcText(path.ToString()), c.want);
    EXPECT_EQ(AcText(path.ToView().ToString()), c.want);
  }
  // Longer than the built-in room: the text moves out and stays whole.
  std::vector<unsigned> many(100, 1234567u);
  const cbs::CPcidPath longPath(many.data(), static_cast<unsigned>(many.size()));
  const kvl::temp_string_base<char, 240> text = longPath.ToString();
  EXPECT_EQ(AcText(text).size(), 100u * 7u + 99u);
}

class AcPresetEntity final : public CEntity {
 public:
  const char* GetPresetsData() const override { return m_Presets; }
  const char* m_Presets = nullptr;
};

TEST(EntityAccessors, DebugLineAddsPresetsWhenTheClassHasThem) {
  cbs::Prefab prefab(kvl::string_const<char>("crate"), nullptr, EMem::MEM_UNKNOWN);
  struct Case {
    const char* name;
    const char* presets;
    const char* want;
  };
  const Case cases[] = {
      {"none", nullptr, "[crate.prefab]"},
      {"empty", "", "[crate.prefab]"},
      {"set", "red;big", "[crate.prefab][preset:red;big]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcPresetEntity entity;
    entity.SetPrefab(&prefab);
    entity.m_Presets = c.presets;
    EXPECT_EQ(AcText(entity.GetDebugInfo(false)), c.want);
  }
}

void AcSetElement(cbs::PrefabEntityComponent& e, unsigned pcid, const char* name, cbs::Prefab* placed) {
  e.m_PcId = cbs::pcid_t{pcid};
  e.m_Name = name;
  e.m_PrefabName = kvl::pstring(name);
  e.m_EntityPrefab = placed;
}

TEST(EntityAccessors, DebugReportCarriesTheStoragePath) {
  cbs::Prefab game{"game", nullptr, EMem::TYPE{}};
  cbs::Prefab map{"m", nullptr, EMem::TYPE{}};
  cbs::PrefabEntityComponent mapElement;
  AcSetElement(mapElement, 100, "m", &map);
  game.AddPrefabComponent(&mapElement);
  cbs::ps::CStorage& storage = cbs::ps::CStorage::GetInstance();
  storage.Initialize(&game, nullptr);

  CEntity* entity = CEntity::Create(3);
  ASSERT_NE(entity, nullptr);
  entity->SetPrefabComponent(&mapElement);
  entity->SetPrefab(&map);
  const std::string report = AcText(cbs::GetEntityDebugInfoString(entity));
  const std::string want =
      "Storage path: " +
      AcText(storage.ToStringPath(cbs::CPointer<CEntity>(entity), cbs::ps::IStorage::Debug)) + "\n";
  EXPECT_NE(report.find("Storage path: m\n"), std::string::npos) << report;
  EXPECT_NE(report.find(want), std::string::npos) << report;

  CEntity::GetSystemInstance().Release(entity->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  storage.Initialize(nullptr, nullptr);
}

class AcCountSystem final : public cbs::CSystemBase {
 public:
  AcCountSystem() : CSystemBase(64) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

// Systems register while libraries load, before the pool's memory exists; making the memory
// at the first allocation must keep them and their count.
TEST(EntityAccessors, RegisteredSystemsSurviveTheFirstMemoryInitialisation) {
  auto pool = std::make_unique<cbs::ComponentsPool>();
  AcCountSystem a, b, c;
  pool->RegisterComponentSystem(a);
  pool->RegisterComponentSystem(b);
  ASSERT_EQ(pool->GetRegisterCount(), 2);
  EXPECT_EQ(pool->GetFreeChunkCount(), 0u);

  cbs::detail::Handle handle{};
  void* slot = pool->AllocateComponent(0, b.GetSystemId(), handle);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(pool->GetRegisterCount(), 2);
  EXPECT_EQ(pool->GetSystemsCount(), 2u);
  EXPECT_EQ(pool->GetSystem(a.GetSystemId()), &a);
  EXPECT_EQ(pool->GetSystem(b.GetSystemId()), &b);
  EXPECT_EQ(pool->GetComponentsCount(0, b.GetSystemId()), 1u);

  pool->RegisterComponentSystem(c);
  EXPECT_EQ(c.GetSystemId(), 2u);
  EXPECT_EQ(pool->GetRegisterCount(), 3);
}

}  // namespace
