#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simcore/engine/CBS/Prefab/PrefabGenerator.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "tests/simcore/engine/Rtti/ClassCoreTestFields.h"

namespace {

struct ResolveHolder : CRTTIObject {
  int m_A = 0;
  int m_B = 0;
  int m_C = 0;
};

struct ResolvePasses : testing::Test {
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
  static void AddIntField(CRTTI* cls, int ResolveHolder::*member, const char* name, const char* info) {
    auto* f = new rc_test::IntMemberField<ResolveHolder>(member);
    ASSERT_TRUE(f->Initialize(name, info, 0));
    cls->AddField(f);
  }
  void TearDown() override {
    while (!classes.empty()) classes.pop_back();
  }
};

TEST_F(ResolvePasses, NativesInheritDownAThreeLevelScriptChain) {
  CRTTI* engineBase = Engine("EngineBase", 90);
  CRTTI* native = Engine("Native", 91, engineBase);
  CRTTI* root = Script("SRoot", 0x10900, nullptr, native);
  CRTTI* mid = Script("SMid", 0x10901, root);
  CRTTI* leaf = Script("SLeaf", 0x10902, mid);
  EXPECT_FALSE(leaf->FromClass(engineBase));
  manager.ResolveNatives();
  EXPECT_EQ(mid->GetNativeClass(), native);
  EXPECT_EQ(leaf->GetNativeClass(), native);
  EXPECT_TRUE(leaf->FromClass(engineBase));
}

TEST_F(ResolvePasses, TemplatesAndProxyClassesInheritFromBases) {
  CRTTI* proxyBase = Engine("ProxyBase", 92);
  CRTTI* root = Script("TRoot", 0x10910);
  CRTTI* leaf = Script("TLeaf", 0x10911, root);
  root->SetPrefabTemplate(kvl::pstring("tmpl"));
  root->SetProxyComponentClass(proxyBase);
  manager.ResolvePrefabTemplate();
  manager.ResolveProxyComponentClasses();
  EXPECT_STREQ(leaf->GetPrefabTemplate().c_str(), "tmpl");
  EXPECT_EQ(leaf->GetProxyComponentClass(), proxyBase);
}

TEST_F(ResolvePasses, InterfaceDeclaredTwiceOnAChainListsTheClassTwice) {
  CRTTI* iface = Script("IFace", 0x10920);
  CRTTI* root = Script("IRoot", 0x10921);
  CRTTI* leaf = Script("ILeaf", 0x10922, root);
  CRTTI* engine = Engine("EngineImpl", 93);
  root->AddInterface(iface);
  leaf->AddInterface(iface);
  engine->AddInterface(iface);
  manager.ResolveInterfaces();
  std::vector<const CRTTI*> impl(iface->GetImplementingClasses().begin(), iface->GetImplementingClasses().end());
  EXPECT_EQ(impl, (std::vector<const CRTTI*>{root, leaf, leaf}));
  CRTTIManager::ClassVector out;
  EXPECT_TRUE(manager.GetInterfaceDerivedEngineClasses(iface, out));
  EXPECT_EQ(out.size(), 1u);
}

TEST_F(ResolvePasses, ProxyClassMirrorsFieldsAndHiding) {
  CRTTI* proxyComponent = Engine("CoProxy", 94);
  CRTTI* source = Script("SourceClass", 0x10930);
  CRTTI* props = Script("CPropsHolderProxy", 0x10931);
  AddIntField(source, &ResolveHolder::m_A, "m_A", "f:EDIT;e:SLIDER;");
  AddIntField(source, &ResolveHolder::m_B, "m_B", "");
  AddIntField(props, &ResolveHolder::m_C, "m_C", "");
  source->HideField("m_B");
  source->SetProxyComponentClass(proxyComponent);
  props->SetProxyComponentClass(proxyComponent);
  manager.RunResolvePasses();

  const CRTTI* proxy = manager.FindScriptClass("coproxy::sourceclass");
  ASSERT_NE(proxy, nullptr);
  std::unique_ptr<CRTTI> owned(const_cast<CRTTI*>(proxy));
  EXPECT_EQ(proxy->GetClassID(), CLASS_ID_GENERATED);
  EXPECT_EQ(proxy->GetBaseClassPtr(), proxyComponent);
  EXPECT_TRUE(proxy->IsClassFlag(CLASS_FLAG_FORCE_USAGE));
  EXPECT_EQ(manager.FindScriptClass(CLASS_ID_GENERATED), proxy);
  ASSERT_EQ(proxy->GetFields().size(), 2u);
  const CRTTIField* a = proxy->FindField("m_A");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IsVirtual());
  EXPECT_EQ(a->GetOwnerClass(), proxy);
  EXPECT_EQ(a->GetEditFlags(), 0x10u);
  EXPECT_FALSE(proxy->IsFieldHidden(a));
  EXPECT_TRUE(proxy->IsFieldHidden(proxy->FindField("m_B")));
  EXPECT_EQ(manager.FindScriptClass("CoProxy::CPropsHolderProxy"), nullptr);
  manager.RemoveScriptClass(proxy);
}

TEST_F(ResolvePasses, PrefabGeneratorVisitsScriptClassesInListOrder) {
  CRTTI* first = Script("GenFirst", 0x10940);
  Engine("GenEngine", 95);
  CRTTI* second = Script("GenSecond", 0x10941);
  cbs::CPrefabGenerator generator;
  manager.GeneratePrefabs(generator);
  EXPECT_EQ(generator.GetRegistry(), &manager);
  ASSERT_EQ(generator.GetVisited().size(), 2u);
  EXPECT_EQ(generator.GetVisited()[0], first);
  EXPECT_EQ(generator.GetVisited()[1], second);
  EXPECT_TRUE(generator.IsCompleted());
}

}  // namespace
