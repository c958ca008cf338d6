#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simcore/engine/Rtti/CRTTI.h"

namespace {

// A descriptor kept out of the registry, then given the id the test needs.
std::unique_ptr<CRTTI> MakeDetachedClass(const char* name, int id, CRTTI* base = nullptr,
                                         const CRTTI* native = nullptr) {
  auto cls = std::make_unique<CRTTI>(name, CLASS_ID_UNREGISTERED, nullptr, base, native, nullptr, false, false, false,
                                     8, EMem::MEM_UNKNOWN, false, nullptr);
  cls->InitializeClassId(id);
  return cls;
}

struct ClassChainFixture : testing::Test {
  // Engine: EngineRoot <- EngineMid. Script: ScriptRoot (native EngineMid) <- ScriptMid <-
  // ScriptLeaf (natives of the last two not yet resolved).
  std::unique_ptr<CRTTI> engineRoot = MakeDetachedClass("EngineRoot", 10);
  std::unique_ptr<CRTTI> engineMid = MakeDetachedClass("EngineMid", 11, engineRoot.get());
  std::unique_ptr<CRTTI> engineOther = MakeDetachedClass("EngineOther", 12);
  std::unique_ptr<CRTTI> scriptRoot = MakeDetachedClass("ScriptRoot", 0x10010, nullptr, engineMid.get());
  std::unique_ptr<CRTTI> scriptMid = MakeDetachedClass("ScriptMid", 0x10011, scriptRoot.get());
  std::unique_ptr<CRTTI> scriptLeaf = MakeDetachedClass("ScriptLeaf", 0x10012, scriptMid.get());

  void TearDown() override {
    // Children before bases, as library unload does.
    scriptLeaf.reset();
    scriptMid.reset();
    scriptRoot.reset();
    engineOther.reset();
    engineMid.reset();
    engineRoot.reset();
  }
};

TEST_F(ClassChainFixture, ScriptChainContinuesAtTheStartingClassNative) {
  EXPECT_TRUE(scriptRoot->FromClass(engineRoot.get()));
  bool viaNative = false;
  EXPECT_TRUE(scriptRoot->FromClass(engineMid.get(), viaNative));
  EXPECT_TRUE(viaNative);
  // The leaf's own native is not resolved yet: its walk ends at ScriptRoot.
  EXPECT_FALSE(scriptLeaf->FromClass(engineMid.get()));
  EXPECT_TRUE(scriptLeaf->FromClass(scriptRoot.get()));
  scriptLeaf->SetNativeClass(engineMid.get());
  EXPECT_TRUE(scriptLeaf->FromClass(engineRoot.get()));
  EXPECT_FALSE(engineMid->FromClass(scriptRoot.get()));
  EXPECT_FALSE(engineMid->FromClass(engineOther.get()));
  EXPECT_FALSE(engineMid->FromClass(static_cast<const CRTTI*>(nullptr)));
}

TEST_F(ClassChainFixture, IdQueriesSeeNativeIdsOfClassesOnTheWalk) {
  // Only the native class of ScriptRoot carries id 11; the leaf's walk stops at ScriptRoot.
  EXPECT_TRUE(scriptLeaf->FromClass(11));
  EXPECT_FALSE(scriptLeaf->FromClass(10));
  EXPECT_TRUE(scriptRoot->IsExactClass(11));
  EXPECT_FALSE(scriptMid->IsExactClass(11));
  EXPECT_TRUE(scriptRoot->FromEngineClass(engineRoot.get()));
  EXPECT_FALSE(scriptMid->FromEngineClass(engineRoot.get()));
  EXPECT_FALSE(scriptRoot->FromEngineClass(scriptRoot.get()));
  EXPECT_TRUE(scriptMid->FromClassByName("ScriptRoot"));
  EXPECT_FALSE(scriptMid->FromClassByName("scriptroot"));
}

TEST_F(ClassChainFixture, BaseClassOfAScriptRootIsTheContextNative) {
  bool isNative = false;
  EXPECT_EQ(scriptRoot->GetBaseClass(scriptRoot.get(), isNative), engineMid.get());
  EXPECT_TRUE(isNative);
  EXPECT_EQ(scriptMid->GetBaseClass(nullptr), scriptRoot.get());
  EXPECT_EQ(engineRoot->GetBaseClass(scriptRoot.get()), nullptr);
}

TEST_F(ClassChainFixture, TraverseHierarchyCrossesToTheContextNativeAndStopsOnFalse) {
  std::vector<const CRTTI*> seen;
  scriptMid->TraverseHierarchy(
      [&seen](const CRTTI* c) {
        seen.push_back(c);
        return true;
      },
      scriptRoot.get());
  EXPECT_EQ(seen, (std::vector<const CRTTI*>{scriptMid.get(), scriptRoot.get(), engineMid.get(), engineRoot.get()}));
  seen.clear();
  scriptMid->TraverseHierarchy(
      [&seen](const CRTTI* c) {
        seen.push_back(c);
        return false;
      },
      scriptRoot.get());
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ClassChainFixture, InterfacesAreFoundAlongTheWalk) {
  auto iface = MakeDetachedClass("IThing", 0x10020);
  auto ifaceDerived = MakeDetachedClass("IThingMore", 0x10021, iface.get());
  scriptRoot->AddInterface(ifaceDerived.get());
  EXPECT_TRUE(scriptLeaf->IsImplementingInterface(iface.get()));
  EXPECT_TRUE(scriptLeaf->IsImplementingInterface(0x10020));
  EXPECT_TRUE(scriptLeaf->FromClassOrInterface(iface.get()));
  EXPECT_TRUE(scriptLeaf->FromClassOrInterfaceByName("IThing"));
  EXPECT_FALSE(engineRoot->IsImplementingInterface(iface.get()));
  ifaceDerived.reset();
}

TEST_F(ClassChainFixture, FlagsAlongTheChain) {
  scriptMid->SetClassFlags(CLASS_FLAG_NOT_REPLICATED);
  scriptRoot->SetClassFlags(CLASS_FLAG_REPLICATED);
  EXPECT_FALSE(scriptLeaf->IsReplicated());
  EXPECT_TRUE(scriptRoot->IsReplicated());
  engineRoot->SetClassFlags(CLASS_FLAG_ABSTRACT | CLASS_FLAG_OBSOLETE);
  EXPECT_TRUE(scriptRoot->FromAbstractClass());
  EXPECT_TRUE(scriptRoot->IsFromObsolete());
  EXPECT_FALSE(scriptLeaf->FromAbstractClass());
  engineRoot->SetClassFlags(CLASS_FLAG_DEFAULT_OBJECT);
  engineMid->SetClassFlags(CLASS_FLAG_NO_DEFAULT_OBJECT);
  EXPECT_FALSE(engineMid->IsDefaultObjectRuntimeSupported());
  EXPECT_TRUE(engineRoot->IsDefaultObjectRuntimeSupported());
  // Default objects follow base classes only, never the native class.
  EXPECT_FALSE(scriptRoot->IsDefaultObjectRuntimeSupported());
}

TEST(ClassDescriptor, InfoStringSetsOnlyReplicationFlags) {
  struct Case {
    const char* name;
    const char* info;
    bool ok;
    std::uint32_t flags;
  };
  constexpr Case kCases[] = {
      {"null", nullptr, true, 0},
      {"replicate", "f:REPLICATE;", true, CLASS_FLAG_REPLICATED},
      {"no_replicate", " f:NO_REPLICATE;", true, CLASS_FLAG_NOT_REPLICATED},
      {"upper_key", "F:EDIT REPLICATE;", true, CLASS_FLAG_REPLICATED},
      {"other_key", "d:REPLICATE;", true, 0},
      {"no_semicolon", "f:REPLICATE", false, 0},
      {"two_char_key", "ff:REPLICATE;", false, 0},
      {"fault_after_item", "f:REPLICATE; x", false, CLASS_FLAG_REPLICATED},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto cls = MakeDetachedClass("InfoClass", CLASS_ID_UNREGISTERED);
    EXPECT_EQ(cls->ParseInfoString(c.info), c.ok);
    EXPECT_EQ(cls->GetClassFlags(), c.flags);
  }
}

TEST(ClassDescriptor, NamesWithoutNamespaceAndOrder) {
  auto gui = MakeDetachedClass("gui::CElement", CLASS_ID_UNREGISTERED);
  auto plain = MakeDetachedClass("CElement", CLASS_ID_UNREGISTERED);
  auto b = MakeDetachedClass("B", CLASS_ID_UNREGISTERED);
  auto high = MakeDetachedClass("\xC3\x89", CLASS_ID_UNREGISTERED);
  EXPECT_EQ(std::string(gui->GetClassNameWithoutNamespace().data(), gui->GetClassNameWithoutNamespace().length()),
            "CElement");
  EXPECT_EQ(plain->GetClassNameWithoutNamespace().length(), 8u);
  EXPECT_FALSE(CRTTI::NameGreater(plain.get(), b.get()));
  EXPECT_TRUE(CRTTI::NameGreater(b.get(), plain.get()));
  EXPECT_TRUE(CRTTI::NameGreater(b.get(), high.get()));           // bytes compare unsigned
  EXPECT_FALSE(CRTTI::NameGreater(b.get(), b.get()));
}

}  // namespace
