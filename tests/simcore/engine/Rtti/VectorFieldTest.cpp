#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/basekit/dom/CYamlDeserializer.h"
#include "platform/basekit/dom/IReader.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTypedNative.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::MessageSeverity;
using qe::test::ExpectLog;
using Str8 = kvl::string_base<char>;

template <class T>
using Vec = rtti::VectorFieldValue<T>;

struct VecHolder : CRTTIObject {
  Vec<char> c;
  Vec<unsigned char> uc;
  Vec<short> s;
  Vec<unsigned short> us;
  Vec<int> i;
  Vec<unsigned int> u;
  Vec<long long> ll;
  Vec<unsigned long long> ull;
  Vec<float> f;
  Vec<double> d;
  Vec<bool> b;
  Vec<vec2> v2;
  Vec<vec3> v3;
  Vec<vec4> v4;
  Vec<quat> q;
  Vec<mtx34> m34;
  Vec<mtx44> m44;
  Vec<aabb> box;
  Vec<Str8> str;
};

template <class T>
int VecOffset(Vec<T> VecHolder::*member) {
  VecHolder h;
  return static_cast<int>(reinterpret_cast<const char*>(&(h.*member)) -
                          reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&h)));
}

template <class T>
rtti::VectorFieldNative<T> MakeVecField(Vec<T> VecHolder::*member, const char* meta = "") {
  rtti::VectorFieldNative<T> field(VecOffset(member));
  EXPECT_TRUE(field.Initialize("values", meta, 1));
  return field;
}

// String elements have no native buffer form; this field reaches the member directly.
class StringVecField final : public CRTTIFieldVectorTyped<Str8> {
 public:
  StringVecField() { EXPECT_TRUE(Initialize("names", "", 1)); }
  void Get(const CRTTIObject* obj, VectorType& out) const override { out = static_cast<const VecHolder*>(obj)->str; }
  void Set(CRTTIObject* obj, const VectorType& v) const override { static_cast<VecHolder*>(obj)->str = v; }
};

// A vector field without storage, for the per-type defaults.
template <class T>
class BareVecField final : public CRTTIFieldVectorTyped<T> {
 public:
  void Get(const CRTTIObject*, typename CRTTIFieldVectorTyped<T>::VectorType&) const override {}
  void Set(CRTTIObject*, const typename CRTTIFieldVectorTyped<T>::VectorType&) const override {}
};

std::string VfStr(const Str8& s) { return std::string(s.c_str(), s.length()); }

template <class T>
std::vector<T> VfStd(const Vec<T>& v) {
  return std::vector<T>(v.begin(), v.end());
}

template <class T>
void VfFill(Vec<T>& out, std::initializer_list<T> values) {
  out.clear();
  for (const T& v : values) out.push_back(v);
}

std::vector<std::string> VfNames(const Vec<Str8>& v) {
  std::vector<std::string> out;
  for (const Str8& s : v) out.push_back(VfStr(s));
  return out;
}

template <class Field>
std::string SaveVecEntry(const Field& field, const CRTTIObject* obj) {
  dom::WriterPtr w = dom::CreateWriter(dom::EFormat::JSON);
  w->BeginObject();
  w->Key("values");
  w->BeginArray();
  w->SetOneLine(true);
  w->Int(static_cast<int>(field.GetType()));
  field.WriteToDom(*w, obj);
  w->EndArray();
  w->SetOneLine(false);
  w->EndObject();
  return std::string(w->GetText(), w->GetTextLength());
}

std::string VfCompact(std::string text) {
  std::string out;
  for (char ch : text)
    if (ch != ' ' && ch != '\n' && ch != '\t') out.push_back(ch);
  return out;
}

std::vector<std::uint8_t> VfWords(std::initializer_list<std::int32_t> words) {
  std::vector<std::uint8_t> out;
  for (std::int32_t w : words) {
    const auto u = static_cast<std::uint32_t>(w);
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
  }
  return out;
}

// --- Kinds and defaults

TEST(VectorFieldTest, KindsEditorFlagsAndPrecisionPerElementType) {
  struct Case {
    const char* name;
    std::unique_ptr<CRTTIField> field;
    ERTTIType type;
    ERTTIEditFlags edit;
    int precision;
  };
  const ERTTIEditFlags kEdit = 0x1000002001ull;
  std::vector<Case> cases;
#define QE_VCASE(T, kind, flags, prec) cases.push_back({#T, std::make_unique<BareVecField<T>>(), kind, flags, prec});
  QE_VCASE(char, RTTI_TYPE_CHAR_VECTOR, kEdit, 6)
  QE_VCASE(unsigned char, RTTI_TYPE_UCHAR_VECTOR, kEdit, 6)
  QE_VCASE(short, RTTI_TYPE_SHORT_VECTOR, kEdit, 6)
  QE_VCASE(unsigned short, RTTI_TYPE_USHORT_VECTOR, kEdit, 6)
  QE_VCASE(int, RTTI_TYPE_INT_VECTOR, kEdit, 6)
  QE_VCASE(unsigned int, RTTI_TYPE_UINT_VECTOR, kEdit, 6)
  QE_VCASE(long long, RTTI_TYPE_INT64_VECTOR, kEdit, 6)
  QE_VCASE(unsigned long long, RTTI_TYPE_UINT64_VECTOR, kEdit, 6)
  QE_VCASE(float, RTTI_TYPE_FLOAT_VECTOR, kEdit, 6)
  QE_VCASE(double, RTTI_TYPE_DOUBLE_VECTOR, kEdit, 10)
  QE_VCASE(bool, RTTI_TYPE_BOOL_VECTOR, 0x1000002008ull, 6)
  QE_VCASE(vec2, RTTI_TYPE_VEC2_VECTOR, kEdit, 6)
  QE_VCASE(vec3, RTTI_TYPE_VEC3_VECTOR, kEdit, 6)
  QE_VCASE(vec4, RTTI_TYPE_VEC4_VECTOR, kEdit, 6)
  QE_VCASE(quat, RTTI_TYPE_QUAT_VECTOR, kEdit, 6)
  QE_VCASE(mtx34, RTTI_TYPE_MTX34_VECTOR, kEdit, 6)
  QE_VCASE(mtx44, RTTI_TYPE_MTX44_VECTOR, kEdit, 6)
  QE_VCASE(aabb, RTTI_TYPE_AABB_VECTOR, kEdit, 6)
  QE_VCASE(Str8, RTTI_TYPE_STRING_VECTOR, kEdit, 6)
#undef QE_VCASE
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.field->GetType(), c.type);
    EXPECT_EQ(c.field->GetEditFlags(), c.edit);
    EXPECT_EQ(c.field->GetPrecision(), c.precision);
    EXPECT_TRUE(c.field->HasIndividualSize());
    EXPECT_FALSE(c.field->HasStaticSize());
    EXPECT_FALSE(c.field->HasDynamicSize());
    VecHolder h;
    char buf[16] = {};
    EXPECT_EQ(c.field->GetBufferDataSize(&h), 0);
    EXPECT_EQ(c.field->ToBuffer(&h, buf, sizeof(buf)), 0);
    EXPECT_EQ(c.field->FromBuffer(&h, buf), 0);
    std::unique_ptr<CRTTIField> virt(c.field->CreateVirtualField());
    ASSERT_NE(virt, nullptr);
    EXPECT_EQ(virt->GetType(), c.type);
    EXPECT_EQ(virt->GetEditFlags(), c.edit);
    EXPECT_EQ(virt->GetPrecision(), c.precision);
  }
}

TEST(VectorFieldTest, PrecisionItemAcceptsBothKeyCases) {
  for (const char* meta : {"r:2;", "R:2;"}) {
    SCOPED_TRACE(meta);
    auto field = MakeVecField(&VecHolder::f, meta);
    EXPECT_EQ(field.GetPrecision(), 2);
    VecHolder h;
    VfFill(h.f, {0.125f});
    EXPECT_EQ(VfStr(field.ToString(&h)), "0.12;");
  }
}

// --- List text form

TEST(VectorFieldTest, ListTextIsEveryElementFollowedBySemicolon) {
  VecHolder h;
  VfFill(h.i, {1, -2, 3});
  VfFill(h.f, {0.5f});
  VfFill(h.d, {0.5});
  VfFill(h.b, {true, false});
  VfFill(h.v2, {vec2(1.f, 2.f)});
  VfFill(h.box, {aabb::EMPTY});
  struct Case {
    const char* name;
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {"int", VfStr(MakeVecField(&VecHolder::i).ToString(&h)), "1;-2;3;"},
      {"empty", VfStr(MakeVecField(&VecHolder::u).ToString(&h)), ""},
      {"float", VfStr(MakeVecField(&VecHolder::f).ToString(&h)), "0.500000;"},
      {"double", VfStr(MakeVecField(&VecHolder::d).ToString(&h)), "0.5000000000;"},
      {"bool", VfStr(MakeVecField(&VecHolder::b).ToString(&h)), "1;0;"},
      {"vec2", VfStr(MakeVecField(&VecHolder::v2).ToString(&h)), "1.000000 2.000000;"},
      {"aabb", VfStr(MakeVecField(&VecHolder::box).ToString(&h)), "EMPTY;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
  }
}

TEST(VectorFieldTest, WideElementTextsAreWrittenWhole) {
  // Texts longer than any fixed scratch area: huge magnitudes at a large precision.
  VecHolder h;
  VfFill(h.f, {3.0e38f, -1.5f});
  VfFill(h.v3, {vec3(3.0e38f, -3.0e38f, 1.0e38f)});
  auto f = MakeVecField(&VecHolder::f, "r:120;");
  auto v3 = MakeVecField(&VecHolder::v3, "r:120;");
  const std::string ftext = VfStr(f.ToString(&h));
  const std::string vtext = VfStr(v3.ToString(&h));
  EXPECT_GT(vtext.size(), 256u);
  VecHolder dst;
  f.FromString(&dst, ftext.c_str());
  v3.FromString(&dst, vtext.c_str());
  EXPECT_EQ(VfStd(dst.f), VfStd(h.f));
  EXPECT_EQ(VfStd(dst.v3), VfStd(h.v3));
}

TEST(VectorFieldTest, ListReadingSplitsAtEverySeparatorCharacter) {
  struct Case {
    const char* text;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"1;2;", {1, 2}},  {"1;2", {1, 2}},         {"1;2;;", {1, 2, 0}}, {"1\r\n2", {1, 0, 2}},
      {"1\t2", {1, 2}},  {";5", {0, 5}},          {"", {}},             {"x;7", {0, 7}},
  };
  auto field = MakeVecField(&VecHolder::i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    VecHolder h;
    VfFill(h.i, {9, 9, 9, 9, 9});
    field.FromString(&h, c.text);
    EXPECT_EQ(VfStd(h.i), c.want);
  }
  VecHolder h;
  VfFill(h.i, {9});
  field.FromString(&h, nullptr);
  EXPECT_TRUE(h.i.empty());
}

TEST(VectorFieldTest, BoolAndStringPieces) {
  VecHolder h;
  auto b = MakeVecField(&VecHolder::b);
  b.FromString(&h, "true;false");
  EXPECT_EQ(VfStd(h.b), (std::vector<bool>{false, false}));
  b.FromString(&h, "1;0;7");
  EXPECT_EQ(VfStd(h.b), (std::vector<bool>{true, false, true}));

  StringVecField str;
  struct Case {
    const char* text;
    std::vector<std::string> want;
  };
  const Case cases[] = {{"a;;b", {"a", "", "b"}}, {"a;", {"a"}}, {";a", {"", "a"}}, {"a\nb", {"a", "b"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    str.FromString(&h, c.text);
    EXPECT_EQ(VfNames(h.str), c.want);
  }
}

TEST(VectorFieldTest, CompareWithTextIsExactAndElementWise) {
  VecHolder h;
  VfFill(h.i, {1, 2});
  VfFill(h.f, {0.1f});
  auto i = MakeVecField(&VecHolder::i);
  auto f = MakeVecField(&VecHolder::f);
  auto empty = MakeVecField(&VecHolder::u);
  EXPECT_TRUE(i.CompareStringA(&h, "1;2"));
  EXPECT_TRUE(i.CompareStringA(&h, "1;2;"));
  EXPECT_FALSE(i.CompareStringA(&h, "1;2;3"));
  EXPECT_FALSE(i.CompareStringA(&h, "2;1"));
  EXPECT_TRUE(f.CompareStringA(&h, "0.1"));
  EXPECT_FALSE(f.CompareStringA(&h, "0.1000001"));
  EXPECT_TRUE(empty.CompareStringA(&h, ""));
  EXPECT_TRUE(empty.CompareStringA(&h, nullptr));
  StringVecField str;
  VfFill(h.str, {Str8("Ab")});
  EXPECT_TRUE(str.CompareStringA(&h, "Ab;"));
  EXPECT_FALSE(str.CompareStringA(&h, "ab;"));
}

TEST(VectorFieldTest, CopyGoesThroughTheListText) {
  VecHolder src;
  VecHolder dst;
  VfFill(src.f, {0.1234567f});
  auto f = MakeVecField(&VecHolder::f);
  ASSERT_TRUE(f.Copy(&dst, &src));
  ASSERT_EQ(dst.f.size(), 1u);
  EXPECT_FLOAT_EQ(dst.f[0], 0.123457f);

  StringVecField str;
  VfFill(src.str, {Str8("a;b")});
  ASSERT_TRUE(str.Copy(&dst, &src));
  EXPECT_EQ(VfNames(dst.str), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(str.Copy(nullptr, &src));

  VfFill(src.i, {1, 2});
  VfFill(dst.i, {3});
  auto i = MakeVecField(&VecHolder::i);
  ASSERT_TRUE(i.Exchange(&src, &dst));
  EXPECT_EQ(VfStd(src.i), (std::vector<int>{3}));
  EXPECT_EQ(VfStd(dst.i), (std::vector<int>{1, 2}));
}

// --- Text document form

TEST(VectorFieldTest, TextDocumentReadsValChildren) {
  struct Case {
    const char* name;
    const char* yaml;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"three", "Val:\n  - 4\n  - x\n  - 6\n", {4, 0, 6}},
      {"none", "Other: 1\n", {}},
  };
  auto field = MakeVecField(&VecHolder::i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CYamlDeserializer in;
    ASSERT_TRUE(in.LoadFromString(c.yaml));
    CPtrResolverDeferred resolver;
    VecHolder h;
    VfFill(h.i, {7, 7});
    field.Load(&h, in, resolver, false);
    EXPECT_EQ(VfStd(h.i), c.want);
  }
}

TEST(VectorFieldTest, TextDocumentCompoundElementsKeepStartValues) {
  CPtrResolverDeferred resolver;
  {
    CYamlDeserializer in;
    ASSERT_TRUE(in.LoadFromString("Val:\n  - BaseW: 1 2 3\n"));
    VecHolder h;
    MakeVecField(&VecHolder::m34).Load(&h, in, resolver, false);
    ASSERT_EQ(h.m34.size(), 1u);
    mtx34 want;
    want.m[0][3] = 1.f;
    want.m[1][3] = 2.f;
    want.m[2][3] = 3.f;
    EXPECT_TRUE(h.m34[0] == want);
  }
  {
    CYamlDeserializer in;
    ASSERT_TRUE(in.LoadFromString("Val:\n  - 1 2\n"));
    VecHolder h;
    MakeVecField(&VecHolder::v3).Load(&h, in, resolver, false);
    ASSERT_EQ(h.v3.size(), 1u);
    EXPECT_TRUE(h.v3[0] == vec3(1.f, 2.f, 0.f));
  }
  {
    CYamlDeserializer in;
    ASSERT_TRUE(in.LoadFromString("Val:\n  - \"a;b\"\n  - c\n"));
    VecHolder h;
    StringVecField().Load(&h, in, resolver, false);
    EXPECT_EQ(VfNames(h.str), (std::vector<std::string>{"a;b", "c"}));
  }
}

// --- File form

TEST(VectorFieldTest, FileRecordCountThenElementImages) {
  CPtrResolverDeferred resolver;
  auto field = MakeVecField(&VecHolder::i);
  {
    fs::vectorfile file(VfWords({3, 10, -20, 30}));
    VecHolder h;
    field.Load(&h, file, resolver, false);
    EXPECT_EQ(VfStd(h.i), (std::vector<int>{10, -20, 30}));
    EXPECT_EQ(file.tell(), 16);
  }
  {
    fs::vectorfile file(VfWords({-5, 1, 2}));
    VecHolder h;
    VfFill(h.i, {4});
    field.Load(&h, file, resolver, false);
    EXPECT_TRUE(h.i.empty());
    EXPECT_EQ(file.tell(), 4);
  }
}

TEST(VectorFieldTest, FileCountBeyondTheRemainingBytesIsRefused) {
  CPtrResolverDeferred resolver;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"count_too_big", VfWords({3, 1, 2})},
      {"huge_count", VfWords({0x7FFFFFFF})},
      {"no_count", {1, 0}},
  };
  auto field = MakeVecField(&VecHolder::i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::vectorfile file(c.bytes);
    VecHolder h;
    VfFill(h.i, {4, 5});
    ExpectLog expect(MessageSeverity::Error, 1);
    field.Load(&h, file, resolver, false);
    EXPECT_EQ(VfStd(h.i), (std::vector<int>{4, 5}));
  }
  // String elements: the count is checked, and an element cut short is refused too.
  StringVecField str;
  std::vector<std::uint8_t> cut = VfWords({2});
  for (std::uint8_t b : {std::uint8_t(1), std::uint8_t(0), std::uint8_t('a'), std::uint8_t(5), std::uint8_t(0)})
    cut.push_back(b);
  // The file stream reports the cut string itself, then the field.
  const std::pair<std::vector<std::uint8_t>, int> strCases[] = {{VfWords({1000}), 1}, {cut, 2}};
  for (const auto& [bytes, errors] : strCases) {
    fs::vectorfile file(bytes);
    VecHolder h;
    VfFill(h.str, {Str8("keep")});
    ExpectLog expect(MessageSeverity::Error, errors);
    str.Load(&h, file, resolver, false);
    EXPECT_EQ(VfNames(h.str), (std::vector<std::string>{"keep"}));
  }
}

// --- Document form

TEST(VectorFieldTest, DocumentElementsFollowTheKind) {
  VecHolder h;
  VfFill(h.v2, {vec2(1.f, 2.f)});
  VfFill(h.box, {aabb(vec3(4.f, 5.f, 6.f), vec3(1.f, -1.f, 1.f))});
  VfFill(h.i, {3, -4});
  EXPECT_EQ(VfCompact(SaveVecEntry(MakeVecField(&VecHolder::v2), &h)), "{\"values\":[62,[1.0,2.0]]}");
  EXPECT_EQ(VfCompact(SaveVecEntry(MakeVecField(&VecHolder::box), &h)), "{\"values\":[70,[0.0,0.0,0.0,-1.0,-1.0,-1.0]]}");
  EXPECT_EQ(VfCompact(SaveVecEntry(MakeVecField(&VecHolder::i), &h)), "{\"values\":[43,3,-4]}");

  const char* boxDoc = "[70,[0,0,0,-1,-1,-1],[1,2,3,1,1,1]]";
  dom::ReaderPtr r = dom::CreateReader(boxDoc, std::strlen(boxDoc));
  VecHolder dst;
  MakeVecField(&VecHolder::box).ReadFromDom(r->GetRoot().GetArray(), &dst);
  ASSERT_EQ(dst.box.size(), 2u);
  EXPECT_TRUE(dst.box[0] == aabb::EMPTY);
  EXPECT_TRUE(dst.box[1] == aabb(vec3(1.f, 2.f, 3.f), vec3(1.f, 1.f, 1.f)));

  const char* kindOnly = "[43]";
  dom::ReaderPtr k = dom::CreateReader(kindOnly, std::strlen(kindOnly));
  VfFill(dst.i, {1});
  MakeVecField(&VecHolder::i).ReadFromDom(k->GetRoot().GetArray(), &dst);
  EXPECT_TRUE(dst.i.empty());
}

// --- Native buffer form

TEST(NativeVectorFieldTest, BufferRecordIsByteLengthThenElements) {
  VecHolder h;
  VfFill(h.i, {1, 2, 3});
  auto field = MakeVecField(&VecHolder::i);
  EXPECT_EQ(field.GetBufferDataSize(&h), 16);
  char buf[16] = {};
  EXPECT_EQ(field.ToBuffer(&h, buf, 15), 0);
  ASSERT_EQ(field.ToBuffer(&h, buf, 16), 16);
  const std::vector<std::uint8_t> want = VfWords({12, 1, 2, 3});
  EXPECT_EQ(std::memcmp(buf, want.data(), 16), 0);

  VecHolder dst;
  VfFill(dst.i, {9, 9, 9, 9, 9, 9, 9});
  EXPECT_EQ(field.FromBuffer(&dst, buf), 16);
  EXPECT_EQ(VfStd(dst.i), (std::vector<int>{1, 2, 3}));

  VecHolder empty;
  char small[4] = {1, 1, 1, 1};
  EXPECT_EQ(field.GetBufferDataSize(&empty), 4);
  ASSERT_EQ(field.ToBuffer(&empty, small, 4), 4);
  EXPECT_EQ(std::memcmp(small, "\0\0\0\0", 4), 0);

  unsigned off = 7, size = 7;
  EXPECT_FALSE(field.GetDataRange(&off, &size));
  EXPECT_EQ(off, 7u);
  VfFill(h.v3, {vec3(), vec3()});
  EXPECT_EQ(MakeVecField(&VecHolder::v3).GetBufferDataSize(&h), 28);
}

bool RefuseInts(CRTTIObject*, const Vec<int>&) { return false; }
void ReportOne(const CRTTIObject*, Vec<int>& out) {
  out.clear();
  out.push_back(42);
}

TEST(NativeVectorFieldTest, SetterDecidesAndGetterIsNotTheBufferSource) {
  const std::vector<std::uint8_t> rec = VfWords({8, 5, 6});
  rtti::VectorFieldNative<int> refusing(VecOffset(&VecHolder::i), nullptr, &RefuseInts);
  VecHolder h;
  VfFill(h.i, {1});
  EXPECT_EQ(refusing.FromBuffer(&h, reinterpret_cast<const char*>(rec.data())), 12);
  EXPECT_EQ(VfStd(h.i), (std::vector<int>{1}));

  rtti::VectorFieldNative<int> reporting(VecOffset(&VecHolder::i), &ReportOne, nullptr);
  EXPECT_EQ(VfStr(reporting.ToString(&h)), "42;");
  char buf[8] = {};
  ASSERT_EQ(reporting.ToBuffer(&h, buf, 8), 8);
  int value = 0;
  std::memcpy(&value, buf + 4, 4);
  EXPECT_EQ(value, 1);
}

TEST(NativeVectorFieldTest, BoundedReadRefusesRecordsPastTheData) {
  auto field = MakeVecField(&VecHolder::i);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int available;
    int want;
    std::vector<int> values;
  };
  const Case cases[] = {
      {"fits", VfWords({8, 5, 6}), 12, 12, {5, 6}},
      {"length_past_end", VfWords({12, 5, 6}), 12, -1, {9}},
      {"negative_length", VfWords({-4, 5}), 8, -1, {9}},
      {"no_length", {8, 0}, 2, -1, {9}},
      {"partial_element", VfWords({6, 5, 6}), 12, 10, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VecHolder h;
    VfFill(h.i, {9});
    ExpectLog expect(MessageSeverity::Error, c.want < 0 ? 1 : 0);
    EXPECT_EQ(field.FromBufferBounded(&h, reinterpret_cast<const char*>(c.bytes.data()), c.available), c.want);
    EXPECT_EQ(VfStd(h.i), c.values);
  }
  // A bool image from outside may hold any byte.
  auto b = MakeVecField(&VecHolder::b);
  const char boolRec[6] = {2, 0, 0, 0, 7, 0};
  VecHolder h;
  EXPECT_EQ(b.FromBuffer(&h, boolRec), 6);
  EXPECT_EQ(VfStd(h.b), (std::vector<bool>{true, false}));
}

// --- Every element type through every form

template <class T>
struct VecSample;
#define QE_VSAMPLE(T, member, a, b)                                        \
  template <>                                                              \
  struct VecSample<T> {                                                    \
    static constexpr Vec<T> VecHolder::*kMember = &VecHolder::member;      \
    static std::vector<T> Get() { return {a, b}; }                         \
  };
QE_VSAMPLE(char, c, char(-100), char(7))
QE_VSAMPLE(unsigned char, uc, (unsigned char)200, (unsigned char)0)
QE_VSAMPLE(short, s, short(-30000), short(3))
QE_VSAMPLE(unsigned short, us, (unsigned short)60000, (unsigned short)1)
QE_VSAMPLE(int, i, -2000000000, 5)
QE_VSAMPLE(unsigned int, u, 4000000000u, 0u)
QE_VSAMPLE(long long, ll, -9000000000000000000LL, 1LL)
QE_VSAMPLE(unsigned long long, ull, 18000000000000000000ULL, 2ULL)
QE_VSAMPLE(float, f, -1.25f, 8.5f)
QE_VSAMPLE(double, d, 2.5e10, -0.125)
QE_VSAMPLE(bool, b, true, false)
QE_VSAMPLE(vec2, v2, vec2(0.5f, -8.f), vec2(1.f, 2.f))
QE_VSAMPLE(vec3, v3, vec3(1.f, 2.f, 3.f), vec3(-1.f, 0.f, 4.f))
QE_VSAMPLE(vec4, v4, vec4(1.f, -2.f, 3.5f, 4.f), vec4(0.f, 0.f, 0.f, 1.f))
QE_VSAMPLE(quat, q, quat(0.5f, 0.5f, -0.5f, 0.5f), quat::IDENTITY)
QE_VSAMPLE(mtx34, m34, mtx34(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12), mtx34::IDENTITY)
QE_VSAMPLE(mtx44, m44, mtx44::IDENTITY, mtx44::IDENTITY)
QE_VSAMPLE(aabb, box, aabb(vec3(1.f, 2.f, 3.f), vec3(0.5f, 0.25f, 8.f)), aabb::EMPTY)
#undef QE_VSAMPLE

template <class T>
class VectorFieldRoundTripTest : public ::testing::Test {};
using VectorElementTypes = ::testing::Types<char, unsigned char, short, unsigned short, int, unsigned int, long long,
                                            unsigned long long, float, double, bool, vec2, vec3, vec4, quat, mtx34,
                                            mtx44, aabb>;
TYPED_TEST_SUITE(VectorFieldRoundTripTest, VectorElementTypes);

TYPED_TEST(VectorFieldRoundTripTest, TextBufferFileAndDocumentAgree) {
  using T = TypeParam;
  constexpr auto kMember = VecSample<T>::kMember;
  const std::vector<T> want = VecSample<T>::Get();
  auto field = MakeVecField(kMember);
  VecHolder src;
  for (const T& v : want) (src.*kMember).push_back(v);

  {
    VecHolder dst;
    field.FromString(&dst, field.ToString(&src).c_str());
    EXPECT_EQ(VfStd(dst.*kMember), want) << "text";
    EXPECT_TRUE(field.CompareStringA(&src, field.ToString(&src).c_str()));
  }
  std::vector<char> buf(static_cast<std::size_t>(field.GetBufferDataSize(&src)));
  ASSERT_EQ(buf.size(), 4 + 2 * sizeof(T));
  {
    ASSERT_EQ(field.ToBuffer(&src, buf.data(), static_cast<int>(buf.size())), static_cast<int>(buf.size()));
    VecHolder dst;
    EXPECT_EQ(field.FromBuffer(&dst, buf.data()), static_cast<int>(buf.size()));
    EXPECT_EQ(VfStd(dst.*kMember), want) << "buffer";
  }
  {
    // The file record holds the element count where the buffer holds the byte length.
    std::vector<std::uint8_t> rec = VfWords({2});
    if constexpr (std::is_same_v<T, bool>) {
      rec.push_back(1);
      rec.push_back(0);
    } else {
      rec.insert(rec.end(), buf.begin() + 4, buf.end());
    }
    fs::vectorfile file(rec);
    CPtrResolverDeferred resolver;
    VecHolder dst;
    field.Load(&dst, file, resolver, false);
    EXPECT_EQ(VfStd(dst.*kMember), want) << "file";
  }
  {
    const std::string doc = SaveVecEntry(field, &src);
    dom::ReaderPtr r = dom::CreateReader(doc.data(), doc.size());
    const dom::IReader::Array entry = r->GetRoot()["values"].GetArray();
    ASSERT_EQ(entry.Size(), 3u) << doc;
    EXPECT_EQ(entry[0].GetUint(), static_cast<unsigned>(field.GetType()));
    VecHolder dst;
    field.ReadFromDom(entry, &dst);
    EXPECT_EQ(VfStd(dst.*kMember), want) << "document " << doc;
  }
}

}  // namespace
