#include <gtest/gtest.h>

#include <memory>

#include "platform/basekit/dom/IReader.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedEngineNativeScript.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTypedNative.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace {

class CoreVectorHolder : public CRTTIObject {
 public:
  rtti::VectorFieldValue<long long> m_Values;
  int Offset() const {
    return static_cast<int>(reinterpret_cast<const char*>(&m_Values) -
                            reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(this)));
  }
};

TEST(CoreFieldInstance, ScriptOnly64BitFieldsAreEditBoxesNotSaved) {
  long long signedStore = 0;
  unsigned long long unsignedStore = 0;
  CRTTIFieldDummyTypedEngineNativeScript<long long, CRTTIFieldTyped<long long>> dummy;
  CRTTIFieldDummyTypedEngineNativeScript<unsigned long long, CRTTIFieldTyped<unsigned long long>> dummyU;
  CRTTIFieldStaticTypedEngineNativeScript<long long> statik(&signedStore);
  CRTTIFieldStaticTypedEngineNativeScript<unsigned long long> statikU(&unsignedStore);
  struct Case {
    const char* name;
    const CRTTIField* field;
    ERTTIType want;
  };
  const Case kCases[] = {{"dummy", &dummy, RTTI_TYPE_INT64},
                         {"dummy_unsigned", &dummyU, RTTI_TYPE_UINT64},
                         {"static", &statik, RTTI_TYPE_INT64},
                         {"static_unsigned", &statikU, RTTI_TYPE_UINT64}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.field->GetType(), c.want);
    EXPECT_FALSE(c.field->IsSerialize());
    EXPECT_EQ(c.field->GetEditFlags(), 1u);
  }
}

TEST(CoreFieldInstance, VirtualVectorOf64BitKeepsKindAndEditorFlags) {
  CoreVectorHolder holder;
  rtti::VectorFieldNative<long long> field(holder.Offset());
  EXPECT_EQ(field.GetType(), RTTI_TYPE_INT64_VECTOR);
  std::unique_ptr<CRTTIField> v(field.CreateVirtualField());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetType(), RTTI_TYPE_INT64_VECTOR);
  EXPECT_EQ(v->GetEditFlags(), field.GetEditFlags());
  EXPECT_EQ(v->GetEditFlags(), 0x1000002001ull);
}

TEST(CoreFieldInstance, DomArrayWithOnlyTheTypeAssignsEmptyVector) {
  CoreVectorHolder holder;
  holder.m_Values.push_back(5);
  rtti::VectorFieldNative<long long> field(holder.Offset());
  const char text[] = "[57]";
  dom::ReaderPtr reader = dom::CreateReader(text, sizeof(text) - 1);
  ASSERT_TRUE(reader->Parse());
  field.ReadFromDom(reader->GetRoot().GetArray(), &holder);
  EXPECT_TRUE(holder.m_Values.empty());
}

}  // namespace
