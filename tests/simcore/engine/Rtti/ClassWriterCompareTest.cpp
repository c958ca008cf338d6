#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "simcore/engine/Rtti/ClassWriterCompare.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

namespace {

using rtti::cwc::Report;

std::unique_ptr<CRTTI> MakeCompareClass(const char* name) {
  return std::make_unique<CRTTI>(name, CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, false, false, false,
                                 8, EMem::MEM_UNKNOWN, false, nullptr);
}

// An owned element with its own comparison: one member, "m_Type".
struct CwcTypedItem {
  int type = 0;
  Report ClassWriterCompare(const CRTTI*, const CRTTI*, const CwcTypedItem& other) const {
    Report r;
    if (type != other.type) rtti::cwc::AppendMismatch(r, "m_Type");
    return r;
  }
};

std::string CwcStr(const Report& r) { return std::string(r.c_str(), r.length()); }

TEST(ClassWriterCompareTest, LongerVectorGivesOnlyTheSizeLine) {
  CwcTypedItem a, b, c, d;
  const std::vector<const CwcTypedItem*> three{&a, &b, &c};
  const std::vector<const CwcTypedItem*> four{&a, &b, &c, &d};
  Report report;
  rtti::cwc::CompareOwnedVector(report, "m_Fields", nullptr, nullptr, three, four);
  EXPECT_EQ(CwcStr(report), "Vector size mismatch in m_Fields\n");
}

TEST(ClassWriterCompareTest, DifferingElementGivesItsLinesThenTheElementLine) {
  CwcTypedItem a, b, other;
  other.type = 5;
  const std::vector<const CwcTypedItem*> lhs{&a, &b, nullptr};
  const std::vector<const CwcTypedItem*> rhs{&a, &other, &a};
  Report report;
  rtti::cwc::CompareOwnedVector(report, "m_Fields", nullptr, nullptr, lhs, rhs);
  EXPECT_EQ(CwcStr(report),
            "Mismatch in m_Type\nMismatch in m_Fields element 1\n"
            "Mismatch in pointers\nMismatch in m_Fields element 2\n");
}

TEST(ClassWriterCompareTest, ClassPointersCompareByName) {
  std::unique_ptr<CRTTI> first = MakeCompareClass("fe.Cwc.Same");
  std::unique_ptr<CRTTI> second = MakeCompareClass("fe.Cwc.Same");
  std::unique_ptr<CRTTI> other = MakeCompareClass("fe.Cwc.Other");
  struct Case { const char* name; const CRTTI* lhs; const CRTTI* rhs; const char* want; };
  const Case cases[] = {
      {"both_null", nullptr, nullptr, ""},
      {"one_null", first.get(), nullptr, "Mismatch in rtti pointers m_pBaseClass\n"},
      {"same_name", first.get(), second.get(), ""},
      {"other_name", first.get(), other.get(),
       "Mismatch in class names m_pBaseClass, LHS: fe.Cwc.Same, RHS: fe.Cwc.Other\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Report report;
    rtti::cwc::CompareClassPtr(report, "m_pBaseClass", c.lhs, c.rhs);
    EXPECT_EQ(CwcStr(report), c.want);
  }
  Report report;
  const std::vector<const CRTTI*> lhs{first.get(), nullptr};
  const std::vector<const CRTTI*> rhs{other.get(), second.get()};
  rtti::cwc::CompareClassVector(report, "m_Interfaces", lhs, rhs);
  EXPECT_EQ(CwcStr(report),
            "Mismatch in class names m_Interfaces, LHS: fe.Cwc.Same, RHS: fe.Cwc.Other\n"
            "Mismatch in m_Interfaces element 0\n"
            "Mismatch in rtti pointers m_Interfaces\nMismatch in m_Interfaces element 1\n");
}

TEST(ClassWriterCompareTest, FieldAndHashRecords) {
  struct Record { const CwcTypedItem* m_Field; int m_Hash; };
  CwcTypedItem a;
  const std::vector<Record> lhs{{&a, 1}, {nullptr, 2}};
  const std::vector<Record> rhs{{&a, 9}, {&a, 2}};
  Report report;
  rtti::cwc::CompareFieldHashVector(report, "m_MyAndBaseFields", nullptr, nullptr, lhs, rhs);
  EXPECT_EQ(CwcStr(report),
            "Mismatch in m_Hash\nMismatch in m_MyAndBaseFields element 0\n"
            "Mismatch in m_Field\nMismatch in m_MyAndBaseFields element 1\n");
}

// --- Class and field descriptors

using CwcIntField = CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>;
using CwcFloatField = CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>;

std::unique_ptr<CRTTIField> MakeCwcField(const char* name, bool asFloat = false) {
  std::unique_ptr<CRTTIField> f;
  if (asFloat)
    f = std::make_unique<CwcFloatField>(8);
  else
    f = std::make_unique<CwcIntField>(8);
  EXPECT_TRUE(f->Initialize(name, "", 1));
  return f;
}

TEST(ClassWriterCompareTest, EqualClassesAndRuntimeFlagsGiveNoReport) {
  std::unique_ptr<CRTTI> a = MakeCompareClass("fe.Cwc.Equal");
  std::unique_ptr<CRTTI> b = MakeCompareClass("fe.Cwc.Equal");
  EXPECT_EQ(CwcStr(a->ClassWriterCompare(a.get(), b.get(), *b)), "");
  a->SetClassFlags(CLASS_FLAG_PRESETS_LOADED);
  b->SetClassFlags(CLASS_FLAG_GUI_DISPATCHER_RESOLVED);
  EXPECT_EQ(CwcStr(a->ClassWriterCompare(a.get(), b.get(), *b)), "");
}

// A class owns its fields: they are handed over with AddField.
TEST(ClassWriterCompareTest, ExtraFieldGivesOnlyTheSizeLine) {
  std::unique_ptr<CRTTI> three = MakeCompareClass("fe.Cwc.Fields");
  std::unique_ptr<CRTTI> four = MakeCompareClass("fe.Cwc.Fields");
  for (const char* name : {"a", "b", "c"}) three->AddField(MakeCwcField(name).release());
  for (const char* name : {"a", "b", "c", "d"}) four->AddField(MakeCwcField(name).release());
  EXPECT_EQ(CwcStr(three->ClassWriterCompare(three.get(), four.get(), *four)), "Vector size mismatch in m_Fields\n");
}

TEST(ClassWriterCompareTest, FieldTypeDifferenceNamesTheMemberThenTheElement) {
  std::unique_ptr<CRTTI> lhs = MakeCompareClass("fe.Cwc.Types");
  std::unique_ptr<CRTTI> rhs = MakeCompareClass("fe.Cwc.Types");
  lhs->AddField(MakeCwcField("a").release());
  lhs->AddField(MakeCwcField("b").release());
  rhs->AddField(MakeCwcField("a").release());
  rhs->AddField(MakeCwcField("b", true).release());
  const std::string report = CwcStr(lhs->ClassWriterCompare(lhs.get(), rhs.get(), *rhs));
  // The float field is another class too: the type line comes first, then m_Type.
  EXPECT_EQ(report.rfind("Mismatch in type! LHS: ", 0), 0u) << report;
  const std::string tail = "Mismatch in m_Type\nMismatch in m_Fields element 1\n";
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
  EXPECT_EQ(report.find("element 0"), std::string::npos);
}

TEST(ClassWriterCompareTest, BaseClassPointersCompareByName) {
  std::unique_ptr<CRTTI> base1 = MakeCompareClass("fe.Cwc.Base");
  std::unique_ptr<CRTTI> base2 = MakeCompareClass("fe.Cwc.Base");
  auto make = [](const char* name, CRTTI* base) {
    return std::make_unique<CRTTI>(name, CLASS_ID_UNREGISTERED, nullptr, base, nullptr, nullptr, false, false, false, 8,
                                   EMem::MEM_UNKNOWN, false, nullptr);
  };
  std::unique_ptr<CRTTI> withBase = make("fe.Cwc.Derived", base1.get());
  std::unique_ptr<CRTTI> otherBase = make("fe.Cwc.Derived", base2.get());
  std::unique_ptr<CRTTI> noBase = make("fe.Cwc.Derived", nullptr);
  EXPECT_EQ(CwcStr(withBase->ClassWriterCompare(nullptr, nullptr, *otherBase)), "");
  EXPECT_EQ(CwcStr(withBase->ClassWriterCompare(nullptr, nullptr, *noBase)), "Mismatch in rtti pointers m_pBaseClass\n");
}

TEST(ClassWriterCompareTest, FieldMembersInOrder) {
  std::unique_ptr<CRTTIField> a = MakeCwcField("x");
  std::unique_ptr<CRTTIField> b = MakeCwcField("y");
  EXPECT_EQ(CwcStr(a->ClassWriterCompare(nullptr, nullptr, *a)), "");
  ASSERT_TRUE(b->Initialize("y", "f:EDIT;", 2));
  EXPECT_EQ(CwcStr(a->ClassWriterCompare(nullptr, nullptr, *b)),
            "Mismatch in m_Name\nMismatch in m_InitFlags\nMismatch in m_Flags\nMismatch in m_InitString\n");
}

TEST(ClassWriterCompareTest, DefaultsCompareTheirClassesOnly) {
  std::unique_ptr<CRTTI> first = MakeCompareClass("fe.Cwc.DefaultsA");
  std::unique_ptr<CRTTI> second = MakeCompareClass("fe.Cwc.DefaultsB");
  std::unique_ptr<CRTTIField> a = MakeCwcField("v");
  std::unique_ptr<CRTTIField> b = MakeCwcField("v");
  a->SetDefaultValue(first.get(), 1);
  EXPECT_EQ(CwcStr(a->ClassWriterCompare(nullptr, nullptr, *b)), "Mismatch in m_Defaults\n");
  b->SetDefaultValue(first.get(), 2);
  EXPECT_EQ(CwcStr(a->ClassWriterCompare(nullptr, nullptr, *b)), "");
  b->SetDefaultValue(second.get(), 3);
  EXPECT_EQ(CwcStr(a->ClassWriterCompare(nullptr, nullptr, *b)), "Vector size mismatch in m_Defaults\n");
  std::unique_ptr<CRTTIField> c = MakeCwcField("v");
  c->SetDefaultValue(second.get(), 1);
  EXPECT_EQ(CwcStr(a->ClassWriterCompare(nullptr, nullptr, *c)),
            "Mismatch in class names rtti, LHS: fe.Cwc.DefaultsA, RHS: fe.Cwc.DefaultsB\n"
            "Mismatch in m_Defaults element 0\n");
}

}  // namespace
