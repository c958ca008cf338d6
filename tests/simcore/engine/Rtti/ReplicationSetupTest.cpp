#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CRttiInfo.h"
#include "simcore/engine/Rtti/RttiSerializer.h"
#include "tests/simcore/engine/Rtti/ClassCoreTestFields.h"

namespace {

// A field with a chosen memory range (none when size is 0) and size kind.
class RangeField : public rc_test::BareField {
 public:
  RangeField(unsigned offset, unsigned size, ESizeType kind = SIZE_STATIC, int bufferSize = 4)
      : m_Offset(offset), m_Size(size), m_Kind(kind), m_BufferSize(bufferSize) {}
  bool GetDataRange(unsigned* offset, unsigned* size) const override {
    if (m_Size == 0) return false;
    *offset = m_Offset;
    *size = m_Size;
    return true;
  }
  ESizeType GetSizeType() const override { return m_Kind; }
  int GetBufferDataSize(const CRTTIObject*) const override { return m_BufferSize; }

 private:
  unsigned m_Offset;
  unsigned m_Size;
  ESizeType m_Kind;
  int m_BufferSize;
};

struct ReplicationSetup : testing::Test {
  CRTTIManager manager;
  std::vector<std::unique_ptr<CRTTI>> classes;

  CRTTI* Script(const char* name, int id, CRTTI* base = nullptr) {
    classes.push_back(std::make_unique<CRTTI>(name, CLASS_ID_UNREGISTERED, nullptr, base, nullptr, nullptr, false,
                                              false, false, 64, EMem::MEM_UNKNOWN, false, nullptr));
    classes.back()->InitializeClassId(id);
    manager.AddScriptClass(classes.back().get(), CRTTIManager::ADD_ALL);
    return classes.back().get();
  }
  static RangeField* Add(CRTTI* cls, const char* name, RangeField* f, const char* info = "f:REPLICATE;") {
    EXPECT_TRUE(f->Initialize(name, info, 0));
    cls->AddField(f);
    return f;
  }
  void TearDown() override {
    while (!classes.empty()) classes.pop_back();
  }
};

TEST_F(ReplicationSetup, AdjacentRangesMergeAndNonRangedFieldsGoByKind) {
  CRTTI* cls = Script("ReplRanges", 0x11000);
  cls->SetClassFlags(CLASS_FLAG_REPLICATED);
  RangeField* str = Add(cls, "m_Name", new RangeField(0, 0, CRTTIField::SIZE_INDIVIDUAL));
  RangeField* at32 = Add(cls, "m_C", new RangeField(32, 8));
  RangeField* at20 = Add(cls, "m_B", new RangeField(20, 4));
  RangeField* at16 = Add(cls, "m_A", new RangeField(16, 4));
  RangeField* entity = Add(cls, "m_Entity", new RangeField(0, 0, CRTTIField::SIZE_DYNAMIC));
  RangeField* fixedNoRange = Add(cls, "m_Fixed", new RangeField(0, 0, CRTTIField::SIZE_STATIC, 12));
  Add(cls, "m_Local", new RangeField(40, 4), "");
  manager.ResolveNetInfo();

  const Net::Repl::Rtti::Serializer* s = cls->RttiSerializer();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->m_State, Net::Repl::Rtti::Serializer::STATE_INITIALIZED);
  ASSERT_EQ(s->m_Ranges.size(), 2u);
  EXPECT_EQ(s->m_Ranges[0].m_Offset, 16u);
  EXPECT_EQ(s->m_Ranges[0].m_Size, 8u);
  EXPECT_EQ(s->m_Ranges[0].m_FirstField, at16);
  EXPECT_EQ(s->m_Ranges[0].m_LastField, at20);
  EXPECT_EQ(s->m_Ranges[1].m_Offset, 32u);
  EXPECT_EQ(s->m_Ranges[1].m_Size, 8u);
  ASSERT_EQ(s->m_IndividualFields.size(), 1u);
  EXPECT_EQ(s->m_IndividualFields[0], str);
  ASSERT_EQ(s->m_DynamicFields.size(), 1u);
  EXPECT_EQ(s->m_DynamicFields[0], entity);
  ASSERT_EQ(s->m_StaticFields.size(), 1u);
  EXPECT_EQ(s->m_StaticFields[0], fixedNoRange);
  EXPECT_EQ(s->m_StaticSize, 16 + 12);

  const auto& ordered = cls->GetReplicatedFields();
  ASSERT_EQ(ordered.size(), 6u);
  EXPECT_EQ(ordered[0], at16);
  EXPECT_EQ(ordered[1], at20);
  EXPECT_EQ(ordered[2], at32);
  EXPECT_NE(cls->ToIRtti(), nullptr);
}

TEST_F(ReplicationSetup, VariableSizeFieldWithADataRangeIsNeverARawRange) {
  // A native string field reports the string object's bytes as its range; copying them
  // would send a pointer. It must travel as an individual field.
  CRTTI* cls = Script("ReplNativeString", 0x11010);
  cls->SetClassFlags(CLASS_FLAG_REPLICATED);
  RangeField* number = Add(cls, "m_Number", new RangeField(8, 4));
  RangeField* text = Add(cls, "m_Text", new RangeField(16, 8, CRTTIField::SIZE_INDIVIDUAL));
  manager.ResolveNetInfo();
  const Net::Repl::Rtti::Serializer* s = cls->RttiSerializer();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->m_Ranges.size(), 1u);
  EXPECT_EQ(s->m_Ranges[0].m_FirstField, number);
  EXPECT_EQ(s->m_Ranges[0].m_Size, 4u);
  ASSERT_EQ(s->m_IndividualFields.size(), 1u);
  EXPECT_EQ(s->m_IndividualFields[0], text);
  EXPECT_EQ(cls->GetReplicatedFields()[1], text);
  EXPECT_EQ(s->m_StaticSize, 4);
}

TEST_F(ReplicationSetup, NotReplicatedClassWithFieldsGetsSerializerOnly) {
  CRTTI* cls = Script("ReplPossible", 0x11020);
  cls->SetClassFlags(CLASS_FLAG_NOT_REPLICATED);
  Add(cls, "m_A", new RangeField(0, 4));
  manager.ResolveNetInfo();
  EXPECT_NE(cls->RttiSerializer(), nullptr);
  EXPECT_EQ(cls->ToIRtti(), nullptr);
}

TEST_F(ReplicationSetup, ChainLinksToNearestAncestorSerializerAndSumsItsSize) {
  CRTTI* root = Script("ReplRoot", 0x11030);
  root->SetClassFlags(CLASS_FLAG_NOT_REPLICATED);
  Add(root, "m_A", new RangeField(0, 4));
  CRTTI* mid = Script("ReplMid", CLASS_ID_GENERATED, root);
  CRTTI* leaf = Script("ReplLeaf", 0x11032, mid);
  leaf->SetClassFlags(CLASS_FLAG_REPLICATED);
  Add(leaf, "m_B", new RangeField(8, 8));
  manager.ResolveNetInfo();
  // Generated classes get no serializer of their own.
  EXPECT_EQ(mid->RttiSerializer(), nullptr);
  ASSERT_NE(leaf->RttiSerializer(), nullptr);
  EXPECT_EQ(leaf->RttiSerializer()->m_pBaseSerializer, root->RttiSerializer());
  EXPECT_EQ(leaf->RttiSerializer()->m_StaticSize, 12);
}

TEST_F(ReplicationSetup, ComponentsAndProxyComponentsAndGeneratedClasses) {
  CRTTI* component = Script("cbs::CComponent", 0x11040);
  CRTTI* light = Script("CoLightRepl", 0x11041, component);
  light->SetClassFlags(CLASS_FLAG_REPLICATED);
  CRTTI* proxyBase = Script("CoIGSObjectProxy", 0x11042);
  CRTTI* proxy = Script("CoProxyRepl", 0x11043, proxyBase);
  proxy->SetClassFlags(CLASS_FLAG_REPLICATED);
  manager.ResolveNetInfo();
  EXPECT_NE(light->RttiSerializer(), nullptr);
  EXPECT_EQ(light->ToIRtti(), nullptr);
  EXPECT_EQ(proxy->RttiSerializer(), nullptr);
  EXPECT_NE(proxy->ToIRtti(), nullptr);
}

}  // namespace
