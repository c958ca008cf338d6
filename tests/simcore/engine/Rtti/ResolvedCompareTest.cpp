#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

namespace {

using ResolvedCompareIntField = CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>;

std::unique_ptr<CRTTI> ResolvedCompareClass(const char* name, CRTTI* base) {
  return std::make_unique<CRTTI>(name, CLASS_ID_UNREGISTERED, nullptr, base, nullptr, nullptr, false, false, false, 8,
                                 EMem::MEM_UNKNOWN, false, nullptr);
}

void ResolvedCompareAddField(CRTTI& cls, const char* name) {
  auto* f = new ResolvedCompareIntField(8);
  ASSERT_TRUE(f->Initialize(name, "", 1));
  cls.AddField(f);
}

std::string ResolvedCompareStr(const kvl::string_base<char>& r) { return std::string(r.c_str(), r.length()); }

// A derived class's comparison needs nothing copied from its base: once the field-table pass
// has run, its own my-and-base table carries the base's fields, so a difference in a base
// shows in the derived class's report too.
TEST(ResolvedCompareTest, DerivedReportShowsBaseFieldsAfterTheFieldTablePass) {
  std::unique_ptr<CRTTI> base1 = ResolvedCompareClass("r3.Cmp.Base", nullptr);
  std::unique_ptr<CRTTI> base2 = ResolvedCompareClass("r3.Cmp.Base", nullptr);
  ResolvedCompareAddField(*base1, "a");
  ResolvedCompareAddField(*base2, "a");
  ResolvedCompareAddField(*base2, "b");
  std::unique_ptr<CRTTI> derived1 = ResolvedCompareClass("r3.Cmp.Derived", base1.get());
  std::unique_ptr<CRTTI> derived2 = ResolvedCompareClass("r3.Cmp.Derived", base2.get());
  ResolvedCompareAddField(*derived1, "d");
  ResolvedCompareAddField(*derived2, "d");

  EXPECT_EQ(ResolvedCompareStr(derived1->ClassWriterCompare(derived1.get(), derived2.get(), *derived2)), "");

  for (CRTTI* c : {base1.get(), base2.get(), derived1.get(), derived2.get()}) c->ResolveMyAndBaseFields();
  // The derived classes' own fields still agree; only the table differs, and it comes first.
  const std::string derivedReport =
      ResolvedCompareStr(derived1->ClassWriterCompare(derived1.get(), derived2.get(), *derived2));
  EXPECT_EQ(derivedReport.rfind("Vector size mismatch in m_MyAndBaseFields\n", 0), 0u) << derivedReport;
  EXPECT_EQ(derivedReport.find("m_Fields\n"), std::string::npos) << derivedReport;
  const std::string baseReport = ResolvedCompareStr(base1->ClassWriterCompare(base1.get(), base2.get(), *base2));
  EXPECT_EQ(baseReport.rfind("Vector size mismatch in m_Fields\n", 0), 0u) << baseReport;
  EXPECT_NE(baseReport.find("m_MyAndBaseFields"), std::string::npos) << baseReport;
}

// Equal chains stay equal through the pass, for the derived class as for its base.
TEST(ResolvedCompareTest, EqualChainsCompareEqualAfterTheFieldTablePass) {
  std::unique_ptr<CRTTI> base1 = ResolvedCompareClass("r3.Cmp.EqBase", nullptr);
  std::unique_ptr<CRTTI> base2 = ResolvedCompareClass("r3.Cmp.EqBase", nullptr);
  std::unique_ptr<CRTTI> derived1 = ResolvedCompareClass("r3.Cmp.EqDerived", base1.get());
  std::unique_ptr<CRTTI> derived2 = ResolvedCompareClass("r3.Cmp.EqDerived", base2.get());
  for (CRTTI* c : {base1.get(), base2.get()}) ResolvedCompareAddField(*c, "a");
  for (CRTTI* c : {derived1.get(), derived2.get()}) ResolvedCompareAddField(*c, "d");
  for (CRTTI* c : {base1.get(), base2.get(), derived1.get(), derived2.get()}) c->ResolveMyAndBaseFields();
  EXPECT_EQ(ResolvedCompareStr(derived1->ClassWriterCompare(derived1.get(), derived2.get(), *derived2)), "");
  EXPECT_EQ(ResolvedCompareStr(base1->ClassWriterCompare(base1.get(), base2.get(), *base2)), "");
}

}  // namespace
