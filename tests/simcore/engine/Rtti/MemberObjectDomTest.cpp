#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/IPtrResolver.h"
#include "simcore/engine/Rtti/MemberObjectDom.h"
#include "tests/simcore/engine/Rtti/ObjectIoFixtures.h"
#include "tests/support/ExpectLog.h"

namespace {

using qe::test::IoTestObject;

std::string MemberCountField(int value) {
  const CRTTIField* f = IoTestObject::GetSTTI()->FindField("Count");
  return "{\"Count\": [" + std::to_string(static_cast<int>(f->GetType())) + ", " + std::to_string(value) + "]}";
}

// A member whose stored fields hold pointers: "Inline" stores an object inline under an
// id, "Target" refers to an id. It reports both to the resolver as pointer fields do.
class MemberPtrProbe : public IoTestObject {
 public:
  void LoadFields(const dom::IReader::Object& in, IPtrResolver& resolver, bool, MissingFieldCallback) override {
    ++m_Loads;
    if (in.HasMember("Inline")) resolver.CreateObject(kvl::string_base<char>("IoTestObject"), in["Inline"].GetInt64());
    if (in.HasMember("Target"))
      resolver.ResolvePtr(this, IoTestObject::GetSTTI()->FindField("Target"), in["Target"].GetInt64());
  }
  int m_Loads = 0;
};

class MemberRecordingResolver : public IPtrResolver {
 public:
  void ResolvePtr(CRTTIObject* owner, CRTTIField const*, long long id) override {
    m_Owners.push_back(owner);
    m_Ids.push_back(id);
  }
  void ResolvePtrs(CRTTIObject*, CRTTIField const*, IdVector const&) override {}
  std::vector<CRTTIObject*> m_Owners;
  std::vector<long long> m_Ids;
};

TEST(MemberObjectDom, KeysDecideWhatIsRead) {
  struct Case {
    const char* name;
    std::string text;
    int wantCount;
  };
  const Case kCases[] = {
      {"other_class_still_loads", "{\"class\": \"SomethingElse\", \"fields\": " + MemberCountField(7) + "}", 7},
      {"neither_key", "{\"klass\": \"IoTestObject\", \"values\": " + MemberCountField(7) + "}", 1},
      {"capitalised_key_ignored", "{\"Fields\": " + MemberCountField(7) + "}", 1},
      {"second_fields_loads_again", "{\"fields\": " + MemberCountField(3) + ", \"fields\": " + MemberCountField(9) + "}",
       9},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    IoTestObject member;
    EXPECT_TRUE(rtti::ReadMemberObjectFromDomText(c.text.c_str(), &member));
    EXPECT_EQ(member.m_Count, c.wantCount);
    EXPECT_STREQ(member.GetClassNameA(), "IoTestObject");
  }
}

TEST(MemberObjectDom, BadInputFailsWithOneError) {
  IoTestObject member;
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(rtti::ReadMemberObjectFromDomText("{\"fields\": ", &member));
  }
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(rtti::ReadMemberObjectFromDomText("[1, 2]", &member));
  }
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(rtti::ReadMemberObjectFromDomText("{\"fields\": {}}", nullptr));
  }
  EXPECT_EQ(member.m_Count, 1);
}

// Pointer fields of a member read without an outer load used to report to a resolver that
// was dropped unresolved, leaving them unset; now they are resolved before it goes.
TEST(MemberObjectDom, PointersOfMemberAreResolvedWithoutOuterLoad) {
  MemberPtrProbe member;
  ASSERT_TRUE(rtti::ReadMemberObjectFromDomText("{\"class\": \"IoTestObject\", \"fields\": {\"Inline\": 42, \"Target\": 42}}",
                                                &member));
  ASSERT_EQ(member.m_Loads, 1);
  ASSERT_NE(member.m_Target, nullptr);
  EXPECT_STREQ(member.m_Target->GetClassNameA(), "IoTestObject");
  delete member.m_Target;  // stored inline: the member's owner owns it
}

TEST(MemberObjectDom, PointersOfMemberGoToTheOuterResolver) {
  MemberPtrProbe member;
  MemberRecordingResolver outer;
  ASSERT_TRUE(rtti::ReadMemberObjectFromDomText("{\"fields\": {\"Target\": 17}}", &member, &outer));
  ASSERT_EQ(outer.m_Ids.size(), 1u);
  EXPECT_EQ(outer.m_Ids[0], 17);
  EXPECT_EQ(outer.m_Owners[0], &member);
  EXPECT_EQ(member.m_Target, nullptr);  // set when the outer load resolves
}

}  // namespace
