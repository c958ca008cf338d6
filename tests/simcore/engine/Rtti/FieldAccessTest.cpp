#include <gtest/gtest.h>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "tests/simcore/engine/Rtti/ObjectIoFixtures.h"

namespace {

using qe::test::IoTestObject;

TEST(FieldAccess, GetterFindsTypedFieldOrLeavesOutputAlone) {
  IoTestObject obj;
  obj.m_Count = 4;
  struct Case {
    const char* name;
    const char* field;
    bool found;
    int want;
  };
  constexpr Case kCases[] = {
      {"own_field", "Count", true, 4},
      {"base_field", "BaseValue", true, 11},
      {"unknown", "Missing", false, -7},
      {"former_name_not_used", "OldCount", false, -7},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    int out = -7;
    const CRTTIFieldTyped<int>* f = obj.GetFieldInt(c.field, out);
    EXPECT_EQ(f != nullptr, c.found);
    EXPECT_EQ(out, c.want);
  }
}

TEST(FieldAccess, FieldOfAnotherValueTypeIsNotTouched) {
  IoTestObject obj;
  double wide = -1.0;
  EXPECT_EQ(obj.GetFieldDouble("Scale", wide), nullptr);  // a float field
  EXPECT_EQ(wide, -1.0);
  EXPECT_EQ(obj.SetFieldFloat("Count", 3.5f), nullptr);
  EXPECT_EQ(obj.m_Count, 1);
  float scale = 0.f;
  EXPECT_NE(obj.GetFieldFloat("Scale", scale), nullptr);
  EXPECT_EQ(scale, 0.5f);
}

TEST(FieldAccess, SetterWritesThroughTheField) {
  IoTestObject obj;
  const CRTTIFieldTyped<int>* f = obj.SetFieldInt("Count", 9);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->GetName(), "Count");
  EXPECT_EQ(obj.m_Count, 9);
  EXPECT_EQ(obj.SetFieldInt("Missing", 2), nullptr);
  EXPECT_EQ(obj.m_Count, 9);
}

TEST(FieldAccess, AliasesAreSearchedAfterCurrentNames) {
  IoTestObject obj;
  const CRTTIField* count = obj.FindField("Count");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(obj.FindFieldIncludingAliases("OldCount"), count);
  EXPECT_EQ(obj.FindFieldIncludingAliases(kvl::string_view_base<char>("OldCountXYZ", 8)), count);
  EXPECT_EQ(obj.FindFieldIncludingAliases(""), nullptr);
  EXPECT_EQ(obj.FindFieldIncludingAliases(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(obj.FindField("OldCount"), nullptr);
  EXPECT_EQ(obj.FindFieldPString(count->GetPName()), count);
}

// An object with one dynamic field beside its class's fields; the interned-name lookup can
// answer with a different field to show which path was taken.
class AccessDynamicObject : public IoTestObject {
 public:
  AccessDynamicObject() {
    m_Dynamic.Initialize("DynOnly", "", 0);
    m_Interned.Initialize("DynOnly", "", 0);
  }
  void GetDynamicFields(kvl::vector<const CRTTIField*>& out) const override { out.push_back(&m_Dynamic); }
  const CRTTIField* FindInDynamicFields(const kvl::pstring& name) const override {
    return name == m_Interned.GetPName() ? &m_Interned : nullptr;
  }
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> m_Dynamic{0};
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> m_Interned{0};
};

TEST(FieldAccess, DynamicFieldsAfterClassFields) {
  AccessDynamicObject obj;
  EXPECT_EQ(obj.FindFieldDynamic("DynOnly"), &obj.m_Dynamic);
  EXPECT_EQ(obj.FindFieldDynamic(kvl::string_view_base<char>("DynOnlyX", 7)), &obj.m_Dynamic);
  EXPECT_EQ(obj.FindFieldDynamic(obj.m_Dynamic.GetPName()), &obj.m_Interned);
  EXPECT_EQ(obj.FindFieldDynamic("Count"), obj.FindField("Count"));
  EXPECT_EQ(obj.FindFieldDynamic("Nothing"), nullptr);
  EXPECT_EQ(obj.FindField("DynOnly"), nullptr);
}

TEST(FieldAccess, LocalFieldListsEndWithDynamicFields) {
  AccessDynamicObject obj;
  const CRTTI* cls = IoTestObject::GetSTTI();
  kvl::vector<const CRTTIField*> local;
  local.push_back(nullptr);  // replaced
  obj.GetLocalFields(local);
  ASSERT_EQ(local.size(), cls->GetFields().size() + 1);
  EXPECT_EQ(local.front(), cls->GetFields().front());
  EXPECT_EQ(local.back(), &obj.m_Dynamic);

  kvl::vector<const CRTTIField*> all;
  all.push_back(nullptr);  // kept
  obj.GetAllLocalFields(all);
  EXPECT_EQ(all.front(), nullptr);
  EXPECT_EQ(all.back(), &obj.m_Dynamic);
  EXPECT_GT(all.size(), local.size());  // the base class's field too
}

TEST(FieldAccess, WithoutDynamicObjectEveryFieldIsChanged) {
  IoTestObject obj;
  const CRTTIField* count = obj.FindField("Count");
  obj.SetFieldChangedFlag(count, false);
  EXPECT_TRUE(obj.IsFieldChanged(count));
  EXPECT_TRUE(obj.IsFieldChanged(nullptr));
  const auto connected = obj.FindConnectedField(nullptr, "Count");
  EXPECT_EQ(connected.first, &obj);
  EXPECT_EQ(connected.second, count);
  EXPECT_EQ(obj.FindConnectedField(count, "Missing").second, nullptr);
}

}  // namespace
