#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/basekit/dom/CYamlDeserializer.h"
#include "simcore/engine/Rtti/ValueText.h"

namespace {

template <class T>
std::string TextOf(const T& v, int precision = 6) {
  kvl::string_base<char> out;
  rtti::AppendValueText(out, v, precision);
  return std::string(out.c_str(), out.length());
}

template <class T>
T Parsed(const char* text) {
  T v{};
  rtti::ParseValueText(text, v);
  return v;
}

TEST(ValueTextTest, WritesScalars) {
  struct Case {
    const char* name;
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {"int", TextOf(-5), "-5"},
      {"char", TextOf(static_cast<char>(-1)), "-1"},
      {"uchar", TextOf(static_cast<unsigned char>(255)), "255"},
      {"short", TextOf(static_cast<short>(-32768)), "-32768"},
      {"ushort", TextOf(static_cast<unsigned short>(65535)), "65535"},
      {"uint", TextOf(4294967295u), "4294967295"},
      {"int64", TextOf(-9223372036854775807LL - 1), "-9223372036854775808"},
      {"uint64", TextOf(18446744073709551615ULL), "18446744073709551615"},
      {"float_default", TextOf(1.5f), "1.500000"},
      {"float_p2", TextOf(1.5f, 2), "1.50"},
      {"float_p0", TextOf(3.25f, 0), "3"},
      {"double_rounds", TextOf(0.1234567, 6), "0.123457"},
      {"bool_true", TextOf(true), "1"},
      {"bool_false", TextOf(false), "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
  }
}

TEST(ValueTextTest, WritesCompoundValues) {
  EXPECT_EQ(TextOf(vec2(1.f, -2.f), 1), "1.0 -2.0");
  EXPECT_EQ(TextOf(vec3(1.f, 2.f, 3.f), 2), "1.00 2.00 3.00");
  EXPECT_EQ(TextOf(vec4(1.f, 2.f, 3.f, 4.f), 0), "1 2 3 4");
  EXPECT_EQ(TextOf(quat(), 1), "0.0 0.0 0.0 1.0");
  EXPECT_EQ(TextOf(mtx34::IDENTITY, 0), "1 0 0 0 0 1 0 0 0 0 1 0");
  EXPECT_EQ(TextOf(mtx44::IDENTITY, 0), "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
  EXPECT_EQ(TextOf(aabb(vec3(1.f, 2.f, 3.f), vec3(4.f, 5.f, 6.f)), 0), "1 2 3 4 5 6");
  EXPECT_EQ(TextOf(aabb(vec3(1.f, 2.f, 3.f), vec3(1.f, -1.f, 1.f))), "EMPTY");
  EXPECT_EQ(TextOf(uint4(1, 2, 3, 4294967295u)), "1 2 3 4294967295");
}

TEST(ValueTextTest, HugeMagnitudesAndPrecisionsDoNotOverflow) {
  // printf's own text, built with a buffer known to be large enough.
  auto printfText = [](double v, int precision) {
    std::vector<char> buf(2048);
    std::snprintf(buf.data(), buf.size(), "%.*f", precision, v);
    return std::string(buf.data());
  };
  const std::string big = TextOf(1e300, 20);
  EXPECT_EQ(big, printfText(1e300, 20));
  EXPECT_GT(big.size(), 300u);
  EXPECT_EQ(Parsed<double>(big.c_str()), 1e300);

  const std::string wide = TextOf(vec4(3e38f, -3e38f, 1.f, 0.f), 255);
  std::string want;
  for (double c : {double(3e38f), double(-3e38f), 1.0, 0.0}) want += (want.empty() ? "" : " ") + printfText(c, 255);
  EXPECT_EQ(wide, want);
  const vec4 back = Parsed<vec4>(wide.c_str());
  EXPECT_EQ(back, vec4(3e38f, -3e38f, 1.f, 0.f));
  EXPECT_EQ(TextOf(-1e-300, 255), printfText(-1e-300, 255));
}

TEST(ValueTextTest, ReadsScalarsTheCLibraryWay) {
  EXPECT_EQ(Parsed<int>("-5"), -5);
  EXPECT_EQ(Parsed<int>("12abc"), 12);
  EXPECT_EQ(Parsed<int>(nullptr), 0);
  EXPECT_EQ(Parsed<char>("255"), static_cast<char>(-1));
  EXPECT_EQ(Parsed<unsigned char>("257"), 1);
  EXPECT_EQ(Parsed<short>("65535"), -1);
  EXPECT_EQ(Parsed<unsigned int>("4294967295"), 4294967295u);
  EXPECT_EQ(Parsed<unsigned int>("x"), 0u);
  EXPECT_EQ(Parsed<long long>("-9223372036854775808"), -9223372036854775807LL - 1);
  EXPECT_EQ(Parsed<unsigned long long>("18446744073709551615"), 18446744073709551615ULL);
  EXPECT_EQ(Parsed<float>("0.1"), 0.1f);
  EXPECT_EQ(Parsed<double>("0.1"), 0.1);
  EXPECT_TRUE(Parsed<bool>("2"));
  EXPECT_TRUE(Parsed<bool>("-1"));
  EXPECT_FALSE(Parsed<bool>("true"));
  EXPECT_FALSE(Parsed<bool>(""));
}

TEST(ValueTextTest, ReadsCompoundValuesComponentByComponent) {
  EXPECT_EQ(Parsed<vec3>("1 x 3"), vec3(1.f, 0.f, 0.f));
  EXPECT_EQ(Parsed<vec2>("1.5"), vec2(1.5f, 0.f));
  EXPECT_EQ(Parsed<quat>("1 2 3"), quat(1.f, 2.f, 3.f, 0.f));
  EXPECT_EQ(Parsed<quat>(""), quat(0.f, 0.f, 0.f, 0.f));
  EXPECT_EQ(Parsed<aabb>("EMPTY"), aabb::EMPTY);
  EXPECT_EQ(Parsed<aabb>("EMPTY "), aabb(vec3(0.f, 0.f, 0.f), vec3(0.f, 0.f, 0.f)));
  EXPECT_EQ(Parsed<aabb>("1 2 3 4 5 6"), aabb(vec3(1.f, 2.f, 3.f), vec3(4.f, 5.f, 6.f)));
  EXPECT_EQ(Parsed<uint4>("1 2 3 4"), uint4(1, 2, 3, 4));
  EXPECT_EQ(Parsed<uint4>("1 a 3 4"), uint4(1, 0, 0, 0));

  mtx34 m;
  rtti::ParseMtx34("1 2 3", m);
  EXPECT_EQ(m, mtx34(1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0));  // all twelve overwritten
  mtx44 m44;
  rtti::ParseMtx44("", m44);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m44.m[i / 4][i % 4], 0.f);
}

TEST(ValueTextTest, ListsEndEveryElementWithTheSeparator) {
  kvl::vector<int> ints;
  ints.push_back(1);
  ints.push_back(2);
  ints.push_back(3);
  kvl::string_base<char> text;
  rtti::FormatInt32List(text, ';', ints);
  EXPECT_STREQ(text.c_str(), "1;2;3;");
  rtti::FormatInt32List(text, ';', kvl::vector<int>());
  EXPECT_STREQ(text.c_str(), "");

  kvl::vector<float> floats;
  floats.push_back(0.5f);
  rtti::FormatFloatList(text, ';', floats, 2);
  EXPECT_STREQ(text.c_str(), "0.50;");

  kvl::vector<kvl::string_base<char>> strings;
  strings.push_back(kvl::string_base<char>("a;b"));
  rtti::FormatStringList(text, ';', strings);
  EXPECT_STREQ(text.c_str(), "a;b;");
  kvl::vector<kvl::string_base<char>> back;
  rtti::ParseValueList(text.c_str(), rtti::kValueListSeparators, back);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_STREQ(back[0].c_str(), "a");
  EXPECT_STREQ(back[1].c_str(), "b");
}

TEST(ValueTextTest, ListPiecesSplitAtAnySeparator) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"trailing", "1;2;3;", {1, 2, 3}},
      {"no_trailing", "1;2;3", {1, 2, 3}},
      {"empty_piece", "1;;3", {1, 0, 3}},
      {"crlf_encloses_empty", "1\r\n2", {1, 0, 2}},
      {"tab", "4\t5", {4, 5}},
      {"one_separator", ";", {0}},
      {"leading", ";7", {0, 7}},
      {"single", "9", {9}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvl::vector<int> out;
    out.push_back(42);  // emptied first
    rtti::ParseValueList(c.text, rtti::kValueListSeparators, out);
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), c.want);
  }
  kvl::vector<int> none;
  rtti::ParseValueList(nullptr, rtti::kValueListSeparators, none);
  EXPECT_TRUE(none.empty());

  kvl::vector<vec3> points;
  rtti::ParseVec3List("1 2 3;4 5\n", rtti::kValueListSeparators, points);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(points[1], vec3(4.f, 5.f, 0.f));
}

TEST(ValueTextTest, NamedHelpersGiveTheSameTexts) {
  kvl::string_base<char> s;
  rtti::Vec3ToString(s, vec3(1.f, 2.f, 3.f), 1);
  EXPECT_STREQ(s.c_str(), "1.0 2.0 3.0");
  rtti::FormatFloat4(s, quat(), 0);
  EXPECT_STREQ(s.c_str(), "0 0 0 1");
  rtti::FormatAabbString(s, aabb::EMPTY, 3);
  EXPECT_STREQ(s.c_str(), "EMPTY");
  rtti::FormatMtx44String(s, mtx44::IDENTITY, 0);
  EXPECT_STREQ(s.c_str(), "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
  aabb box;
  rtti::ParseAabbString("EMPTY", box);
  EXPECT_EQ(box, aabb::EMPTY);
  quat q;
  rtti::ParseQuat("0 0 0", q);
  EXPECT_EQ(q, quat(0.f, 0.f, 0.f, 0.f));
}

// --- Text documents
class ValueTextLoadTest : public ::testing::Test {
 protected:
  // Puts the cursor on node "v" of the document.
  void Open(const char* yaml) {
    ASSERT_TRUE(m_Doc.LoadFromString(yaml));
    ASSERT_TRUE(m_Doc.EnterChild("v"));
  }
  CYamlDeserializer m_Doc;
};

TEST_F(ValueTextLoadTest, CharReadsTheFirstCharacter) {
  Open("v: 65\n");
  char c = 0;
  rtti::LoadValueText(m_Doc, c);
  EXPECT_EQ(c, 54);
}

TEST_F(ValueTextLoadTest, BoolAcceptsWordsInAnyCaseAndDigits) {
  struct Case {
    const char* yaml;
    bool want;
  };
  const Case cases[] = {{"v: TRUE\n", true}, {"v: False\n", false}, {"v: tRuE\n", true}, {"v: '1'\n", true},
                        {"v: '0'\n", false}, {"v: yes\n", false},   {"v: 2\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaml);
    CYamlDeserializer doc;
    ASSERT_TRUE(doc.LoadFromString(c.yaml));
    ASSERT_TRUE(doc.EnterChild("v"));
    bool b = !c.want;
    rtti::LoadValueText(doc, b);
    EXPECT_EQ(b, c.want);
  }
}

TEST_F(ValueTextLoadTest, ScalarsAndVectorsUseScanFormats) {
  Open("v: 1.5 2.5\n");
  vec3 v;
  rtti::LoadValueText(m_Doc, v);
  EXPECT_EQ(v, vec3(1.5f, 2.5f, 0.f));
  quat q;
  rtti::LoadValueText(m_Doc, q);
  EXPECT_EQ(q, quat(1.5f, 2.5f, 0.f, 1.f));  // unscanned components keep the start value
  int i = 7;
  rtti::LoadValueText(m_Doc, i);
  EXPECT_EQ(i, 1);
}

TEST_F(ValueTextLoadTest, BoxWithOnlySpanKeepsOriginAtZero) {
  Open("v:\n  Span: 1 2 3\n");
  aabb box;
  rtti::LoadValueText(m_Doc, box);
  EXPECT_EQ(box, aabb(vec3(0.f, 0.f, 0.f), vec3(1.f, 2.f, 3.f)));
}

TEST_F(ValueTextLoadTest, MatrixColumnsComeFromBaseBlocks) {
  Open("v:\n  BaseW: 7 8 9\n");
  mtx34 m;
  rtti::LoadValueText(m_Doc, m);
  EXPECT_EQ(m, mtx34(1, 0, 0, 7, 0, 1, 0, 8, 0, 0, 1, 9));

  CYamlDeserializer doc;
  ASSERT_TRUE(doc.LoadFromString("v:\n  BaseX: 1 2 3 4\n  BaseW: 5 6 7 8\n"));
  ASSERT_TRUE(doc.EnterChild("v"));
  mtx44 m44;
  rtti::LoadValueText(doc, m44);
  EXPECT_EQ(m44.m[0][0], 1.f);
  EXPECT_EQ(m44.m[3][0], 4.f);
  EXPECT_EQ(m44.m[1][1], 1.f);
  EXPECT_EQ(m44.m[0][3], 5.f);
  EXPECT_EQ(m44.m[3][3], 8.f);
}

}  // namespace
