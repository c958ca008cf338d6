// The class core with the value field families: proxy mirroring and replication ranges of
// real native fields.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiSerializer.h"

namespace {

struct CoreNativeHolder : CRTTIObject {
  float m_Speed = 1.5f;
  int m_Count = 3;
};

template <class T>
int CoreMemberOffset(T CoreNativeHolder::*member) {
  static CoreNativeHolder probe;
  return static_cast<int>(reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe));
}

struct ClassCoreIntegration : testing::Test {
  CRTTIManager manager;
  std::vector<std::unique_ptr<CRTTI>> classes;

  CRTTI* Make(const char* name, int id, bool engine) {
    classes.push_back(std::make_unique<CRTTI>(name, CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, false,
                                              false, false, 64, EMem::MEM_UNKNOWN, false, nullptr));
    classes.back()->InitializeClassId(id);
    if (engine)
      manager.AddEngineClass(classes.back().get());
    else
      manager.AddScriptClass(classes.back().get(), CRTTIManager::ADD_ALL);
    return classes.back().get();
  }
  void TearDown() override {
    while (!classes.empty()) classes.pop_back();
  }
};

TEST_F(ClassCoreIntegration, NativeValueFieldsBecomeVirtualProxyFieldsAndRanges) {
  CRTTI* proxyComponent = Make("CoCoreProxy", 96, true);
  CRTTI* source = Make("CoreSource", 0x11300, false);
  source->SetClassFlags(CLASS_FLAG_REPLICATED);
  auto* speed = new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(CoreMemberOffset(&CoreNativeHolder::m_Speed));
  ASSERT_TRUE(speed->Initialize("m_Speed", "f:EDIT|REPLICATE;", 0));
  source->AddField(speed);
  auto* count = new CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>(CoreMemberOffset(&CoreNativeHolder::m_Count));
  ASSERT_TRUE(count->Initialize("m_Count", "f:REPLICATE;", 0));
  source->AddField(count);
  source->SetProxyComponentClass(proxyComponent);
  manager.RunResolvePasses();

  const Net::Repl::Rtti::Serializer* s = source->RttiSerializer();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->m_Ranges.size(), 1u);
  EXPECT_EQ(s->m_Ranges[0].m_Offset, static_cast<unsigned>(CoreMemberOffset(&CoreNativeHolder::m_Speed)));
  EXPECT_EQ(s->m_Ranges[0].m_Size, 8u);
  EXPECT_EQ(s->m_StaticSize, 8);

  const CRTTI* proxy = manager.FindScriptClass("CoCoreProxy::CoreSource");
  ASSERT_NE(proxy, nullptr);
  std::unique_ptr<CRTTI> owned(const_cast<CRTTI*>(proxy));
  manager.RemoveScriptClass(proxy);
  const CRTTIField* mirrored = proxy->FindField("m_Speed");
  ASSERT_NE(mirrored, nullptr);
  EXPECT_TRUE(mirrored->IsVirtual());
  EXPECT_EQ(mirrored->GetType(), RTTI_TYPE_FLOAT);
  EXPECT_TRUE(mirrored->IsEditable());
  EXPECT_NE(proxy->FindField("m_Count"), nullptr);
}

}  // namespace
