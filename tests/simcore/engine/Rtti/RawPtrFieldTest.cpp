#include <gtest/gtest.h>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "tests/simcore/engine/Rtti/ObjectIoFixtures.h"

namespace {

using qe::test::IoTestObject;

const CRTTIField* RawPtrTestTarget() { return IoTestObject::GetSTTI()->FindField("Target"); }

TEST(RawPtrFieldTest, TextFormsOfTheField) {
  IoTestObject owner, other;
  CRTTIField* field = const_cast<CRTTIField*>(RawPtrTestTarget());
  ASSERT_NE(field, nullptr);
  owner.m_Target = &other;
  const kvl::string_base<char> text = field->ToString(&owner);
  EXPECT_TRUE(field->CompareStringA(&owner, text.c_str()));

  IoTestObject copy;
  field->FromString(&copy, text.c_str());
  EXPECT_EQ(copy.m_Target, &other);  // addresses hold within one process

  field->FromString(&copy, "not an address");
  EXPECT_EQ(copy.m_Target, nullptr);
}

TEST(RawPtrFieldTest, YamlTextLoadsTheOwnersFieldsAndKeepsThePointer) {
  IoTestObject owner, other;
  owner.m_Target = &other;
  RawPtrTestTarget()->FromString(&owner, "---\nCount: 5\nLabel:\tx\n");
  EXPECT_EQ(owner.m_Count, 5);
  EXPECT_EQ(owner.m_Target, &other);
}

}  // namespace
