#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedEngineNativeScript.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiFieldRegistration.h"
#include "tests/support/ExpectLog.h"

namespace {

struct FaScriptPart : CRTTIObject {
  int i = 0;
  bool b = false;
  rtti::StringVector list;
};

// An engine object whose script part is a separate object.
struct FaSplitObject : CRTTIObject {
  FaScriptPart script;
  int i = 0;
  CRTTIObject* GetScriptRTTIObject() override { return &script; }
  const CRTTIObject* GetScriptRTTIObject() const override { return &script; }
};

int ScriptOffsetOfInt() {
  FaScriptPart p;
  return static_cast<int>(reinterpret_cast<const char*>(&p.i) - reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&p)));
}

TEST(ScriptFieldTest, EngineScriptFieldAlwaysReadsTheScriptPart) {
  FaSplitObject obj;
  obj.i = 1;
  obj.script.i = 2;
  CRTTIFieldTypedEngineNativeScript<int, CRTTIFieldTyped<int>> field(ScriptOffsetOfInt());
  ASSERT_FALSE(field.IsGamescript());
  EXPECT_EQ(std::string(field.ToString(&obj).c_str()), "2");
  field.FromString(&obj, "9");
  EXPECT_EQ(obj.script.i, 9);
  EXPECT_EQ(obj.i, 1);
  // A plain object is its own script part.
  FaScriptPart own;
  field.FromString(&own, "4");
  EXPECT_EQ(own.i, 4);
  unsigned offset = 0, size = 0;
  EXPECT_TRUE(field.GetDataRange(&offset, &size));
  EXPECT_EQ(offset, static_cast<unsigned>(ScriptOffsetOfInt()));
  EXPECT_EQ(size, sizeof(int));
}

bool ScriptRefuseNegative(CRTTIObject*, const int& v) { return v >= 0; }

TEST(ScriptFieldTest, StaticFieldIsSharedAndMayRefuse) {
  int storage = 3;
  CRTTIFieldStaticTypedEngineNativeScript<int> field(&storage, nullptr, &ScriptRefuseNegative);
  ASSERT_TRUE(field.Initialize("m_Shared", "f:EDIT;", 1));
  EXPECT_FALSE(field.IsSerialize());
  FaScriptPart a, b;
  field.FromString(&a, "8");
  EXPECT_EQ(std::string(field.ToString(&b).c_str()), "8");
  field.FromString(&b, "-1");
  EXPECT_EQ(storage, 8);

  char buf[8];
  EXPECT_EQ(field.ToBuffer(&a, buf, 3), 0);
  ASSERT_EQ(field.ToBuffer(&a, buf, 8), 4);
  storage = 0;
  EXPECT_EQ(field.FromBuffer(&b, buf), 4);
  EXPECT_EQ(storage, 8);
  EXPECT_EQ(field.GetProperty(&a), nullptr);
  unsigned offset = 77;
  EXPECT_FALSE(field.GetDataRange(&offset, nullptr));
  EXPECT_EQ(offset, 77u);
}

TEST(ScriptFieldTest, StaticBoolReadsAnyNonZeroByteAsTrue) {
  bool storage = false;
  CRTTIFieldStaticTypedEngineNativeScript<bool> field(&storage);
  FaScriptPart obj;
  const char byte = 2;
  EXPECT_EQ(field.FromBuffer(&obj, &byte), 1);
  EXPECT_TRUE(storage);
  char out = 9;
  ASSERT_EQ(field.ToBuffer(&obj, &out, 1), 1);
  EXPECT_EQ(out, 1);
}

TEST(ScriptFieldTest, DummyFieldsHoldNothing) {
  FaScriptPart obj;
  CRTTIFieldDummyTypedEngineNativeScript<float, CRTTIFieldTyped<float>> f;
  EXPECT_FALSE(f.IsSerialize());
  f.FromString(&obj, "2.5");
  EXPECT_EQ(std::string(f.ToString(&obj).c_str()), "0.000000");
  char buf[16];
  std::memset(buf, 'x', sizeof(buf));
  EXPECT_EQ(f.ToBuffer(&obj, buf, 16), 0);
  EXPECT_EQ(buf[0], 'x');
  EXPECT_EQ(f.FromBuffer(&obj, buf), 0);
  EXPECT_EQ(f.GetBufferDataSize(&obj), 0);
  EXPECT_EQ(f.GetProperty(&obj), nullptr);
  EXPECT_FALSE(f.GetDataRange(nullptr, nullptr));

  CRTTIFieldDummyTypedEngineNativeScript<quat, CRTTIFieldTyped<quat>> q;
  quat qv(1.f, 2.f, 3.f, 4.f);
  q.Get(&obj, qv);
  EXPECT_EQ(qv, quat(0.f, 0.f, 0.f, 1.f));
  CRTTIFieldDummyTypedEngineNativeScript<kvl::string_base<char>, CRTTIFieldString> s;
  kvl::string_base<char> text("old");
  s.Get(&obj, text);
  EXPECT_EQ(text.length(), 0u);
}

// --- Registration

CRTTI MakeScriptTestClass(const char* name) {
  return CRTTI(name, CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, false, false, false, 8,
               EMem::MEM_UNKNOWN, false, nullptr);
}

TEST(ScriptFieldTest, ScriptRegistrationAddsTheScriptFlag) {
  CRTTI cls = MakeScriptTestClass("FaScriptReg");
  CRTTIField* field = RegisterNativeScriptBoolField(&cls, 0, nullptr, nullptr, "f:EDIT;", "m_Flag", 1);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->IsGamescript());
  EXPECT_TRUE(field->IsEditable());
  EXPECT_EQ(field->GetType(), RTTI_TYPE_BOOL);
  EXPECT_EQ(cls.FindField("m_Flag"), field);
}

TEST(ScriptFieldTest, StringListRegistrationMakesANativeList) {
  CRTTI cls = MakeScriptTestClass("FaListReg");
  CRTTIField* field = RegisterNativeStringVectorField(&cls, 16, "m_Names", "f:EDIT;e:EDIT;");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetType(), RTTI_TYPE_STRING_VECTOR);
  EXPECT_FALSE(field->IsGamescript());
  EXPECT_EQ(cls.GetFields().size(), 1u);
  unsigned offset = 0;
  EXPECT_TRUE(field->GetDataRange(&offset, nullptr));
  EXPECT_EQ(offset, 16u);
}

TEST(ScriptFieldTest, MalformedRegistrationMetadataIsFatal) {
  CRTTI cls = MakeScriptTestClass("FaBadReg");
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Fatal, 1);
  qe::test::FatalThrows fatalThrows;
  EXPECT_THROW(RegisterNativeScriptBoolField(&cls, 0, nullptr, nullptr, "f EDIT;", "m_Bad", 1), qe::test::FatalError);
  ASSERT_EQ(expect.count(), 1);
  EXPECT_NE(expect.messages()[0].find("RTTI FATAL ERROR FaBadReg.m_Bad: f EDIT;"), std::string::npos);
  EXPECT_TRUE(cls.GetFields().empty());
}

TEST(ScriptFieldTest, NativeHelpersAddPlainMemberFields) {
  CRTTI cls = MakeScriptTestClass("FaNativeReg");
  struct Case {
    const char* name;
    CRTTIField* field;
    ERTTIType type;
  };
  const Case cases[] = {
      {"m_Int", cls.AddNativeFieldInt(8, "m_Int", "f:EDIT;e:EDIT;"), RTTI_TYPE_INT},
      {"m_UInt", cls.AddNativeFieldUInt(12, "m_UInt", "f:EDIT;"), RTTI_TYPE_UINT},
      {"m_Float", cls.AddNativeFieldFloat(16, "m_Float", "f:EDIT;"), RTTI_TYPE_FLOAT},
      {"m_Vec2", cls.AddNativeFieldVec2(20, "m_Vec2", "f:EDIT;"), RTTI_TYPE_VEC2},
      {"m_Vec4", cls.AddNativeFieldVec4(28, "m_Vec4", "f:EDIT;"), RTTI_TYPE_VEC4},
      {"m_Bool", cls.AddNativeFieldBool(44, "m_Bool", "f:EDIT;"), RTTI_TYPE_BOOL},
      {"m_Text", cls.AddNativeFieldString(48, "m_Text", "f:EDIT;"), RTTI_TYPE_STRING},
  };
  EXPECT_EQ(cls.GetFields().size(), 7u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.field, nullptr);
    EXPECT_EQ(cls.FindField(c.name), c.field);
    EXPECT_EQ(c.field->GetType(), c.type);
    EXPECT_TRUE(c.field->IsEditable());
    EXPECT_FALSE(c.field->IsGamescript());
  }
  unsigned offset = 0;
  EXPECT_TRUE(cases[0].field->GetDataRange(&offset, nullptr));
  EXPECT_EQ(offset, 8u);
}

TEST(ScriptFieldTest, FieldMakerAddsNothing) {
  std::unique_ptr<CRTTIFieldStringNative> field(CRTTIFieldStringNative::Create(24));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetType(), RTTI_TYPE_STRING);
  EXPECT_EQ(field->GetMemberOffset(), 24);
}

}  // namespace
