#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"

namespace {

std::string VfcCompare(const CRTTIField& lhs, const CRTTIField& rhs) {
  const kvl::string_base<char> r = lhs.ClassWriterCompare(nullptr, nullptr, rhs);
  return std::string(r.c_str(), r.length());
}

std::size_t VfcCount(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST(VirtualFieldCompareTest, EqualListsGiveNothingAndListsAreCompared) {
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> dest(8);
  ASSERT_TRUE(dest.Initialize("value", "", 1));
  std::unique_ptr<CRTTIField> a(dest.CreateVirtualField());
  std::unique_ptr<CRTTIField> b(dest.CreateVirtualField());
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(a->AddVirtualFieldDestination(&dest, 0, nullptr));
  ASSERT_TRUE(b->AddVirtualFieldDestination(&dest, 0, nullptr));
  EXPECT_EQ(VfcCompare(*a, *b), "");
  ASSERT_TRUE(b->AddVirtualFieldDestination(&dest, 1, nullptr));
  EXPECT_NE(VfcCompare(*a, *b).find("Vector size mismatch in m_Destinations\n"), std::string::npos);
}

TEST(VirtualFieldCompareTest, OtherKindEndsEachLevelWithItsInstanceLine) {
  CRTTIFieldEnumNative<int, int> enumDest(8, nullptr, nullptr, "");
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> intDest(8);
  std::unique_ptr<CRTTIField> lhs(enumDest.CreateVirtualField());
  std::unique_ptr<CRTTIField> rhs(intDest.CreateVirtualField());
  ASSERT_TRUE(lhs && rhs);
  const std::string report = VfcCompare(*lhs, *rhs);
  const std::size_t enumLine = report.find("RHS is not an instance of CRTTIFieldEnumT<T> class\n");
  const std::size_t virtualLine = report.find("RHS is not an instance of CRTTIFieldVirtual_TEnum class\n");
  ASSERT_NE(enumLine, std::string::npos);
  ASSERT_NE(virtualLine, std::string::npos);
  EXPECT_LT(enumLine, virtualLine);
  EXPECT_EQ(VfcCount(report, "Mismatch in type!"), 3u);  // core, enum and virtual levels
  EXPECT_EQ(report.find("m_Destinations"), std::string::npos);
  const std::string tail = "RHS is not an instance of CRTTIFieldVirtual_TEnum class\n";
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

}  // namespace

namespace {

// Plain kinds report the exposure rule even after a flag mismatch; enum kinds stop first.
TEST(VirtualDestinationCheckTest, PlainKindsCheckExposureWhateverTheFlags) {
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> exposed(8);
  ASSERT_TRUE(exposed.Initialize("shown", "f:EXPOSE;", 1));
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> replicated(8);
  ASSERT_TRUE(replicated.Initialize("shown", "f:EXPOSE|REPLICATE;", 1));
  std::unique_ptr<CRTTIField> v(exposed.CreateVirtualField());
  ASSERT_TRUE(v->Initialize("shown", "f:EXPOSE;", 0x08));
  ASSERT_TRUE(v->OverwriteVirtualFieldFlags(&exposed));
  ASSERT_TRUE(v->AddVirtualFieldDestination(&exposed, 0, nullptr));
  kvl::string_base<char> errors;
  EXPECT_FALSE(v->AddVirtualFieldDestination(&replicated, 1, &errors));
  EXPECT_STREQ(errors.c_str(),
               "Rtti flags don't match 0x10!\n"
               "Virtual field leading to purely exposed field cannot have more than 1 destination! "
               "Dest_field 'shown' in sub_object 1\n");

  CRTTIFieldEnumNative<int, int> enumExposed(8, nullptr, nullptr, "");
  ASSERT_TRUE(enumExposed.Initialize("mode", "f:EXPOSE;", 1));
  CRTTIFieldEnumNative<int, int> enumReplicated(8, nullptr, nullptr, "");
  ASSERT_TRUE(enumReplicated.Initialize("mode", "f:EXPOSE|REPLICATE;", 1));
  std::unique_ptr<CRTTIField> e(enumExposed.CreateVirtualField());
  ASSERT_TRUE(e->Initialize("mode", "f:EXPOSE;", 0x08));
  ASSERT_TRUE(e->OverwriteVirtualFieldFlags(&enumExposed));
  ASSERT_TRUE(e->AddVirtualFieldDestination(&enumExposed, 0, nullptr));
  errors = kvl::string_base<char>();
  EXPECT_FALSE(e->AddVirtualFieldDestination(&enumReplicated, 1, &errors));
  EXPECT_STREQ(errors.c_str(), "Rtti flags don't match 0x10!\n");
}

}  // namespace
