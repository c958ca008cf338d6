#include <gtest/gtest.h>

#include "simcore/engine/Rtti/CRTTI.h"
#include "tests/simcore/engine/Rtti/ObjectIoFixtures.h"

namespace {

IGSObject* CopyTestScript(int n) {
  return reinterpret_cast<IGSObject*>(static_cast<std::uintptr_t>(0x100 * n));
}

using qe::test::IoTestBase;
using qe::test::IoTestObject;

TEST(ObjectCopyTest, CopyFieldsCopiesTheSharedClassChain) {
  IoTestObject a, b;
  b.m_Count = 99;
  b.m_BaseValue = 5;
  b.m_Label = "copied";
  EXPECT_TRUE(a.CopyFields(&b, false));
  EXPECT_EQ(a.m_Count, 99);
  EXPECT_EQ(a.m_BaseValue, 5);
  EXPECT_STREQ(a.m_Label.c_str(), "copied");
}

TEST(ObjectCopyTest, CopyFieldsFromABaseObjectCopiesOnlyBaseFields) {
  IoTestObject a;
  IoTestBase base;
  base.m_BaseValue = -2;
  a.m_Count = 4;
  EXPECT_TRUE(a.CopyFields(&base, false));
  EXPECT_EQ(a.m_BaseValue, -2);
  EXPECT_EQ(a.m_Count, 4);
  EXPECT_FALSE(a.CopyFields(nullptr, false));
}

TEST(ObjectCopyTest, ExchangeStaysOnTheScriptChainWhileCopyReachesTheNativeClass) {
  qe::test::IoScriptedList a, b;
  a.m_Script = CopyTestScript(1);
  b.m_Script = CopyTestScript(2);
  a.m_Own = CopyTestScript(3);
  b.m_Own = CopyTestScript(4);
  EXPECT_TRUE(a.ExchangePointerFields(&b));
  EXPECT_EQ(a.m_Own, CopyTestScript(4));
  EXPECT_EQ(b.m_Own, CopyTestScript(3));
  EXPECT_EQ(a.m_Script, CopyTestScript(1));  // native class field untouched
  EXPECT_EQ(b.m_Script, CopyTestScript(2));
  EXPECT_TRUE(a.CopyPointerFields(&b));
  EXPECT_EQ(a.m_Script, CopyTestScript(2));
  EXPECT_EQ(a.m_Own, CopyTestScript(3));
}

}  // namespace
