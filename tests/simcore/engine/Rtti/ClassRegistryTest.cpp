#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIManager.h"

namespace {

// Descriptors kept out of the global registry and entered into a local one by hand.
struct LocalRegistry : testing::Test {
  CRTTIManager manager;
  std::vector<std::unique_ptr<CRTTI>> classes;

  CRTTI* Make(const char* name, int id, CRTTI* base = nullptr, const CRTTI* native = nullptr) {
    classes.push_back(std::make_unique<CRTTI>(name, CLASS_ID_UNREGISTERED, nullptr, base, native, nullptr, false,
                                              false, false, 8, EMem::MEM_UNKNOWN, false, nullptr));
    classes.back()->InitializeClassId(id);
    return classes.back().get();
  }
  CRTTI* Script(const char* name, int id, CRTTI* base = nullptr, const CRTTI* native = nullptr) {
    CRTTI* c = Make(name, id, base, native);
    manager.AddScriptClass(c, CRTTIManager::ADD_ALL);
    return c;
  }
  CRTTI* Engine(const char* name, int id, CRTTI* base = nullptr) {
    CRTTI* c = Make(name, id, base);
    manager.AddEngineClass(c);
    return c;
  }
  static std::vector<const CRTTI*> ToVector(const CRTTIManager::ClassList& list) {
    return std::vector<const CRTTI*>(list.begin(), list.end());
  }
  void TearDown() override {
    while (!classes.empty()) classes.pop_back();  // derived classes were made last
  }
};

TEST_F(LocalRegistry, NameLookupsIgnoreCaseAndMatchWholeNames) {
  CRTTI* e = Engine("gui::CElement", 40);
  CRTTI* s = Script("CScriptThing", 0x10100);
  EXPECT_EQ(manager.FindClass("GUI::CELEMENT"), e);
  EXPECT_EQ(manager.FindClass("cscriptthing"), s);
  EXPECT_EQ(manager.FindClass("cscript"), nullptr);
  EXPECT_EQ(manager.FindEngineClass("cscriptthing"), nullptr);
  EXPECT_EQ(manager.FindClass(0x10100), s);
  EXPECT_EQ(manager.FindClass(40), e);
  EXPECT_EQ(manager.FindClass(41), nullptr);
  EXPECT_EQ(manager.FindClass(nullptr), nullptr);
}

TEST_F(LocalRegistry, EngineClassesWithOneIdLastRegisteredWins) {
  CRTTI* first = Engine("First", 2);
  CRTTI* second = Engine("Second", 2);
  EXPECT_EQ(manager.FindEngineClass(2), second);
  EXPECT_EQ(manager.GetEngineClasses().size(), 2u);
  EXPECT_TRUE(manager.RemoveEngineClass(second));
  EXPECT_EQ(manager.FindEngineClass(2), first);
  EXPECT_EQ(manager.FindEngineClass("Second"), nullptr);
  EXPECT_FALSE(manager.RemoveEngineClass(second));
}

TEST_F(LocalRegistry, DuplicateScriptNamesInIgnoreMode) {
  CRTTI* first = Script("Dup", 0x10200);
  CRTTI* sameIdOther = Script("Dup", 0x10200);
  CRTTI* newId = Script("dup", 0x10201);
  EXPECT_EQ(manager.FindScriptClass("Dup"), first);
  EXPECT_EQ(manager.FindScriptClass(0x10201), newId);
  EXPECT_EQ(ToVector(manager.GetScriptClasses()), (std::vector<const CRTTI*>{first, newId}));
  (void)sameIdOther;
}

TEST_F(LocalRegistry, DuplicateScriptNamesInReplaceMode) {
  manager.SetDuplicatesMode(CRTTIManager::EDuplicatesMode::DUPLICATES_REPLACE);
  CRTTI* first = Script("Dup", 0x10200);
  CRTTI* sameId = Script("Dup", 0x10200);
  EXPECT_EQ(manager.FindScriptClass("DUP"), sameId);
  EXPECT_EQ(manager.FindScriptClass(0x10200), sameId);
  EXPECT_EQ(ToVector(manager.GetScriptClasses()), (std::vector<const CRTTI*>{sameId}));
  CRTTI* otherId = Script("dup", 0x10300);
  EXPECT_EQ(manager.FindScriptClass("Dup"), otherId);
  EXPECT_EQ(manager.FindScriptClass(0x10200), sameId);
  EXPECT_EQ(ToVector(manager.GetScriptClasses()), (std::vector<const CRTTI*>{otherId}));
  (void)first;
}

TEST_F(LocalRegistry, UnknownModeRegistersNothing) {
  manager.SetDuplicatesMode(static_cast<CRTTIManager::EDuplicatesMode::TYPE>(5));
  Script("Lost", 0x10400);
  EXPECT_TRUE(manager.GetScriptClasses().empty());
  EXPECT_EQ(manager.FindScriptClass("Lost"), nullptr);
}

TEST_F(LocalRegistry, AutoIdClassesAreFoundByIdOnlyAfterNumbering) {
  CRTTI* b = Make("B", CLASS_ID_AUTO);
  CRTTI* a = Make("a", CLASS_ID_AUTO);
  CRTTI* c = Make("C", CLASS_ID_AUTO);
  CRTTI* high = Make("High", CLASS_ID_AUTO_HIGH);
  CRTTI* fixed = Script("Fixed", 0x10500);
  for (CRTTI* k : {b, a, c, high}) manager.AddScriptClass(k, CRTTIManager::ADD_TO_LIST | CRTTIManager::ADD_TO_NAME_MAP);
  EXPECT_EQ(manager.FindScriptClass("a"), a);
  EXPECT_EQ(manager.FindScriptClass(0x38000), nullptr);
  manager.ResolveClassIds();
  EXPECT_EQ(a->GetClassID(), 0x38000);
  EXPECT_EQ(b->GetClassID(), 0x38001);
  EXPECT_EQ(c->GetClassID(), 0x38002);
  EXPECT_EQ(high->GetClassID(), 0x40000);
  EXPECT_EQ(fixed->GetClassID(), 0x10500);
  EXPECT_EQ(manager.FindScriptClass(0x38001), b);
  EXPECT_EQ(manager.FindScriptClass(0x40000), high);
  manager.Clear();
  EXPECT_EQ(manager.FindScriptClass(0x38001), nullptr);
  EXPECT_EQ(manager.FindClass("a"), nullptr);
  CRTTI* later = Make("Later", CLASS_ID_AUTO);
  manager.AddScriptClass(later, CRTTIManager::ADD_TO_LIST | CRTTIManager::ADD_TO_NAME_MAP);
  manager.ResolveClassIds();
  EXPECT_EQ(later->GetClassID(), 0x38003);
}

TEST_F(LocalRegistry, DerivedAndNotDerivedQueries) {
  CRTTI* root = Engine("Root", 50);
  CRTTI* mid = Engine("Mid", 51, root);
  CRTTI* sRoot = Script("SRoot", 0x10600, nullptr, mid);
  CRTTI* sLeaf = Script("SLeaf", 0x10601, sRoot, mid);
  CRTTI* sOther = Script("SOther", 0x10602);
  CRTTIManager::ClassVector out;
  EXPECT_TRUE(manager.GetDerivedScriptClasses(root, out));
  EXPECT_EQ(out.size(), 2u);
  EXPECT_TRUE(manager.GetDerivedEngineClasses(root, out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], mid);
  EXPECT_TRUE(manager.GetDerivedDirectlyScriptClasses(mid, out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], sRoot);
  CRTTIManager::ClassList list;
  EXPECT_TRUE(manager.GetNotDerivedScriptClasses(sRoot, list));
  EXPECT_TRUE(manager.GetNotDerivedScriptClasses(sRoot, list));
  EXPECT_EQ(ToVector(list), (std::vector<const CRTTI*>{sOther, sOther}));
  CRTTIManager::ClassVector untouched;
  untouched.push_back(root);
  EXPECT_FALSE(manager.GetDerivedScriptClasses(static_cast<const CRTTI*>(nullptr), untouched));
  EXPECT_EQ(untouched.size(), 1u);
  (void)sLeaf;
}

TEST_F(LocalRegistry, NearestCommonBase) {
  CRTTI* root = Engine("Root", 60);
  CRTTI* left = Engine("Left", 61, root);
  CRTTI* right = Engine("Right", 62, root);
  CRTTI* leftLeaf = Engine("LeftLeaf", 63, left);
  CRTTI* alone = Engine("Alone", 64);
  EXPECT_EQ(manager.GetBaseClass(leftLeaf, right), root);
  EXPECT_EQ(manager.GetBaseClass(left, leftLeaf), left);
  EXPECT_EQ(manager.GetBaseClass(leftLeaf, alone), nullptr);
  CRTTIManager::ClassList list;
  list.push_back(leftLeaf);
  list.push_back(alone);
  list.push_back(root);
  EXPECT_EQ(manager.GetBaseClass(list), nullptr);
  CRTTIManager::ClassList empty;
  EXPECT_EQ(manager.GetBaseClass(empty), nullptr);
}

TEST_F(LocalRegistry, ScriptClassPrefixSearch) {
  Script("CoLight", 0x10700);
  Script("colamp", 0x10701);
  Script("Other", 0x10702);
  CRTTIManager::NameList out;
  manager.FindScriptClasses(out, "CO");
  std::vector<std::string> names;
  for (const auto& n : out) names.push_back(n.c_str());
  EXPECT_EQ(names, (std::vector<std::string>{"CoLight", "colamp"}));
  manager.FindScriptClasses(out, "");
  EXPECT_TRUE(out.empty());
}

TEST_F(LocalRegistry, PrefabFirstAndFallback) {
  CRTTI* cls = Engine("Barrel", 70);
  cbs::Prefab prefab(kvl::string_const<char>("Barrel"), nullptr, EMem::MEM_UNKNOWN);
  cbs::Prefab onlyPrefab(kvl::string_const<char>("Crate"), nullptr, EMem::MEM_UNKNOWN);
  cbs::GetPrefabManager().AddPrefab(&prefab);
  cbs::GetPrefabManager().AddPrefab(&onlyPrefab);
  EXPECT_EQ(manager.FindClass("Barrel", CRTTIManager::FFindClass::FIND_PREFAB_FIRST), &prefab);
  EXPECT_EQ(manager.FindClass("Barrel", CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK), cls);
  EXPECT_EQ(manager.FindClass("Crate", CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK), &onlyPrefab);
  EXPECT_EQ(manager.FindClass("Crate"), nullptr);
  cbs::GetPrefabManager().RemovePrefab(&prefab);
  cbs::GetPrefabManager().RemovePrefab(&onlyPrefab);
}

TEST_F(LocalRegistry, ReplaceEngineClassRepointsScriptClassesInScope) {
  CRTTI* oldNative = Engine("OldNative", 80);
  CRTTI* newNative = Engine("NewNative", 81);
  CRTTI* scope = Script("Scope", 0x10800, nullptr, oldNative);
  CRTTI* inScope = Script("InScope", 0x10801, scope, oldNative);
  CRTTI* outside = Script("Outside", 0x10802, nullptr, oldNative);
  manager.ReplaceEngineClass(scope, oldNative, newNative);
  EXPECT_EQ(inScope->GetNativeClass(), newNative);
  EXPECT_EQ(scope->GetNativeClass(), newNative);
  EXPECT_EQ(outside->GetNativeClass(), oldNative);
}

}  // namespace
