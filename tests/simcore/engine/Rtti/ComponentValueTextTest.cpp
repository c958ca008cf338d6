#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "simcore/engine/CBS/Core/EntityPointer.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"
#include "simcore/engine/Rtti/CbsValueText.h"
#include "simcore/engine/Rtti/PropertyValueText.h"
#include "simcore/engine/Rtti/ValueText.h"
#include "tests/support/ExpectLog.h"

namespace {

// A descriptor that reports whatever kind the test names; only its kind is read.
struct CvtKindField : CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> {
  explicit CvtKindField(ERTTIType type) : CRTTIFieldTypedNative(0) { m_Type = type; }
};

// A value block: 8-byte slots, then the out-of-line values they point at.
struct CvtBlock {
  std::uint64_t slot[4] = {0, 0, 0, 0};
  vec3 position{0.f, 0.f, 0.f};
  aabb box = aabb::ZERO;
  rtti::VectorFieldValue<float> floats;
  rtti::VectorFieldValue<vec3> points;
  rtti::VectorFieldValue<mtx44> poses;
};

std::string CvtStr(const kvl::string_base<char>& s) { return std::string(s.c_str(), s.length()); }

// Writes `text` into slot 0 as `type` (out-of-line kinds at `offset`) and reads it back.
std::string CvtRoundTrip(CvtBlock& b, ERTTIType type, const char* text, std::size_t offset = 0) {
  CvtKindField field(type);
  if (offset) b.slot[0] = offset;
  rtti::CbsValueFromString(&field, &b, &b.slot[0], text);
  return CvtStr(rtti::CbsValueToString(&field, &b, &b.slot[0]));
}

struct CvtScalarCase {
  const char* name;
  ERTTIType type;
  const char* in;
  const char* want;
};
constexpr CvtScalarCase kCvtScalarCases[] = {
    {"char_negative", RTTI_TYPE_CHAR, "-1", "-1"},
    {"uchar_max", RTTI_TYPE_UCHAR, "255", "255"},
    {"uchar_keeps_low_bits", RTTI_TYPE_UCHAR, "300", "44"},
    {"short_low_bits", RTTI_TYPE_SHORT, "65537", "1"},
    {"uint_garbage_is_zero", RTTI_TYPE_UINT, "abc", "0"},
    {"int64", RTTI_TYPE_INT64, " -9000000000", "-9000000000"},
    {"objptr_as_int", RTTI_TYPE_OBJPTR, "12", "12"},
    {"float_six_decimals", RTTI_TYPE_FLOAT, "0.5", "0.500000"},
    {"double_ten_decimals", RTTI_TYPE_DOUBLE, "0.5", "0.5000000000"},
    {"bool_two_true", RTTI_TYPE_BOOL, "2", "1"},
    {"bool_minus_one_true", RTTI_TYPE_BOOL, "-1", "1"},
    {"bool_word_true_is_false", RTTI_TYPE_BOOL, "true", "0"},
    {"bool_empty_false", RTTI_TYPE_BOOL, "", "0"},
    {"vec2", RTTI_TYPE_VEC2, "1 2", "1.000000 2.000000"},
    {"string_pooled", RTTI_TYPE_STRING, "door", "door"},
    {"entity_text_kept", RTTI_TYPE_ENTITY_PTR, " a;b\t{c} ", " a;b\t{c} "},
    {"tstring_silent", RTTI_TYPE_TSTRING, "x", ""},
    {"unknown_code_silent", static_cast<ERTTIType>(200), "x", ""},
};

TEST(ComponentValueTextTest, ScalarSlotsReadAndWriteTheTableForms) {
  for (const CvtScalarCase& c : kCvtScalarCases) {
    SCOPED_TRACE(c.name);
    CvtBlock b;
    // Text-kept and pooled slots hold live string objects.
    if (c.type == RTTI_TYPE_ENTITY_PTR) new (&b.slot[0]) kvl::string_base<char>();
    if (c.type == RTTI_TYPE_STRING) new (&b.slot[0]) kvl::pstring();
    EXPECT_EQ(CvtRoundTrip(b, c.type, c.in), c.want);
    if (c.type == RTTI_TYPE_ENTITY_PTR) reinterpret_cast<kvl::string_base<char>*>(&b.slot[0])->~string_base();
    if (c.type == RTTI_TYPE_STRING) reinterpret_cast<kvl::pstring*>(&b.slot[0])->~pstring();
  }
}

TEST(ComponentValueTextTest, TstringReadLeavesSlotUntouched) {
  CvtBlock b;
  b.slot[0] = 0x1234;
  CvtKindField field(RTTI_TYPE_TSTRING);
  rtti::CbsValueFromString(&field, &b, &b.slot[0], "77");
  EXPECT_EQ(b.slot[0], 0x1234u);
}

TEST(ComponentValueTextTest, Vec3ChainedReadsStopAtFirstFailure) {
  struct Case { const char* in; const char* want; };
  constexpr Case kCases[] = {{"1 2 3", "1.000000 2.000000 3.000000"},
                             {"1,2,3", "1.000000 0.000000 0.000000"},
                             {"1", "1.000000 0.000000 0.000000"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.in);
    CvtBlock b;
    EXPECT_EQ(CvtRoundTrip(b, RTTI_TYPE_VEC3, c.in, offsetof(CvtBlock, position)), c.want);
  }
}

TEST(ComponentValueTextTest, AabbEmptyWordAndSpanSigns) {
  CvtBlock b;
  EXPECT_EQ(CvtRoundTrip(b, RTTI_TYPE_AABB, "1 2 3 0 0 0", offsetof(CvtBlock, box)),
            "1.000000 2.000000 3.000000 0.000000 0.000000 0.000000");
  EXPECT_EQ(CvtRoundTrip(b, RTTI_TYPE_AABB, "0 0 0 1 -1 1", offsetof(CvtBlock, box)), "EMPTY");
  EXPECT_EQ(CvtRoundTrip(b, RTTI_TYPE_AABB, "EMPTY", offsetof(CvtBlock, box)), "EMPTY");
  EXPECT_TRUE(b.box == aabb::EMPTY);
  EXPECT_EQ(CvtRoundTrip(b, RTTI_TYPE_AABB, "empty", offsetof(CvtBlock, box)),
            "0.000000 0.000000 0.000000 0.000000 0.000000 0.000000");
  EXPECT_EQ(CvtRoundTrip(b, RTTI_TYPE_AABB, "EMPTY ", offsetof(CvtBlock, box)),
            "0.000000 0.000000 0.000000 0.000000 0.000000 0.000000");

  // A span that is not a number is no box either.
  kvl::string_base<char> out;
  rtti::FormatAabbString(out, aabb(vec3(0.f, 0.f, 0.f), vec3(1.f, __builtin_nanf(""), 1.f)), 6);
  EXPECT_EQ(CvtStr(out), "EMPTY");
}

TEST(ComponentValueTextTest, FloatListSeparatorsAndCapacity) {
  struct Case { const char* name; const char* in; const char* want; };
  constexpr Case kCases[] = {{"two", "1;2", "1.000000;2.000000;"},
                             {"empty_piece", "1;;2", "1.000000;0.000000;2.000000;"},
                             {"trailing", "1;2;", "1.000000;2.000000;"},
                             {"mixed_separators", "1\n2\t3", "1.000000;2.000000;3.000000;"},
                             {"empty", "", ""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CvtBlock b;
    b.floats.push_back(9.f);
    b.floats.reserve(16);
    EXPECT_EQ(CvtRoundTrip(b, RTTI_TYPE_FLOAT_VECTOR, c.in, offsetof(CvtBlock, floats)), c.want);
    if (b.floats.empty()) {
      EXPECT_EQ(b.floats.capacity(), rtti::VectorFieldTraits<float>::kInline);
    } else {
      EXPECT_EQ(b.floats.capacity(), b.floats.size());
    }
  }
}

TEST(ComponentValueTextTest, Vec3AndMatrixListsUseTheScalarForms) {
  CvtBlock b;
  EXPECT_EQ(CvtRoundTrip(b, RTTI_TYPE_VEC3_VECTOR, "1 2 3", offsetof(CvtBlock, points)),
            "1.000000 2.000000 3.000000;");
  b.poses.push_back(mtx44::IDENTITY);
  CvtKindField field(RTTI_TYPE_MTX44_VECTOR);
  b.slot[1] = offsetof(CvtBlock, poses);
  EXPECT_EQ(CvtStr(rtti::CbsValueToString(&field, &b, &b.slot[1])),
            "1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 "
            "0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000;");
}

TEST(ComponentValueTextTest, KindsWithoutTextFormAreFatal) {
  qe::test::FatalThrows fatal;
  CvtBlock b;
  CvtKindField field(RTTI_TYPE_WSTRING);
  EXPECT_THROW(rtti::CbsValueToString(&field, &b, &b.slot[0]), qe::test::FatalError);
  EXPECT_THROW(rtti::CbsValueFromString(&field, &b, &b.slot[0], "x"), qe::test::FatalError);
  CvtKindField none(RTTI_TYPE_NONE);
  EXPECT_THROW(rtti::CbsValueToString(&none, &b, &b.slot[0]), qe::test::FatalError);
}

// --- String lists

TEST(ComponentValueTextTest, StringListsKeepEmptyPieces) {
  rtti::PropertyStringVector two;
  two.push_back(kvl::string_base<char>("a"));
  two.push_back(kvl::string_base<char>(""));
  const kvl::string_base<char> text = rtti::FormatStringList(';', two);
  EXPECT_EQ(CvtStr(text), "a;;");
  const rtti::PropertyStringVector back = rtti::ParseStringList(text.c_str());
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(CvtStr(back[0]), "a");
  EXPECT_EQ(CvtStr(back[1]), "");

  struct Case { const char* in; unsigned count; const char* first; const char* last; };
  constexpr Case kCases[] = {{";x", 2, "", "x"}, {"a;b", 2, "a", "b"}, {"a\nb\rc\td", 4, "a", "d"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.in);
    const rtti::PropertyStringVector v = rtti::ParseStringList(c.in);
    ASSERT_EQ(v.size(), c.count);
    EXPECT_EQ(CvtStr(v[0]), c.first);
    EXPECT_EQ(CvtStr(v[c.count - 1]), c.last);
  }
  EXPECT_TRUE(rtti::ParseStringList("").empty());
}

// --- vec3 lists of the property form

TEST(ComponentValueTextTest, Vec3ListScanAndFormat) {
  struct Case { const char* in; unsigned count; vec3 last; };
  const Case kCases[] = {{"1 2 3;4 5 6", 2, vec3(4.f, 5.f, 6.f)},
                         {"1 2 3;4 5 6;", 2, vec3(4.f, 5.f, 6.f)},
                         {"1 2 3;;4 5 6", 3, vec3(4.f, 5.f, 6.f)},
                         {"1 2", 1, vec3(1.f, 2.f, 0.f)}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.in);
    kvl::vector<vec3> v;
    rtti::ScanVec3List(c.in, rtti::kValueListSeparators, v);
    ASSERT_EQ(v.size(), c.count);
    EXPECT_TRUE(v[c.count - 1] == c.last);
    if (c.count == 3) {
      EXPECT_TRUE(v[1] == vec3(0.f, 0.f, 0.f));
    }
  }
  kvl::vector<vec3> none;
  rtti::ScanVec3List(nullptr, rtti::kValueListSeparators, none);
  EXPECT_TRUE(none.empty());

  kvl::vector<vec3> one;
  one.push_back(vec3(1.f, -2.f, 0.5f));
  const kvl::string_base<char> text = rtti::FormatVec3List(';', one);
  EXPECT_EQ(CvtStr(text), "+1.00000000e+00 -2.00000000e+00 +5.00000000e-01;");
  kvl::vector<vec3> back;
  rtti::ScanVec3List(text.c_str(), rtti::kValueListSeparators, back);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_TRUE(back[0] == one[0]);
  EXPECT_EQ(CvtStr(rtti::FormatVec3List(';', kvl::vector<vec3>())), "");
}

// --- Property values

enum class CvtColour : short { Red = 3 };

TEST(PropertyValueTextTest, WritesTheQuotedTexts) {
  EXPECT_EQ(CvtStr(rtti::PropertyValueToString(1.5f)), "1.500000");
  EXPECT_EQ(CvtStr(rtti::PropertyValueToString(1.5)), "1.5000000000");
  EXPECT_EQ(CvtStr(rtti::PropertyValueToString(static_cast<char>(-1))), "-1");
  EXPECT_EQ(CvtStr(rtti::PropertyValueToString(static_cast<unsigned char>(255))), "255");
  EXPECT_EQ(CvtStr(rtti::PropertyValueToString(vec3(1.f, 2.f, 3.f))), "1.000000 2.000000 3.000000");
  rtti::PropertyStringVector ab;
  ab.push_back(kvl::string_base<char>("a"));
  ab.push_back(kvl::string_base<char>("b"));
  EXPECT_EQ(CvtStr(rtti::PropertyValueToString(ab)), "a;b;");
  EXPECT_EQ(CvtStr(rtti::PropertyValueToString(rtti::PropertyStringVector())), "");
}

TEST(PropertyValueTextTest, ReadsByTheValueRules) {
  vec3 v(9.f, 9.f, 9.f);
  rtti::PropertyValueFromString("4 5", v);
  EXPECT_TRUE(v == vec3(4.f, 5.f, 0.f));
  rtti::PropertyValueFromString("1,2,3", v);
  EXPECT_TRUE(v == vec3(1.f, 0.f, 0.f));
  bool b = true;
  rtti::PropertyValueFromString("true", b);
  EXPECT_FALSE(b);
  rtti::PropertyValueFromString(" 7", b);
  EXPECT_TRUE(b);
  unsigned int u = 9;
  rtti::PropertyValueFromString("abc", u);
  EXPECT_EQ(u, 0u);
  unsigned char byte = 0;
  rtti::PropertyValueFromString("300", byte);
  EXPECT_EQ(byte, 44);
  rtti::PropertyValueFromString("-1", byte);
  EXPECT_EQ(byte, 255);
  kvl::vector<vec3> list;
  rtti::PropertyValueFromString("1 2 3;;4 5 6", list);
  EXPECT_EQ(list.size(), 3u);
}

TEST(PropertyValueTextTest, TypesWithoutTextFormAreResetByAnyText) {
  kvl::pstring pooled("x");
  EXPECT_EQ(CvtStr(rtti::PropertyValueToString(pooled)), "");
  rtti::PropertyValueFromString("7", pooled);
  EXPECT_TRUE(pooled.empty());

  cbs::CEntityPointer entity(5);
  EXPECT_EQ(CvtStr(rtti::PropertyValueToString(entity)), "");
  rtti::PropertyValueFromString("7", entity);
  EXPECT_TRUE(entity.IsEmpty());

  CvtColour colour = CvtColour::Red;
  EXPECT_EQ(CvtStr(rtti::PropertyValueToString(colour)), "");
  rtti::PropertyValueFromString("7", colour);
  EXPECT_EQ(static_cast<short>(colour), 0);

  rtti::VectorFieldValue<float> floats;
  floats.push_back(1.f);
  EXPECT_EQ(CvtStr(rtti::PropertyValueToString(floats)), "");
  rtti::PropertyValueFromString("7", floats);
  EXPECT_TRUE(floats.empty());
}

// Formatting used to go through fixed buffers: large magnitudes and long precisions must
// come out whole and equal to the C library's form.
TEST(PropertyValueTextTest, LongFixedFormsAreWrittenWhole) {
  struct Case { const char* name; double v; int precision; };
  constexpr Case kCases[] = {{"huge_double", 1e300, 10}, {"precision_255", 1.0 / 3.0, 255}, {"both", -1e200, 255}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    char want[1024];
    std::snprintf(want, sizeof(want), "%.*f", c.precision, c.v);
    kvl::string_base<char> out;
    rtti::AppendValueText(out, c.v, c.precision);
    EXPECT_EQ(CvtStr(out), want);
  }
  // Sixteen matrix values near the float limit: far beyond any fixed 512-byte buffer.
  mtx44 m = mtx44::IDENTITY;
  float* f = &m.m[0][0];
  std::string wantMatrix;
  for (int i = 0; i < 16; ++i) {
    f[i] = (i % 2 ? -3.0e38f : 1.0e30f);
    char one[128];
    std::snprintf(one, sizeof(one), "%.*f", 6, static_cast<double>(f[i]));
    wantMatrix += (i ? " " : "");
    wantMatrix += one;
  }
  kvl::string_base<char> matrixText;
  rtti::FormatMtx44String(matrixText, m, 6);
  EXPECT_GT(wantMatrix.size(), 512u);
  EXPECT_EQ(CvtStr(matrixText), wantMatrix);

  const std::string big = CvtStr(rtti::PropertyValueToString(1e300));
  EXPECT_EQ(big.size(), 301u + 11u);

  // A value block double of the same size.
  CvtBlock b;
  const double huge = 1e53;
  std::memcpy(&b.slot[0], &huge, sizeof(huge));
  CvtKindField field(RTTI_TYPE_DOUBLE);
  char want[128];
  std::snprintf(want, sizeof(want), "%.*f", 10, huge);
  EXPECT_EQ(CvtStr(rtti::CbsValueToString(&field, &b, &b.slot[0])), want);
}

}  // namespace
