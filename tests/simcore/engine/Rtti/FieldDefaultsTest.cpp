#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/simcore/engine/Rtti/ClassCoreTestFields.h"

namespace rc_def {

class DefHolder : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(DefHolder)
 public:
  int m_Count = 42;
  int m_Ptr = 0;
  kvl::string_base<char> m_Text;
};

}  // namespace rc_def

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<rc_def::DefHolder>, rc_def::DefHolder, CRTTIObject, 0x7D30, EMem::MEM_UNKNOWN)

void rc_def::DefHolder::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new rc_test::IntMemberField<DefHolder>(&DefHolder::m_Count), "m_Count", "", 0);
  rtti::RegisterField(rtti, new rc_test::IntMemberField<DefHolder>(&DefHolder::m_Ptr, RTTI_TYPE_PTRVECTOR), "m_Ptr",
                      "", 0);
  rtti::RegisterField(rtti, new rc_test::StringMemberField<DefHolder>(&DefHolder::m_Text), "m_Text", "", 0);
}

namespace {

using rc_def::DefHolder;

CRTTIField* DefField(const char* name) { return const_cast<CRTTIField*>(DefHolder::GetSTTI()->FindField(name)); }

TEST(FieldDefaults, DefaultObjectServesClassesWithoutAnEntry) {
  CRTTIField* count = DefField("m_Count");
  const CRTTI* cls = DefHolder::GetSTTI();
  // CRTTIObject allows default objects, so DefHolder has one holding 42.
  EXPECT_TRUE(count->HasDefaultValue(cls));
  CRTTIField::Variant v;
  ASSERT_TRUE(count->GetDefaultValue(cls, v));
  EXPECT_EQ(v.Get<int>(), 42);
  // A pointer-vector field has no variant form: no default without an entry.
  EXPECT_FALSE(DefField("m_Ptr")->HasDefaultValue(cls));
  EXPECT_FALSE(count->HasDefaultValue(nullptr));
}

TEST(FieldDefaults, ScriptClassDefaultsFollowTheNativeChain) {
  rc_test::IntMemberField<DefHolder> local(&DefHolder::m_Count);
  ASSERT_TRUE(local.Initialize("m_Count", "", 0));
  local.SetOwnerClass(DefHolder::GetSTTI());
  CRTTIField* count = &local;
  auto script = std::make_unique<CRTTI>("RcDefScript", CLASS_ID_UNREGISTERED, nullptr, nullptr, DefHolder::GetSTTI(),
                                        nullptr, false, false, false, 8, EMem::MEM_UNKNOWN, false, nullptr);
  script->InitializeClassId(0x11200);
  CRTTIField::Variant v;
  // Without entries the native class's default object answers.
  ASSERT_TRUE(count->GetDefaultValue(script.get(), v));
  EXPECT_EQ(v.Get<int>(), 42);
  EXPECT_TRUE(count->SetDefaultValue(DefHolder::GetSTTI(), 5));
  ASSERT_TRUE(count->GetDefaultValue(script.get(), v));
  EXPECT_EQ(v.Get<int>(), 5);
  EXPECT_TRUE(count->SetDefaultValue(script.get(), 6));
  ASSERT_TRUE(count->GetDefaultValue(script.get(), v));
  EXPECT_EQ(v.Get<int>(), 6);
}

TEST(FieldDefaults, LongStringDefaultRestoresAsTextNotStringObjectBytes) {
  CRTTIField* text = DefField("m_Text");
  const CRTTI* cls = DefHolder::GetSTTI();
  text->SetDefaultValue(cls, kvl::string_const<char>("a default longer than seven characters"));
  DefHolder obj;
  obj.m_Text = kvl::string_base<char>("old");
  text->RestoreDefaultValue(cls, &obj);
  EXPECT_STREQ(obj.m_Text.c_str(), "a default longer than seven characters");
}

TEST(FieldDefaults, NoDefaultLeavesTheObjectUntouched) {
  auto bare = std::make_unique<CRTTI>("RcDefBare", CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, false,
                                      false, false, 8, EMem::MEM_UNKNOWN, false, nullptr);
  rc_test::IntMemberField<DefHolder> field(&DefHolder::m_Count);
  ASSERT_TRUE(field.Initialize("m_Count", "", 0));
  field.SetOwnerClass(bare.get());
  DefHolder obj;
  obj.m_Count = 3;
  field.RestoreDefaultValue(bare.get(), &obj);
  EXPECT_EQ(obj.m_Count, 3);
  EXPECT_FALSE(field.HasDefaultValue(bare.get()));
}

TEST(FieldDefaults, SignedAndUnsignedTextDefaults) {
  rc_test::IntMemberField<DefHolder> field(&DefHolder::m_Count);
  field.Initialize("m_Count", "", 0);
  const CRTTI* cls = DefHolder::GetSTTI();
  EXPECT_FALSE(field.SetDefaultValueSigned(cls, ""));
  EXPECT_TRUE(field.SetDefaultValueSigned(cls, "-12"));
  CRTTIField::Variant v;
  ASSERT_TRUE(field.GetDefaultValue(cls, v));
  EXPECT_EQ(v.Get<int>(), -12);
  EXPECT_FALSE(field.SetDefaultValueUnsigned(cls, "4294967295"));
  ASSERT_TRUE(field.GetDefaultValue(cls, v));
  EXPECT_EQ(v.Get<unsigned>(), 4294967295u);
}

}  // namespace
