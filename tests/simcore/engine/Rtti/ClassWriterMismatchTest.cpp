#include <gtest/gtest.h>

#include <string>

#include "simcore/engine/CBS/Prefab/ClassWriterMismatch.h"
#include "tests/simcore/engine/Rtti/ObjectIoFixtures.h"

namespace {

using qe::test::IoTestBase;
using qe::test::IoTestList;
using qe::test::IoTestObject;

TEST(ClassWriterMismatchTest, ClassPointersAndNames) {
  struct Case {
    const char* name;
    const CRTTI* lhs;
    const CRTTI* rhs;
    std::string want;
  };
  const Case cases[] = {
      {"both_null", nullptr, nullptr, ""},
      {"one_null", IoTestList::GetSTTI(), nullptr, "Mismatch in rtti pointers m_Base\n"},
      {"same", IoTestList::GetSTTI(), IoTestList::GetSTTI(), ""},
      {"different", IoTestList::GetSTTI(), IoTestBase::GetSTTI(),
       "Mismatch in class names m_Base, LHS: IoTestList, RHS: IoTestBase\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvl::string_base<char> diff;
    AppendRttiMismatch(diff, "m_Base", c.lhs, c.rhs);
    EXPECT_EQ(std::string(diff.c_str()), c.want);
  }
}

TEST(ClassWriterMismatchTest, FieldNamesThenOwnerClasses) {
  const CRTTIField* count = IoTestObject::GetSTTI()->FindField("Count");
  const CRTTIField* items = IoTestList::GetSTTI()->FindField("Items");
  ASSERT_NE(count, nullptr);
  ASSERT_NE(items, nullptr);
  kvl::string_base<char> diff;
  AppendFieldMismatch(diff, "f", count, items);
  EXPECT_EQ(std::string(diff.c_str()),
            "Mismatch in field names f, LHS: Count, RHS: Items\n"
            "Mismatch in class names f, LHS: IoTestObject, RHS: IoTestList\n");
  kvl::string_base<char> one;
  AppendFieldMismatch(one, "g", nullptr, items);
  EXPECT_EQ(std::string(one.c_str()), "Mismatch in field pointers g\n");
}

}  // namespace
