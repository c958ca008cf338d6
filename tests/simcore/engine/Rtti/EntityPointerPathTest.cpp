#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/CBS/Persistent/CStorage.h"
#include "simcore/engine/Rtti/CEmbeddedObject.h"
#include "simcore/engine/Rtti/CEmbeddedObjectPathResolveContext.h"
#include "simcore/engine/Rtti/CEntityPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"
#include "simcore/engine/Rtti/UUIDPath.h"
#include "tests/support/ExpectLog.h"

namespace {

using cbs::CEntity;
using cbs::CEntityPointer;
using cbs::PrefabEntityComponent;
using EptList = CRTTIFieldEntityPtrContainer::List;

// An element that authored a value for every entity-pointer field of its entity.
class EptValueElement final : public PrefabEntityComponent {
 public:
  bool GetFieldValue(kvl::string_const<char>, kvl::string_base<char>& out) const override {
    out = kvl::string_base<char>(m_Value.c_str());
    return true;
  }
  std::string m_Value;
};

// Embedded object holding the fields; its containing object is an entity.
struct EptHolder : CEmbeddedObject {
  CEntityPointer one;
  EptList many;
};

int EptOffset(const void* member, const EptHolder& h) {
  return static_cast<int>(static_cast<const char*>(member) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&h)));
}

// The value of the field on entity y, kept outside the entity: the setter answers false so
// the field stores nothing in the entity itself.
CEntityPointer g_EptEntityValue;
void EptGet(const CRTTIObject*, CEntityPointer& out) { out = g_EptEntityValue; }
bool EptSet(CRTTIObject*, const CEntityPointer& value) {
  g_EptEntityValue = value;
  return false;
}

void EptElement(PrefabEntityComponent& e, unsigned pcid, const char* name, cbs::Prefab* placed) {
  e.m_PcId = cbs::pcid_t{pcid};
  e.m_Name = name;
  e.m_PrefabName = kvl::pstring(name);
  e.m_EntityPrefab = placed;
}

// game root places m (100); m places a (5); a places b (7), x (9) and y (13, authored value).
class EntityPointerPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EptElement(m_MapElement, 100, "m", &m_Map);
    EptElement(m_AElement, 5, "a", &m_A);
    EptElement(m_BElement, 7, "b", &m_Leaf);
    EptElement(m_XElement, 9, "x", &m_Leaf);
    EptElement(m_YElement, 13, "y", &m_Leaf);
    m_Game.AddPrefabComponent(&m_MapElement);
    m_Map.AddPrefabComponent(&m_AElement);
    m_A.AddPrefabComponent(&m_BElement);
    m_A.AddPrefabComponent(&m_XElement);
    cbs::ps::CStorage::GetInstance().Initialize(&m_Game, nullptr);
    m_M = Spawn(nullptr, m_MapElement, &m_Map, {0, 100});
    m_AEnt = Spawn(m_M, m_AElement, &m_A, {0, 100, 5});
    m_B = Spawn(m_AEnt, m_BElement, &m_Leaf, {0, 100, 5, 7});
    m_X = Spawn(m_AEnt, m_XElement, &m_Leaf, {0, 100, 5, 9});
    m_Y = Spawn(m_AEnt, m_YElement, &m_Leaf, {0, 100, 5, 13});
    m_Holder.Initialize(nullptr, m_X, nullptr);
    g_EptEntityValue = CEntityPointer();
  }
  void TearDown() override {
    for (auto it = m_Spawned.rbegin(); it != m_Spawned.rend(); ++it) Release(*it);
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    cbs::ps::CStorage::GetInstance().Initialize(nullptr, nullptr);
  }
  CEntity* Spawn(CEntity* parent, PrefabEntityComponent& element, cbs::Prefab* prefab, std::vector<unsigned> path) {
    CEntity* e = CEntity::Create(3);
    e->SetPrefabComponent(&element);
    e->SetPrefab(prefab);
    if (parent != nullptr) parent->AddComponent(e, false);
    e->SetGuid(cbs::ps::PathToGuid(cbs::CPcidPath(path.data(), static_cast<unsigned>(path.size()))));
    m_Spawned.push_back(e);
    return e;
  }
  static void Release(CEntity* e) {
    e->SetGuid(CEntity::kNoGuid);
    CEntity::GetSystemInstance().Release(e->GetHandle());
  }

  cbs::Prefab m_Game{"game", nullptr, EMem::TYPE{}};
  cbs::Prefab m_Map{"m", nullptr, EMem::TYPE{}};
  cbs::Prefab m_A{"a", nullptr, EMem::TYPE{}};
  cbs::Prefab m_Leaf{"leaf", nullptr, EMem::TYPE{}};
  PrefabEntityComponent m_MapElement, m_AElement, m_BElement, m_XElement;
  EptValueElement m_YElement;
  std::vector<CEntity*> m_Spawned;
  CEntity *m_M = nullptr, *m_AEnt = nullptr, *m_B = nullptr, *m_X = nullptr, *m_Y = nullptr;
  EptHolder m_Holder;
  CRTTIFieldEntityPtrNative m_One{EptOffset(&m_Holder.one, m_Holder)};
  CRTTIFieldVectorEntityPtrNative m_Many{EptOffset(&m_Holder.many, m_Holder)};
};

// The holder sits on x, so its paths start at x's parent a.
TEST_F(EntityPointerPathTest, SinglePointerRoundTripsThroughItsText) {
  struct Case {
    const char* name;
    CEntity* target;
    const char* text;
  };
  const Case cases[] = {{"child", m_B, "/~7"}, {"own_entity", m_X, "/~9"}, {"start", m_AEnt, "/"}, {"parent", m_M, "./"}};
  qe::test::ExpectLog quiet(core::logger::MessageSeverity::Error, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Holder.one = CEntityPointer(c.target);
    const std::string text = m_One.ToString(&m_Holder).c_str();
    EXPECT_EQ(text, c.text);
    m_Holder.one = CEntityPointer();
    m_One.FromString(&m_Holder, text.c_str());
    EXPECT_EQ(m_Holder.one, CEntityPointer(c.target));
    EXPECT_TRUE(m_One.CompareStringA(&m_Holder, text.c_str()));
  }
}

TEST_F(EntityPointerPathTest, GlobalTextsAreMadeLocalBeforeResolving) {
  m_One.FromString(&m_Holder, "m/a/b");
  EXPECT_EQ(m_Holder.one, CEntityPointer(m_B));
  m_One.FromString(&m_Holder, "m/~5/~9");
  EXPECT_EQ(m_Holder.one, CEntityPointer(m_X));
  EXPECT_STREQ(UUIDPath::ConvertPathsToLocal(m_AEnt, "m/a/b;./~9;m/gone;m/~5").c_str(), "/~7;./~9;;/");
}

TEST_F(EntityPointerPathTest, ListRoundTripKeepsPlaces) {
  m_Holder.many.push_back(CEntityPointer(m_B));
  m_Holder.many.push_back(CEntityPointer());
  m_Holder.many.push_back(CEntityPointer(m_X));
  const std::string text = m_Many.ToString(&m_Holder).c_str();
  EXPECT_EQ(text, "/~7;;/~9;");
  m_Holder.many.clear();
  m_Many.FromString(&m_Holder, text.c_str());
  ASSERT_EQ(m_Holder.many.size(), 3u);
  EXPECT_EQ(m_Holder.many[0], CEntityPointer(m_B));
  EXPECT_TRUE(m_Holder.many[1].IsEmpty());
  EXPECT_EQ(m_Holder.many[2], CEntityPointer(m_X));

  m_Many.FromString(&m_Holder, "m/a/x;m/a/gone;/~7");
  ASSERT_EQ(m_Holder.many.size(), 3u);
  EXPECT_EQ(m_Holder.many[0], CEntityPointer(m_X));
  EXPECT_TRUE(m_Holder.many[1].IsEmpty());
  EXPECT_EQ(m_Holder.many[2], CEntityPointer(m_B));
}

TEST_F(EntityPointerPathTest, StaleAndHostileTextsGiveTheNullPointer) {
  const std::string deep(20000, '.');
  const std::string longName = "m/a/" + std::string(5000, 'b');
  const std::vector<std::string> texts = {"m/a/gone", "../../../../../../", "./#-1", "/~99999999999999999999",
                                          "~", "$m/a/b", "m/^Gate", "\x7f\x80/\xff", "#", "/~7/~7/~7",
                                          "m/a/b/zz", deep, longName};
  qe::test::ExpectLog quiet(core::logger::MessageSeverity::Error, 0);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    m_Holder.one = CEntityPointer(m_B);
    m_One.FromString(&m_Holder, text.c_str());
    EXPECT_TRUE(m_Holder.one.IsEmpty());
  }
  // Separators alone select the start; an index the walk cannot take ends it where it stands.
  for (const char* text : {"//////", "/#4294967296"}) {
    SCOPED_TRACE(text);
    m_One.FromString(&m_Holder, text);
    EXPECT_EQ(m_Holder.one, CEntityPointer(m_AEnt));
  }
  EptList out;
  UUIDPath::GetPointersFromPaths(&m_Holder, ";m/a/gone;~;", out);
  ASSERT_EQ(out.size(), 3u);
  for (const CEntityPointer& p : out) EXPECT_EQ(p.read_ptr(), nullptr);
}

TEST_F(EntityPointerPathTest, PointerToAReleasedEntityWritesNoPath) {
  m_Holder.one = CEntityPointer(m_B);
  Release(m_B);
  std::erase(m_Spawned, m_B);
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  EXPECT_STREQ(m_One.ToString(&m_Holder).c_str(), "");
  m_One.FromString(&m_Holder, "/~7");  // the place is still named, but nothing lives there
  EXPECT_EQ(m_Holder.one.read_ptr(), nullptr);
  EXPECT_STREQ(UUIDPath::GetGlobalPathFromPointer(CEntityPointer(m_X)).c_str(), "m/~5/~9");
}

TEST_F(EntityPointerPathTest, AuthoredValueWinsInTextAndKeepsALivePointer) {
  CRTTIFieldEntityPtrNative field(0, &EptGet, &EptSet);
  m_YElement.m_Value = "/~7";
  g_EptEntityValue = CEntityPointer(m_X);
  EXPECT_STREQ(field.ToString(m_Y).c_str(), "/~7");  // the authored text, whatever is held
  field.FromString(m_Y, "/~7");
  EXPECT_EQ(g_EptEntityValue, CEntityPointer(m_X));  // live value kept
  g_EptEntityValue = CEntityPointer();
  field.FromString(m_Y, "/~7");
  EXPECT_EQ(g_EptEntityValue, CEntityPointer(m_B));  // empty value resolved from the text
  field.FromString(m_Y, "m/a/x");
  EXPECT_EQ(g_EptEntityValue, CEntityPointer(m_X));  // another text is made local first
}

TEST_F(EntityPointerPathTest, DeferredTextsResolveOnceTheHierarchyExists) {
  CPtrResolverDeferred objects;
  CEntityPtrResolverDeferred entities;
  objects.SetEntityPtrResolver(&entities);
  m_One.FromString(&m_Holder, "/~9", objects);
  m_Many.FromString(&m_Holder, "/~7;m/a/x", objects);
  EXPECT_TRUE(m_Holder.one.IsEmpty());
  entities.ResolveEntityPtrs();
  EXPECT_EQ(m_Holder.one, CEntityPointer(m_X));
  ASSERT_EQ(m_Holder.many.size(), 2u);
  EXPECT_EQ(m_Holder.many[0], CEntityPointer(m_B));
  EXPECT_EQ(m_Holder.many[1], CEntityPointer(m_X));
}

TEST_F(EntityPointerPathTest, GlobalListsAndPathQueries) {
  EptList list;
  list.push_back(CEntityPointer());
  list.push_back(CEntityPointer(m_B));
  list.push_back(CEntityPointer());
  list.push_back(CEntityPointer(m_X));
  // Leading misses leave no trace; later ones keep an empty item.
  EXPECT_STREQ(UUIDPath::GetGlobalPathsFromPointers(list).c_str(), "m/~5/~7;;m/~5/~9");
  EptList misses;
  misses.push_back(CEntityPointer());
  misses.push_back(CEntityPointer());
  EXPECT_STREQ(UUIDPath::GetGlobalPathsFromPointers(misses).c_str(), "");

  cbs::CPcidPath path;
  EXPECT_TRUE(UUIDPath::GetPathFromString("m/a/x", path));
  EXPECT_EQ(path, cbs::CPcidPath(0u, 100u, 5u, 9u));
  EXPECT_FALSE(UUIDPath::GetPathFromString("m/a/nothing", path));
  EXPECT_TRUE(path.Empty());
  EXPECT_TRUE(UUIDPath::GetGlobalPathFromPointer(CEntityPointer(m_B), path));
  EXPECT_EQ(path, cbs::CPcidPath(0u, 100u, 5u, 7u));
  EXPECT_FALSE(UUIDPath::GetGlobalPathFromPointer(CEntityPointer(), path));
  EXPECT_EQ(UUIDPath::GetPointerFromGlobalPath("m/a/b"), CEntityPointer(m_B));
  EXPECT_EQ(UUIDPath::GetPointerFromRelativePath(m_B, "./~9"), CEntityPointer(m_X));
  EXPECT_TRUE(UUIDPath::GetPointerFromRelativePath(nullptr, "./~9").IsEmpty());
  EXPECT_STREQ(UUIDPath::GetRelativePathFromPointer(m_X, CEntityPointer(m_B)).c_str(), "./~7");
  EXPECT_STREQ(UUIDPath::GetRelativePathFromPointer(nullptr, CEntityPointer(m_B)).c_str(), "");
}

TEST_F(EntityPointerPathTest, AlwaysSpawnedEntityResolvesFromItsPlace) {
  m_BElement.m_AlwaysSpawned = true;
  // b stands in a's prefab: relative texts from b start at the entity of its path without
  // its own part, i.e. a, even where its parent link says otherwise.
  EXPECT_EQ(UUIDPath::GetEntityFromCRTTIObject(m_B), m_AEnt);
  EXPECT_EQ(UUIDPath::GetPointerFromPath(m_B, "/~9"), CEntityPointer(m_X));
  m_BElement.m_AlwaysSpawned = false;
}


// A context standing for element b resolves relative texts from b's level (inside a),
// whatever entity exists for b; no entity is needed at all.
TEST_F(EntityPointerPathTest, ResolveContextClimbsFromItsElementsPath) {
  const cbs::CPcidPath bPath = cbs::ps::CStorage::GetInstance().FromEntity(cbs::CPointer<CEntity>(m_B));
  ASSERT_FALSE(bPath.Empty());
  const CEmbeddedObjectPathResolveContext context(bPath.ToView());
  EXPECT_EQ(context.GetRTTI(), CEmbeddedObjectPathResolveContext::GetSTTI());
  EXPECT_STREQ(context.GetRTTI()->GetClassNameA(), "CEmbeddedObjectPathResolveContext");
  struct Case {
    const char* name;
    const char* text;
    CEntity* want;
  };
  const Case cases[] = {{"sibling", "/~9", m_X},          {"own_element", "/~7", m_B},
                        {"level_above", "./~5", m_AEnt},  {"two_up", "../~100", m_M},
                        {"global", "m/a/b", m_B},         {"unknown", "/~77", nullptr},
                        {"past_the_top", "........./~9", nullptr}};
  qe::test::ExpectLog quiet(core::logger::MessageSeverity::Error, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A text naming a place where nothing is spawned still gives a pointer to that place.
    EXPECT_EQ(UUIDPath::GetPointerFromPath(&context, c.text).rw_ptr(), c.want);
  }
  // A copy carries the same view; a default context names no level.
  const CEmbeddedObjectPathResolveContext copy = context;
  EXPECT_EQ(UUIDPath::GetPointerFromPath(&copy, "/~13"), CEntityPointer(m_Y));
  EptList list;
  UUIDPath::GetPointersFromPaths(&copy, "/~9;/~77;/~7", list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], CEntityPointer(m_X));
  EXPECT_EQ(list[1].rw_ptr(), nullptr);
  EXPECT_EQ(list[2], CEntityPointer(m_B));
  const CEmbeddedObjectPathResolveContext empty;
  EXPECT_EQ(UUIDPath::GetPointerFromPath(&empty, "/~9").rw_ptr(), nullptr);
}

}  // namespace
