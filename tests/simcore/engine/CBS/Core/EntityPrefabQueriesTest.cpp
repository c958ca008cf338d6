#include <gtest/gtest.h>

#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/Animations/Editor/IEditorSequencePreviewable.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Meshes/CoSimpleMeshSynchronizer.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabInterfaceInfo.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/CBS/Prefab/PrefabResolveContext.h"
#include "simcore/engine/CBS/Prefab/SpawnContext.h"
#include "simcore/engine/Rtti/CEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTIFieldEmbeddedTObject.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/support/ExpectLog.h"

namespace ec_query {

// Adds a marker field to the editor's list; counts prefab resolutions and editor re-inits.
class Probe : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(ec_query::Probe)
 public:
  void GetVisibleFields(cbs::VisibleFieldList& fields) override {
    if (m_Marker != nullptr) fields.push_back(m_Marker);
  }
  void ReinitializeEditor() override { ++m_Reinits; }
  const CRTTIField* m_Marker = nullptr;
  int m_Reinits = 0;
};

// A simple mesh synchroniser that counts its editor re-initialisations and may remove itself.
class CountingSync : public CoSimpleMeshSynchronizer {
  QE_GEN_DECLARE_GENERIC_COMPONENT(ec_query::CountingSync)
 public:
  void ReinitializeEditor() override {
    ++m_Reinits;
    if (m_LeaveOnSync && GetEntity() != nullptr) GetEntity()->RemoveComponent(this, false);
  }
  int m_Reinits = 0;
  bool m_LeaveOnSync = false;
};

// An element whose set-up records the component and can append another one meanwhile.
class RecordingElement : public cbs::PrefabEntityComponent {
 public:
  void SetupComponent(cbs::CComponent* component, const cbs::PrefabResolveContext& context) const override {
    m_Seen->push_back(component);
    if (m_Append != nullptr && context.GetEntity() != nullptr) {
      context.GetEntity()->AddComponent(m_Append, false);
      m_Append = nullptr;
    }
  }
  std::vector<cbs::CComponent*>* m_Seen = nullptr;
  mutable cbs::CComponent* m_Append = nullptr;
};

// An entity interface whose class descriptor can make it, as the descriptors of script
// interface classes do.
class MadeInterface;
class MadeInterfaceClass final : public CRTTI {
 public:
  MadeInterfaceClass() : CRTTI("ec_query::MadeInterface", nullptr, EMem::MEM_UNKNOWN) {}
  CRTTIObject* CreateInstance() const override;
  mutable int m_Made = 0;
};
class MadeInterface final : public cbs::EntityInterface {
 public:
  explicit MadeInterface(const MadeInterfaceClass* cls) : m_Class(cls) {}
  CRTTI* GetRTTI() const override { return const_cast<MadeInterfaceClass*>(m_Class); }
  const MadeInterfaceClass* m_Class;
};
inline CRTTIObject* MadeInterfaceClass::CreateInstance() const {
  ++m_Made;
  return new MadeInterface(this);
}

}  // namespace ec_query

QE_GEN_IMPLEMENT_COMPONENT(ec_query::Probe, cbs::CComponent::GetSTTI(), "EcQueryProbe.gen", 1, rtti::gen::kMemComponents,
                           false)
void ec_query::Probe::RegisterSTTI(CRTTI*) {}
QE_GEN_IMPLEMENT_COMPONENT(ec_query::CountingSync, CoSimpleMeshSynchronizer::GetSTTI(), "EcQuerySync.gen", 1,
                           rtti::gen::kMemComponents, false)
void ec_query::CountingSync::RegisterSTTI(CRTTI*) {}

namespace {

using cbs::CEntity;
using cbs::Prefab;
using cbs::PrefabEntityComponent;
using ec_query::Probe;

constexpr cbs::WorldIndex kEcWorld = 11;

const CRTTIField* AddBoolField(Prefab& prefab, const char* name) {
  auto* field = new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(0);
  rtti::RegisterField(&prefab, field, name, "", 0);
  return field;
}

void AddVirtual(Prefab& prefab, const char* name, const char* target, std::uint32_t id) {
  Prefab::SVirtualField field;
  field.virtual_name = kvl::pstring(name);
  field.destinations.push_back(Prefab::SVirtualFieldDestination{kvl::pstring(target), id});
  prefab.GetVirtualFields().push_back(field);
}

class EntityPrefabQueries : public ::testing::Test {
 protected:
  void SetUp() override { g_ThreadContextManager.Synchronize(); }
  void TearDown() override {
    ReleaseEntities();
    for (Prefab* p : {&m_Prefab, &m_Scratch, &m_Outer}) p->ClearFieldsList();
  }
  // Entities (and the components they list) go before the prefab elements a test keeps on
  // its stack.
  void ReleaseEntities() {
    for (cbs::detail::Handle h : m_Entities)
      if (auto* e = static_cast<CEntity*>(cbs::GetComponentsPool().GetComponentImpl(h)))
        CEntity::GetSystemInstance().Release(e->GetHandle());
    m_Entities.clear();
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
  CEntity* MakeEntity() {
    CEntity* e = CEntity::Create(kEcWorld);
    m_Entities.push_back(e->GetHandle());
    return e;
  }
  std::vector<cbs::detail::Handle> m_Entities;
  Prefab m_Prefab{"ec_query_prefab", nullptr, EMem::MEM_UNKNOWN};
  Prefab m_Scratch{"ec_query_scratch", nullptr, EMem::MEM_UNKNOWN};
  Prefab m_Outer{"ec_query_outer", nullptr, EMem::MEM_UNKNOWN};
};

TEST_F(EntityPrefabQueries, InterfacesThePrefabImplementsAreMadeOnFirstRequest) {
  ec_query::MadeInterfaceClass implemented, other;
  cbs::PrefabInterfaceInfo info;
  info.interface_name = kvl::pstring("ec_query::MadeInterface");
  info.interface_rtti = &implemented;
  m_Prefab.GetPrefabInterfaces().push_back(info);

  CEntity* plain = MakeEntity();
  EXPECT_EQ(plain->GetInterface(&implemented), nullptr) << "no prefab, nothing made";
  CEntity* entity = MakeEntity();
  entity->SetPrefab(&m_Prefab);
  cbs::EntityInterface* made = entity->GetInterface(&implemented);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRTTI(), &implemented);
  EXPECT_EQ(entity->GetInterface(&implemented), made) << "made once";
  EXPECT_EQ(implemented.m_Made, 1);
  EXPECT_EQ(entity->GetInterface(&other), nullptr) << "not an interface of the prefab";
  EXPECT_EQ(other.m_Made, 0);

  // Editor-only interfaces are not made while a game runs.
  implemented.SetClassFlags(CLASS_FLAG_EDITOR_ONLY);
  CEntity* inGame = MakeEntity();
  inGame->SetPrefab(&m_Prefab);
  IGame game;
  IGame* saved = IGame::GetGame();
  IGame::SetGame(&game);
  EXPECT_EQ(inGame->GetInterface(&implemented), nullptr);
  IGame::SetGame(saved);
  ReleaseEntities();  // the entities delete their interfaces while the classes live
}

TEST_F(EntityPrefabQueries, ConnectedFieldsFollowTheVirtualFields) {
  CEntity* entity = MakeEntity();
  entity->SetPrefab(&m_Prefab);
  const CRTTIField* own = AddBoolField(m_Prefab, "Own");
  AddVirtual(m_Prefab, "Label", "m_Presets", 5);
  AddVirtual(m_Prefab, "Ghost", "m_Presets", 99);
  AddVirtual(m_Prefab, "Relay", "m_ClassName", 5);
  const CRTTIField* relay = AddBoolField(m_Scratch, "Relay");

  CoIGSObjectProxy* proxy = CoIGSObjectProxy::Create(kEcWorld);
  PrefabEntityComponent element5;
  element5.m_PcId = cbs::pcid_t{5};
  proxy->SetPrefabComponent(&element5);
  entity->AddComponent(proxy, false);
  const CRTTIField* presets = proxy->FindField("m_Presets");
  ASSERT_NE(presets, nullptr);

  struct Case {
    const char* name;
    const CRTTIField* field;
    const char* lookup;
    const CRTTIObject* wantObject;
    const CRTTIField* wantField;
  };
  const Case kCases[] = {
      {"own_field", nullptr, "Own", entity, own},
      {"virtual_by_name", nullptr, "Label", proxy, presets},
      {"virtual_without_component", nullptr, "Ghost", entity, nullptr},
      {"virtual_by_field_then_component", relay, "m_Presets", proxy, presets},
      {"names_are_case_sensitive", nullptr, "label", entity, nullptr},
      {"nothing", nullptr, "Nothing", entity, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto got = entity->FindConnectedField(c.field, c.lookup);
    EXPECT_EQ(got.first, c.wantObject);
    EXPECT_EQ(got.second, c.wantField);
  }  ReleaseEntities();
}

TEST_F(EntityPrefabQueries, FieldChangedOnlyWhereThePrefabElementHoldsAValue) {
  CEntity* entity = MakeEntity();
  entity->SetPrefab(&m_Prefab);
  const CRTTIField* own = AddBoolField(m_Prefab, "Own");
  const CRTTIField* other = AddBoolField(m_Prefab, "Other");
  EXPECT_FALSE(entity->IsFieldChanged(own)) << "no prefab element";
  PrefabEntityComponent element;
  element.SetFieldValue("Own", "true");
  entity->SetPrefabComponent(&element);
  EXPECT_TRUE(entity->IsFieldChanged(own));
  EXPECT_FALSE(entity->IsFieldChanged(other));
  EXPECT_FALSE(entity->IsFieldChanged(nullptr));  ReleaseEntities();
}

TEST_F(EntityPrefabQueries, RootHidesItsSpawnFieldsAndComponentsAdjustTheList) {
  CEntity* root = MakeEntity();
  CEntity* child = MakeEntity();
  root->SetPrefab(&m_Prefab);
  child->SetPrefab(&m_Prefab);
  root->AddComponent(child, false);
  cbs::VisibleFieldList all;
  for (const char* name : {"Seed", "Must have tags", "Must not have tags", "Spawn type", "Detail spawn type", "Keep"})
    all.push_back(AddBoolField(m_Prefab, name));
  const CRTTIField* marker = AddBoolField(m_Scratch, "Marker");
  Probe* probe = Probe::Create(kEcWorld);
  probe->m_Marker = marker;
  root->AddComponent(probe, false);

  cbs::VisibleFieldList forRoot = all;
  root->GetVisibleFields(forRoot);
  ASSERT_EQ(forRoot.size(), 2u);
  EXPECT_STREQ(forRoot[0]->GetName(), "Keep");
  EXPECT_EQ(forRoot[1], marker);

  cbs::VisibleFieldList forChild = all;
  child->GetVisibleFields(forChild);
  EXPECT_EQ(forChild.size(), all.size()) << "a child entity keeps Seed";
}

TEST_F(EntityPrefabQueries, PresetIdComesFromThePrefabElementWhenThereIsOne) {
  CEntity* entity = MakeEntity();
  entity->SetPresetId(PresetId(42));
  EXPECT_EQ(entity->GetPresetId(), PresetId(42));
  PrefabEntityComponent element;
  element.m_Presets = kvl::string_base<char>("Color;Red;");
  entity->SetPrefabComponent(&element);
  EXPECT_EQ(entity->GetPresetId(), PresetId()) << "no class presets are loaded";
  EXPECT_EQ(entity->GetProperty("NoSuchProperty"), nullptr);  ReleaseEntities();
}

TEST_F(EntityPrefabQueries, EmbeddedObjectStoredInParentFollowsTheVirtualFieldChain) {
  // outer entity (root, element 1, prefab m_Outer) > middle (element 20, binds inner's
  // "m_Shape" as "Shape") > inner (element 30, prefab m_Prefab with the embedded field).
  rtti::RegisterField(&m_Prefab, new CRTTIFieldEmbeddedTObject<CEmbeddedObject>(nullptr, 0), "m_Shape", "", 0);
  AddVirtual(m_Prefab, "Unrelated", "m_Other", 77);
  AddVirtual(m_Outer, "Shape", "m_Shape", 30);

  PrefabEntityComponent rootElement, middleElement, innerElement;
  rootElement.m_PcId = cbs::pcid_t{1};
  middleElement.m_PcId = cbs::pcid_t{20};
  middleElement.m_EntityPrefab = &m_Outer;
  innerElement.m_PcId = cbs::pcid_t{30};
  innerElement.m_EntityPrefab = &m_Prefab;
  CEntity* outer = MakeEntity();
  CEntity* middle = MakeEntity();
  CEntity* inner = MakeEntity();
  outer->SetPrefabComponent(&rootElement);
  middle->SetPrefabComponent(&middleElement);
  inner->SetPrefabComponent(&innerElement);
  inner->SetPrefab(&m_Prefab);
  outer->AddComponent(middle, false);
  middle->AddComponent(inner, false);

  EXPECT_FALSE(inner->IsEmbeddedObjectStoredInParent()) << "nobody holds a value";
  middleElement.SetFieldValue("Shape", "box");
  EXPECT_TRUE(inner->IsEmbeddedObjectStoredInParent());

  // A gap in the ancestors' elements ends it.
  middle->SetPrefabComponent(nullptr);
  EXPECT_FALSE(inner->IsEmbeddedObjectStoredInParent());
  middle->SetPrefabComponent(&middleElement);

  // A prefab without virtual fields never asks.
  m_Prefab.GetVirtualFields().clear();
  EXPECT_FALSE(inner->IsEmbeddedObjectStoredInParent());  ReleaseEntities();
}

TEST_F(EntityPrefabQueries, ResolvePrefabWalkGrowsAndCanBeSwitchedOffByThePrefab) {
  // Reaches the protected walk the prefab subsystem drives, on a real entity (no cast to a
  // type the entity is not).
  struct Driver : CEntity {
    static void Run(CEntity& e, const SpawnContext& spawn, const cbs::PrefabResolveContext& resolve) {
      (e.*(&Driver::CallOnResolvePrefab))(spawn, resolve);
    }
  };
  CEntity* entity = MakeEntity();
  entity->SetPrefab(&m_Prefab);
  std::vector<cbs::CComponent*> seen;
  ec_query::RecordingElement first, appended;
  first.m_Seen = &seen;
  appended.m_Seen = &seen;
  Probe* a = Probe::Create(kEcWorld);
  Probe* late = Probe::Create(kEcWorld);
  Probe* dead = Probe::Create(kEcWorld);
  Probe* plain = Probe::Create(kEcWorld);
  a->SetPrefabComponent(&first);
  late->SetPrefabComponent(&appended);
  first.m_Append = late;
  entity->AddComponent(dead, false);
  entity->AddComponent(a, false);
  entity->AddComponent(plain, false);  // no prefab element: nothing to set up
  Probe::GetSystemInstance().Release(dead->GetHandle());

  const SpawnContext spawn;
  const cbs::PrefabResolveContext resolve(&m_Prefab, entity);
  Driver::Run(*entity, spawn, resolve);
  EXPECT_EQ(seen, (std::vector<cbs::CComponent*>{a, late})) << "the appended component is resolved in the same walk";

  seen.clear();
  m_Prefab.SetClassFlags(Prefab::kClassFlagSkipResolvePrefab);
  Driver::Run(*entity, spawn, resolve);
  EXPECT_TRUE(seen.empty());  ReleaseEntities();
}

TEST_F(EntityPrefabQueries, SimpleSynchronizersAreReinitialisedDownTheTree) {
  CEntity* root = MakeEntity();
  CEntity* child = MakeEntity();
  root->AddComponent(child, false);
  auto* leaving = ec_query::CountingSync::Create(kEcWorld);
  auto* staying = ec_query::CountingSync::Create(kEcWorld);
  auto* inChild = ec_query::CountingSync::Create(kEcWorld);
  Probe* other = Probe::Create(kEcWorld);
  leaving->m_LeaveOnSync = true;
  root->AddComponent(leaving, false);
  root->AddComponent(other, false);
  root->AddComponent(staying, false);  // moves into the leaver's place while the walk runs
  child->AddComponent(inChild, false);

  root->SyncSimpleSynchronizersPropagate();
  EXPECT_EQ(leaving->m_Reinits, 1);
  EXPECT_EQ(staying->m_Reinits, 1) << "not skipped when the leaver's place is refilled";
  EXPECT_EQ(inChild->m_Reinits, 1);
  EXPECT_EQ(other->m_Reinits, 0) << "only synchronisers";
  leaving->GetSystem().Release(leaving->GetHandle());  // no longer listed anywhere
}

TEST_F(EntityPrefabQueries, PreviewedEntityIsSynchronisedFirstAndLoopsEndOnce) {
  struct Case {
    const char* name;
    bool namesOther;    // the interface's property names the other entity
    bool namesBack;     // the other entity previews this one in turn (a loop)
    int loopErrors;
  };
  constexpr Case kCases[] = {
      {"no_link", false, false, 0},
      {"previews_other", true, false, 0},
      {"loop", true, true, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CEntity* shown = MakeEntity();
    CEntity* previewed = MakeEntity();
    auto* shownSync = ec_query::CountingSync::Create(kEcWorld);
    auto* previewedSync = ec_query::CountingSync::Create(kEcWorld);
    shown->AddComponent(shownSync, false);
    previewed->AddComponent(previewedSync, false);
    // The interfaces' previewed-entity members bound to output properties, as binding a
    // prefab's interface would leave them.
    cbs::prop::PropertyOut<cbs::CPointer<CEntity>> toPreviewed(c.namesOther ? cbs::CPointer<CEntity>(previewed)
                                                                           : cbs::CPointer<CEntity>());
    cbs::prop::PropertyOut<cbs::CPointer<CEntity>> toShown{cbs::CPointer<CEntity>(shown)};
    cbs::IEditorSequencePreviewable shownIface, previewedIface;
    shownIface.m_PreviewedEntity.SetPointer(&toPreviewed);
    previewedIface.m_PreviewedEntity.SetPointer(&toShown);
    ASSERT_TRUE(shown->AddInterface(&shownIface));
    if (c.namesBack) {
      ASSERT_TRUE(previewed->AddInterface(&previewedIface));
    }

    EXPECT_EQ(cbs::IEditorSequencePreviewable::GetPreviewableEntity(cbs::CPointer<CEntity>(shown)),
              c.namesOther ? previewed : shown);
    {
      qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, c.loopErrors);
      shown->SyncSimpleSynchronizersPropagate();
    }
    EXPECT_EQ(shownSync->m_Reinits, 1);
    EXPECT_EQ(previewedSync->m_Reinits, c.namesOther ? 1 : 0);

    shown->RemoveInterface(&shownIface);
    previewed->RemoveInterface(&previewedIface);
    ReleaseEntities();
  }
  EXPECT_EQ(cbs::IEditorSequencePreviewable::GetPreviewableEntity(cbs::CPointer<CEntity>()), nullptr);
}

}  // namespace
